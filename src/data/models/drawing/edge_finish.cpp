#include "data/models/drawing/edge_finish.h"

namespace calvora {

Json EdgeFinish::toJson() const
{
    return writeRecord(*this);
}

}  // namespace calvora
