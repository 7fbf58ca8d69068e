#pragma once

#include "core/theme/border_radius.h"

class QWidget;

namespace calvora {

struct AppThemeData;

// The theme extension carrying the user's corner-radius scale (1 = the radii as designed,
// 0 = square corners). Both application themes carry it; a theme built elsewhere may not.
struct RadiusScaleTheme {
    double radiusScale = 1.0;

    // Blending one theme into another: linear from this scale to the other's by t; with no
    // other extension this one unchanged.
    RadiusScaleTheme lerp(const RadiusScaleTheme* other, double t) const;

    // The scale of the theme, 1 when it carries no RadiusScaleTheme.
    static double of(const AppThemeData& theme);
    // The scale of the theme a widget is shown under (see themeOf).
    static double of(const QWidget* context);

    friend bool operator==(const RadiusScaleTheme&, const RadiusScaleTheme&) = default;
};

// A designed radius at a scale: unchanged at exactly 1, square at exactly 0, otherwise
// each corner becomes circular with its horizontal radius times the scale.
BorderRadius scaleRadius(const BorderRadius& radius, double scale);
double scaleRadius(double radius, double scale);

// A designed radius under the scale of the theme the widget is shown under. Every rounded
// corner a screen draws passes through here.
BorderRadius scaledRadius(const QWidget* context, const BorderRadius& radius);
double scaledRadius(const QWidget* context, double radius);

}  // namespace calvora
