#include "data/models/drawing/slab.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Slab)

CALVORA_DEFINE_RECORD_FUNCTIONS(Slab)

}  // namespace calvora
