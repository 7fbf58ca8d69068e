#include "data/models/drawing/drawing_product.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(DrawingProduct)

CALVORA_DEFINE_RECORD_FUNCTIONS(DrawingProduct)

}  // namespace calvora
