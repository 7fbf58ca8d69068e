#include "data/models/drawing/dimension_annotation.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(DimensionAnnotation)

CALVORA_DEFINE_RECORD_FUNCTIONS(DimensionAnnotation)

}  // namespace calvora
