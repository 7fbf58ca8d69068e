#include "data/models/drawing/bumpout.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Bumpout)

CALVORA_DEFINE_RECORD_FUNCTIONS(Bumpout)

}  // namespace calvora
