#include "data/models/drawing/color_option.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(ColorOption)

CALVORA_DEFINE_RECORD_FUNCTIONS(ColorOption)

}  // namespace calvora
