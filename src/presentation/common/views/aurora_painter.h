#pragma once

// The soft coloured backdrop behind every page: a vertical wash, four large glows, a
// diagonal sheen from the top-left corner and a dark vignette. Two palettes exist, one per
// theme brightness; AppGlassBackground and RouteGlassBackdrop (glass_surfaces.h) paint it.

#include "core/theme/color_scheme.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace calvora {

// One glow: its centre as an alignment (-1 the left/top edge, 1 the right/bottom edge,
// beyond the edges allowed), its radius as a factor of the longer side, its colour with
// its own opacity.
struct AuroraGlow {
    QPointF alignment;
    double radiusFactor = 1.0;
    QColor color;

    friend bool operator==(const AuroraGlow&, const AuroraGlow&) = default;
};

struct AuroraPalette {
    QColor top;
    QColor bottom;
    QList<AuroraGlow> glows;
    double sheenOpacity = 0;     // 0…1
    double vignetteOpacity = 0;  // 0…1

    static const AuroraPalette& dark();
    static const AuroraPalette& light();
    static const AuroraPalette& forBrightness(Brightness brightness);

    friend bool operator==(const AuroraPalette&, const AuroraPalette&) = default;
};

// Where a glow lies on an area: centre (w/2 + x·w/2, h/2 + y·h/2), radius max(w, h) × factor.
struct AuroraGlowGeometry {
    QPointF centre;
    double radius = 0;
};
AuroraGlowGeometry auroraGlowGeometry(const AuroraGlow& glow, const QSizeF& size);

// The end point of the sheen: 70 % across and 80 % down (alignment (0.4, 0.6)).
QPointF auroraSheenEnd(const QSizeF& size);

// Paints the whole backdrop on `rect`.
void paintAurora(QPainter& painter, const QRectF& rect, const AuroraPalette& palette);

}  // namespace calvora
