#include "data/models/drawing/edge_arc.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(EdgeArc)

CALVORA_DEFINE_RECORD_FUNCTIONS(EdgeArc)

}  // namespace calvora
