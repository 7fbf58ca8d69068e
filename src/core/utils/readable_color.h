#pragma once

#include <QColor>

namespace calvora {

// WCAG 2 relative luminance (0 black … 1 white); alpha is ignored.
double relativeLuminance(const QColor& color);

// WCAG 2 contrast ratio of two colours (1 … 21).
double contrastRatio(const QColor& a, const QColor& b);

// `color` when it reaches `minRatio` against `background`; otherwise the nearest shade of
// it that does, found in lightness steps of 0.03 (darker on a light background, lighter
// on a dark one), at most 32 steps; the last shade tried when none reaches it.
QColor readableOn(const QColor& color, const QColor& background, double minRatio = 4.5);

// Text colour for a background: black at 87 % opacity on a light one (luminance above
// 0.45), opaque white otherwise.
QColor foreground(const QColor& background);

}  // namespace calvora
