#include "data/models/drawing/waterfall.h"

#include "data/models/drawing/backsplash.h"
#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Waterfall)

CountertopShape Waterfall::toVirtualShape(double edgeLength) const {
    return accessoryVirtualShape(id, {{0.0, 0.0}, {edgeLength, 0.0}, {edgeLength, height}, {0.0, height}},
                                 QStringLiteral("Waterfall"), seams);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Waterfall)

}  // namespace calvora
