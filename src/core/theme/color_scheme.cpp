#include "core/theme/color_scheme.h"

#include "core/theme/dynamic_scheme.h"

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

QColor schemeArgb(QRgb argb) {
    return QColor::fromRgba(argb);
}

QColor roleColor(const material::DynamicColor& role, const material::DynamicScheme& scheme) {
    return QColor::fromRgba(role.getArgb(scheme));
}

}  // namespace

QColor withOpacity(const QColor& color, double opacity) {
    QColor result = color;
    result.setAlpha(int(std::lround(255.0 * std::clamp(opacity, 0.0, 1.0))));
    return result;
}

ColorScheme ColorScheme::fromSeed(const QColor& seed, Brightness brightness) {
    namespace M = material::MaterialDynamicColors;
    const material::Hct source = material::Hct::fromInt(seed.rgba() | 0xFF000000u);
    const material::DynamicScheme s = material::DynamicScheme::tonalSpot(source, brightness == Brightness::dark, 0.0);

    ColorScheme c;
    c.brightness = brightness;
    c.primary = roleColor(M::primary(), s);
    c.onPrimary = roleColor(M::onPrimary(), s);
    c.primaryContainer = roleColor(M::primaryContainer(), s);
    c.onPrimaryContainer = roleColor(M::onPrimaryContainer(), s);
    c.primaryFixed = roleColor(M::primaryFixed(), s);
    c.primaryFixedDim = roleColor(M::primaryFixedDim(), s);
    c.onPrimaryFixed = roleColor(M::onPrimaryFixed(), s);
    c.onPrimaryFixedVariant = roleColor(M::onPrimaryFixedVariant(), s);
    c.secondary = roleColor(M::secondary(), s);
    c.onSecondary = roleColor(M::onSecondary(), s);
    c.secondaryContainer = roleColor(M::secondaryContainer(), s);
    c.onSecondaryContainer = roleColor(M::onSecondaryContainer(), s);
    c.secondaryFixed = roleColor(M::secondaryFixed(), s);
    c.secondaryFixedDim = roleColor(M::secondaryFixedDim(), s);
    c.onSecondaryFixed = roleColor(M::onSecondaryFixed(), s);
    c.onSecondaryFixedVariant = roleColor(M::onSecondaryFixedVariant(), s);
    c.tertiary = roleColor(M::tertiary(), s);
    c.onTertiary = roleColor(M::onTertiary(), s);
    c.tertiaryContainer = roleColor(M::tertiaryContainer(), s);
    c.onTertiaryContainer = roleColor(M::onTertiaryContainer(), s);
    c.tertiaryFixed = roleColor(M::tertiaryFixed(), s);
    c.tertiaryFixedDim = roleColor(M::tertiaryFixedDim(), s);
    c.onTertiaryFixed = roleColor(M::onTertiaryFixed(), s);
    c.onTertiaryFixedVariant = roleColor(M::onTertiaryFixedVariant(), s);
    c.error = roleColor(M::error(), s);
    c.onError = roleColor(M::onError(), s);
    c.errorContainer = roleColor(M::errorContainer(), s);
    c.onErrorContainer = roleColor(M::onErrorContainer(), s);
    c.surface = roleColor(M::surface(), s);
    c.onSurface = roleColor(M::onSurface(), s);
    c.surfaceDim = roleColor(M::surfaceDim(), s);
    c.surfaceBright = roleColor(M::surfaceBright(), s);
    c.surfaceContainerLowest = roleColor(M::surfaceContainerLowest(), s);
    c.surfaceContainerLow = roleColor(M::surfaceContainerLow(), s);
    c.surfaceContainer = roleColor(M::surfaceContainer(), s);
    c.surfaceContainerHigh = roleColor(M::surfaceContainerHigh(), s);
    c.surfaceContainerHighest = roleColor(M::surfaceContainerHighest(), s);
    c.surfaceVariant = roleColor(M::surfaceVariant(), s);
    c.onSurfaceVariant = roleColor(M::onSurfaceVariant(), s);
    c.outline = roleColor(M::outline(), s);
    c.outlineVariant = roleColor(M::outlineVariant(), s);
    c.shadow = roleColor(M::shadow(), s);
    c.scrim = roleColor(M::scrim(), s);
    c.inverseSurface = roleColor(M::inverseSurface(), s);
    c.onInverseSurface = roleColor(M::inverseOnSurface(), s);
    c.inversePrimary = roleColor(M::inversePrimary(), s);
    c.surfaceTint = roleColor(M::surfaceTint(), s);
    c.background = roleColor(M::background(), s);
    c.onBackground = roleColor(M::onBackground(), s);
    return c;
}

ColorScheme builtInScheme(Brightness brightness) {
    const bool dark = brightness == Brightness::dark;
    auto pick = [dark](QRgb light, QRgb darkValue) { return schemeArgb(dark ? darkValue : light); };

    ColorScheme c;
    c.brightness = brightness;
    c.primary = pick(0xFF586F7D, 0xFFA6BDC8);
    c.onPrimary = pick(0xFFFFFFFF, 0xFF212121);
    c.primaryContainer = pick(0xFF7A919D, 0xFF586F7D);
    c.onPrimaryContainer = pick(0xFF212121, 0xFFFFFFFF);
    c.secondary = pick(0xFF8D99A6, 0xFFADB5BE);
    c.onSecondary = pick(0xFFFFFFFF, 0xFF212121);
    c.secondaryContainer = pick(0xFFADB5BE, 0xFF8D99A6);
    c.onSecondaryContainer = pick(0xFF212121, 0xFF212121);
    c.error = pick(0xFFE53935, 0xFFE53935);
    c.onError = pick(0xFFFFFFFF, 0xFFFFFFFF);
    c.surface = pick(0xFFFFFFFF, 0xFF1F282D);
    c.onSurface = pick(0xFF212121, 0xFFFFFFFF);
    c.surfaceDim = pick(0xFFDDE2E5, 0xFF14191C);
    c.surfaceBright = pick(0xFFFFFFFF, 0xFF334148);
    c.surfaceContainerLowest = pick(0xFFFFFFFF, 0xFF0E1316);
    c.surfaceContainerLow = pick(0xFFF1F4F6, 0xFF1A2226);
    c.surfaceContainer = pick(0xFFEBEFF1, 0xFF1F282D);
    c.surfaceContainerHigh = pick(0xFFE5EAEC, 0xFF253035);
    c.surfaceContainerHighest = pick(0xFFDFE5E8, 0xFF2C383E);
    c.onSurfaceVariant = pick(0xFF757575, 0xFFB3B3B3);
    c.outline = pick(0xFF9AA6AD, 0xFF67767E);
    c.outlineVariant = pick(0xFFCCD4D8, 0xFF36434A);
    c.background = pick(0xFFFFFFFF, 0xFF121212);
    c.onBackground = pick(0xFF000000, 0xFFFFFFFF);

    // The roles the program does not name take the widget kit's fall-backs.
    c.primaryFixed = c.primary;
    c.primaryFixedDim = c.primary;
    c.onPrimaryFixed = c.onPrimary;
    c.onPrimaryFixedVariant = c.onPrimary;
    c.secondaryFixed = c.secondary;
    c.secondaryFixedDim = c.secondary;
    c.onSecondaryFixed = c.onSecondary;
    c.onSecondaryFixedVariant = c.onSecondary;
    c.tertiary = c.secondary;
    c.onTertiary = c.onSecondary;
    c.tertiaryContainer = c.tertiary;
    c.onTertiaryContainer = c.onTertiary;
    c.tertiaryFixed = c.tertiary;
    c.tertiaryFixedDim = c.tertiary;
    c.onTertiaryFixed = c.onTertiary;
    c.onTertiaryFixedVariant = c.onTertiary;
    c.errorContainer = c.error;
    c.onErrorContainer = c.onError;
    c.surfaceVariant = c.surface;
    c.shadow = schemeArgb(0xFF000000);
    c.scrim = schemeArgb(0xFF000000);
    c.inverseSurface = c.onSurface;
    c.onInverseSurface = c.surface;
    c.inversePrimary = c.onPrimary;
    c.surfaceTint = c.primary;
    return c;
}

bool selectsBuiltInScheme(const std::optional<QColor>& seed) {
    return !seed || !seed->isValid() || seed->rgba() == kBrandColor;
}

ColorScheme schemeFor(const std::optional<QColor>& seed, Brightness brightness) {
    return selectsBuiltInScheme(seed) ? builtInScheme(brightness) : ColorScheme::fromSeed(*seed, brightness);
}

}  // namespace calvora
