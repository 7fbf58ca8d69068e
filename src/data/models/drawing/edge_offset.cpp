#include "data/models/drawing/edge_offset.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(EdgeOffset)
CALVORA_DEFINE_RECORD_JSON(CenterlineOffset)

CALVORA_DEFINE_RECORD_FUNCTIONS(EdgeOffset)
CALVORA_DEFINE_RECORD_FUNCTIONS(CenterlineOffset)

}  // namespace calvora
