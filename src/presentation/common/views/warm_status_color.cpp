#include "presentation/common/views/warm_status_color.h"

namespace calvora {

QColor readableWarmColor(const QColor& color, Brightness brightness) {
    if (brightness == Brightness::dark || !color.isValid())
        return color;
    switch (color.rgba()) {
        case 0xFFFFCA28:
        case 0xFFFFC107:
        case 0xFFFFB300:
            return QColor::fromRgba(0xFFFF8F00);
        case 0xFFFFA726:
        case 0xFFFF9800:
        case 0xFFFB8C00:
            return QColor::fromRgba(0xFFEF6C00);
        default:
            return color;
    }
}

}  // namespace calvora
