#pragma once

#include "core/theme/app_theme.h"
#include "core/theme/color_scheme.h"

#include <QColor>

namespace calvora {

// The translucent fills and edges of the glass look: cards, menus, dialogs, sheets and bars
// are drawn in these over the glass background.
namespace AppGlass {

// The scheme's surface at 0.7 (light) or 0.64 (dark): cards and panels.
QColor surfaceFill(const ColorScheme& scheme);
// The scheme's high surface container at 0.93: menus, dialogs, sheets, bars.
QColor overlayFill(const ColorScheme& scheme);
// White at 0.62 (light) or 0.1 (dark): input fields.
QColor inputFill(Brightness brightness);
// White at 0.7 (light) or 0.12 (dark): the edge of glass shapes.
QColor border(Brightness brightness);
// A colour as a glass tint: at 0.24 (light) or 0.32 (dark).
QColor tintFill(const QColor& color, Brightness brightness);
// The edge of a tinted glass shape: the colour at 0.52.
QColor tintBorder(const QColor& color);
// The theme's card shape edged with a width-1 line in tintBorder(color).
RoundedShape tintedCardShape(const AppThemeData& theme, const QColor& color);

}  // namespace AppGlass

}  // namespace calvora
