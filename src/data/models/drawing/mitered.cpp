#include "data/models/drawing/mitered.h"

#include "data/models/drawing/backsplash.h"
#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Mitered)

CountertopShape Mitered::toVirtualShape(double edgeLength) const {
    return accessoryVirtualShape(id, {{0.0, 0.0}, {edgeLength, 0.0}, {edgeLength, depth}, {0.0, depth}},
                                 QStringLiteral("Mitered Edge"), seams);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Mitered)

}  // namespace calvora
