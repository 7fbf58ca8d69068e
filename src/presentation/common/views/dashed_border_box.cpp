#include "presentation/common/views/dashed_border_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

// The piece of a contour from `from` to `to` (distances along it), as a polyline sampled
// finely enough for the corners to stay round.
QPainterPath contourPiece(const QPainterPath& contour, double from, double to) {
    QPainterPath piece;
    const double total = contour.length();
    if (total <= 0)
        return piece;
    const double step = 0.5;
    piece.moveTo(contour.pointAtPercent(contour.percentAtLength(from)));
    for (double d = from + step; d < to; d += step)
        piece.lineTo(contour.pointAtPercent(contour.percentAtLength(d)));
    piece.lineTo(contour.pointAtPercent(contour.percentAtLength(std::min(to, total))));
    return piece;
}

QList<QPainterPath> contoursOf(const QPainterPath& path) {
    QList<QPainterPath> contours;
    QPainterPath current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!current.isEmpty())
                contours.append(current);
            current = QPainterPath();
            current.moveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            current.lineTo(e.x, e.y);
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            current.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            i += 2;
        }
    }
    if (!current.isEmpty())
        contours.append(current);
    return contours;
}

}  // namespace

QList<QPainterPath> dashedSegments(const QPainterPath& outline, double dash, double gap) {
    QList<QPainterPath> dashes;
    if (dash <= 0 || dash + gap <= 0)
        return dashes;
    for (const QPainterPath& contour : contoursOf(outline)) {
        const double length = contour.length();
        for (double d = 0; d < length; d += dash + gap)
            dashes.append(contourPiece(contour, d, std::min(d + dash, length)));
    }
    return dashes;
}

DashedBorderBox::DashedBorderBox(QWidget* content, const QColor& color, QWidget* parent)
    : QWidget(parent), content_(content), color_(color) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
}

void DashedBorderBox::setColor(const QColor& color) {
    if (color_ == color)
        return;
    color_ = color;
    update();
}

QPainterPath DashedBorderBox::outlineFor(const QSizeF& size) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), kRadius, kRadius);
    return path;
}

void DashedBorderBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the 1-wide line lies wholly inside the box.
    painter.translate(kStrokeWidth / 2, kStrokeWidth / 2);
    const QSizeF inner(width() - kStrokeWidth, height() - kStrokeWidth);
    painter.setPen(QPen(color_, kStrokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath& dash : dashedSegments(outlineFor(inner), kDashLength, kDashGap))
        painter.drawPath(dash);
}

}  // namespace calvora
