#include "data/models/drawing/cutout.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(Cutout)

CornersConfig Cutout::effectiveCorners() const {
    if (corners)
        return *corners;
    if (cornerRadius > 0.0)
        return CornersConfig::fromRadius(cornerRadius);
    return CornersConfig{};
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Cutout)

}  // namespace calvora
