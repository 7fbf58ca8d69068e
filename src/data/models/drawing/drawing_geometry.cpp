#include "data/models/drawing/drawing_geometry.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Point2D)
CALVORA_DEFINE_RECORD_JSON(Dimensions)

CALVORA_DEFINE_RECORD_FUNCTIONS(Point2D)
CALVORA_DEFINE_RECORD_FUNCTIONS(Dimensions)

}  // namespace calvora
