#include "data/models/drawing/seam.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Seam)

CALVORA_DEFINE_RECORD_FUNCTIONS(Seam)

}  // namespace calvora
