#include "data/models/drawing/drawing_appliance.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(DrawingAppliance)

CALVORA_DEFINE_RECORD_FUNCTIONS(DrawingAppliance)

}  // namespace calvora
