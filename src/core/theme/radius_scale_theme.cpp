#include "core/theme/radius_scale_theme.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"

namespace calvora {

RadiusScaleTheme RadiusScaleTheme::lerp(const RadiusScaleTheme* other, double t) const {
    if (!other)
        return *this;
    return RadiusScaleTheme{radiusScale + (other->radiusScale - radiusScale) * t};
}

double RadiusScaleTheme::of(const AppThemeData& theme) {
    return theme.radiusScaleTheme ? theme.radiusScaleTheme->radiusScale : 1.0;
}

double RadiusScaleTheme::of(const QWidget* context) {
    return of(*themeOf(context));
}

BorderRadius scaleRadius(const BorderRadius& radius, double scale) {
    if (scale == 1.0)
        return radius;
    if (scale == 0.0)
        return BorderRadius::zero();
    return BorderRadius{Radius::circular(radius.topLeft.x * scale), Radius::circular(radius.topRight.x * scale),
                        Radius::circular(radius.bottomLeft.x * scale), Radius::circular(radius.bottomRight.x * scale)};
}

double scaleRadius(double radius, double scale) {
    if (scale == 1.0)
        return radius;
    return radius * scale;
}

BorderRadius scaledRadius(const QWidget* context, const BorderRadius& radius) {
    return scaleRadius(radius, RadiusScaleTheme::of(context));
}

double scaledRadius(const QWidget* context, double radius) {
    return scaleRadius(radius, RadiusScaleTheme::of(context));
}

}  // namespace calvora
