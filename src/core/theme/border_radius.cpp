#include "core/theme/border_radius.h"

#include <algorithm>

namespace calvora {

QPainterPath BorderRadius::toPath(const QRectF& rect) const {
    QPainterPath path;
    if (rect.isEmpty())
        return path;

    auto positive = [](Radius r) { return Radius{std::max(0.0, r.x), std::max(0.0, r.y)}; };
    Radius tl = positive(topLeft);
    Radius tr = positive(topRight);
    Radius bl = positive(bottomLeft);
    Radius br = positive(bottomRight);

    // One factor for all corners keeps their proportions when the box is too small.
    double factor = 1.0;
    auto limit = [&factor](double sum, double length) {
        if (sum > length && sum > 0)
            factor = std::min(factor, length / sum);
    };
    limit(tl.x + tr.x, rect.width());
    limit(bl.x + br.x, rect.width());
    limit(tl.y + bl.y, rect.height());
    limit(tr.y + br.y, rect.height());
    for (Radius* r : {&tl, &tr, &bl, &br}) {
        r->x *= factor;
        r->y *= factor;
    }

    const double left = rect.left();
    const double top = rect.top();
    const double right = rect.right();
    const double bottom = rect.bottom();

    path.moveTo(left + tl.x, top);
    path.lineTo(right - tr.x, top);
    if (tr.x > 0 && tr.y > 0)
        path.arcTo(QRectF(right - 2 * tr.x, top, 2 * tr.x, 2 * tr.y), 90, -90);
    path.lineTo(right, bottom - br.y);
    if (br.x > 0 && br.y > 0)
        path.arcTo(QRectF(right - 2 * br.x, bottom - 2 * br.y, 2 * br.x, 2 * br.y), 0, -90);
    path.lineTo(left + bl.x, bottom);
    if (bl.x > 0 && bl.y > 0)
        path.arcTo(QRectF(left, bottom - 2 * bl.y, 2 * bl.x, 2 * bl.y), 270, -90);
    path.lineTo(left, top + tl.y);
    if (tl.x > 0 && tl.y > 0)
        path.arcTo(QRectF(left, top, 2 * tl.x, 2 * tl.y), 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace calvora
