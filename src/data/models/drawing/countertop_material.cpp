#include "data/models/drawing/countertop_material.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(CountertopMaterial)

CALVORA_DEFINE_RECORD_FUNCTIONS(CountertopMaterial)

}  // namespace calvora
