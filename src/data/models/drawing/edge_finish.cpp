#include "data/models/drawing/edge_finish.h"

namespace calvora {

Json EdgeFinish::toJson() const {
    return writeRecord(*this);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(EdgeFinish)

}  // namespace calvora
