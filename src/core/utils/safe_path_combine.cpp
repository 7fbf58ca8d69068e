#include "core/utils/safe_path_combine.h"

#include <QRectF>

#include <cmath>
#include <exception>

namespace calvora {

bool isFinitePath(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (!std::isfinite(element.x) || !std::isfinite(element.y))
            return false;
    }
    return true;
}

std::optional<QPainterPath> tryCombinePaths(PathOperation operation, const QPainterPath& a, const QPainterPath& b) {
    if (!isFinitePath(a) || !isFinitePath(b))
        return std::nullopt;
    try {
        QPainterPath result;
        switch (operation) {
            case PathOperation::difference:
                result = a.subtracted(b);
                break;
            case PathOperation::intersect:
                result = a.intersected(b);
                break;
            case PathOperation::unite:
                result = a.united(b);
                break;
            case PathOperation::exclusiveOr:
                result = a.united(b).subtracted(a.intersected(b));
                break;
            case PathOperation::reverseDifference:
                result = b.subtracted(a);
                break;
        }
        const QRectF bounds = result.boundingRect();
        if (!std::isfinite(bounds.x()) || !std::isfinite(bounds.y()) || !std::isfinite(bounds.width()) ||
            !std::isfinite(bounds.height()))
            return std::nullopt;
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace calvora
