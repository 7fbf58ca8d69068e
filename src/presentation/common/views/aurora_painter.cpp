#include "presentation/common/views/aurora_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace calvora {

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

QColor transparentOf(const QColor& color) {
    QColor clear = color;
    clear.setAlpha(0);
    return clear;
}

}  // namespace

const AuroraPalette& AuroraPalette::dark() {
    static const AuroraPalette palette{
        argb(0xFF0A1016),
        argb(0xFF101B22),
        {
            {QPointF(-0.85, -1.15), 1.1, argb(0x8C4E7FB8)},
            {QPointF(1.15, -0.7), 1.0, argb(0x6B7B68C9)},
            {QPointF(-0.35, 1.3), 1.1, argb(0x662E8C7F)},
            {QPointF(1.05, 1.1), 0.8, argb(0x26C98A4B)},
        },
        0.05,
        0.3,
    };
    return palette;
}

const AuroraPalette& AuroraPalette::light() {
    static const AuroraPalette palette{
        argb(0xFFF2F6F9),
        argb(0xFFE7EEF2),
        {
            {QPointF(-0.85, -1.15), 1.1, argb(0xA68FB8DC)},
            {QPointF(1.15, -0.7), 1.0, argb(0x8CB9AEE4)},
            {QPointF(-0.35, 1.3), 1.1, argb(0x8C9CCFC4)},
            {QPointF(1.05, 1.1), 0.8, argb(0x40E8C89F)},
        },
        0.35,
        0.06,
    };
    return palette;
}

const AuroraPalette& AuroraPalette::forBrightness(Brightness brightness) {
    return brightness == Brightness::dark ? dark() : light();
}

AuroraGlowGeometry auroraGlowGeometry(const AuroraGlow& glow, const QSizeF& size) {
    const double w = size.width();
    const double h = size.height();
    return {QPointF(w / 2 + glow.alignment.x() * w / 2, h / 2 + glow.alignment.y() * h / 2),
            std::max(w, h) * glow.radiusFactor};
}

QPointF auroraSheenEnd(const QSizeF& size) {
    return QPointF(size.width() * 0.7, size.height() * 0.8);
}

void paintAurora(QPainter& painter, const QRectF& rect, const AuroraPalette& palette) {
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(rect.topLeft());
    const QSizeF size = rect.size();
    const QRectF area(QPointF(0, 0), size);

    QLinearGradient wash(QPointF(size.width() / 2, 0), QPointF(size.width() / 2, size.height()));
    wash.setColorAt(0, palette.top);
    wash.setColorAt(1, palette.bottom);
    painter.fillRect(area, wash);

    for (const AuroraGlow& glow : palette.glows) {
        const AuroraGlowGeometry geometry = auroraGlowGeometry(glow, size);
        if (geometry.radius <= 0)
            continue;
        QRadialGradient fade(geometry.centre, geometry.radius);
        fade.setColorAt(0, glow.color);
        fade.setColorAt(1, transparentOf(glow.color));
        painter.setBrush(fade);
        painter.drawEllipse(geometry.centre, geometry.radius, geometry.radius);
    }

    QLinearGradient sheen(QPointF(0, 0), auroraSheenEnd(size));
    QColor white = Qt::white;
    white.setAlphaF(std::clamp(palette.sheenOpacity, 0.0, 1.0));
    sheen.setColorAt(0, white);
    sheen.setColorAt(1, transparentOf(Qt::white));
    painter.fillRect(area, sheen);

    const double vignetteRadius = 1.25 * std::min(size.width(), size.height());
    if (vignetteRadius > 0) {
        QRadialGradient vignette(area.center(), vignetteRadius);
        QColor black = Qt::black;
        black.setAlphaF(std::clamp(palette.vignetteOpacity, 0.0, 1.0));
        vignette.setColorAt(0, transparentOf(Qt::black));
        vignette.setColorAt(0.55, transparentOf(Qt::black));
        vignette.setColorAt(1, black);
        painter.fillRect(area, vignette);
    }
    painter.restore();
}

}  // namespace calvora
