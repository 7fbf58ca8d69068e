#pragma once

#include "core/theme/app_theme.h"

namespace calvora {

// The spacing steps screens lay out with, so that gaps and insets are named, not typed.
namespace AppSpacing {
inline constexpr double xxs = 2;
inline constexpr double xs = 4;
inline constexpr double sm = 8;
inline constexpr double md = 12;
inline constexpr double lg = 16;
inline constexpr double xl = 24;
inline constexpr double xxl = 32;

// The widest a form grows before it is centred.
inline constexpr double formMaxWidth = 1100;

// Padding of a form in an area `width` wide: 16 on every side, or, above 1100, left and
// right (width − 1100) / 2 so the form stays 1100 wide and centred.
EdgeInsets formPadding(double width);

// A padding designed at `value` under the theme's padding scale (buttons, input fields).
double scaledPadding(const AppThemeData& theme, double value);
}  // namespace AppSpacing

// The designed corner radii screens round with; pass them through scaledRadius.
namespace AppRadius {
inline constexpr double xs = 4;
inline constexpr double sm = 8;
inline constexpr double md = 12;
inline constexpr double lg = 16;
inline constexpr double xl = 20;
inline constexpr double dialog = 28;
inline constexpr double pill = 100;
}  // namespace AppRadius

}  // namespace calvora
