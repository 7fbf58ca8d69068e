#pragma once

#include "core/theme/app_theme.h"

#include <QPalette>
#include <QString>

class QWidget;

namespace calvora {

// Widget property that picks a component style of the theme's style sheet, for widgets
// whose class alone does not say which component they are:
//   QPushButton: "elevated" (the default), "filled", "outlined", "text", "fab"
//   QFrame: "card", "sheet", "snackBar", "dialog", "drawer", "navigationBar", "divider"
//   QLabel: "helper", "subtitle"
// An input with property `inputError` true shows the error border.
namespace ThemeRoles {
inline constexpr const char* property = "themeRole";
inline constexpr const char* errorProperty = "inputError";
inline constexpr const char* elevated = "elevated";
inline constexpr const char* filled = "filled";
inline constexpr const char* outlined = "outlined";
inline constexpr const char* text = "text";
inline constexpr const char* fab = "fab";
inline constexpr const char* card = "card";
inline constexpr const char* sheet = "sheet";
inline constexpr const char* snackBar = "snackBar";
inline constexpr const char* dialog = "dialog";
inline constexpr const char* drawer = "drawer";
inline constexpr const char* navigationBar = "navigationBar";
inline constexpr const char* divider = "divider";
inline constexpr const char* helper = "helper";
inline constexpr const char* subtitle = "subtitle";
}  // namespace ThemeRoles

// The theme's colours as a Qt palette (window on surface, highlight in primary, tool tips
// on the inverse surface, disabled text at 38 %).
QPalette themePalette(const AppThemeData& theme);

// The theme's component styles as a Qt style sheet.
QString themeStyleSheet(const AppThemeData& theme);

// A colour as style-sheet text: "#RRGGBB" when opaque, "transparent" when fully clear,
// otherwise "rgba(r, g, b, a)" with a in 0…255.
QString styleSheetColor(const QColor& color);

// The colour of `base` with `overlay` laid over it at `opacity` (hover and press layers).
QColor blendOverlay(const QColor& base, const QColor& overlay, double opacity);

// Makes the theme the program's: palette, default font (body medium), style sheet, and the
// theme themeOf answers. Needs a QApplication.
void applyTheme(const AppThemeData& theme);

// Gives one widget and its children their own theme (palette, font, style sheet, themeOf).
void applyTheme(QWidget* widget, const AppThemeData& theme);

}  // namespace calvora
