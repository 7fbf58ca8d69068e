#include "data/models/drawing/material_option.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(MaterialOption)

CALVORA_DEFINE_RECORD_FUNCTIONS(MaterialOption)

}  // namespace calvora
