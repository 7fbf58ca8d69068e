#pragma once

#include <QColor>

#include <optional>

namespace calvora {

enum class Brightness { light, dark };

// The Material 3 colour roles of one theme. Every role holds a colour: a scheme that names
// only some roles fills the rest the way the widget kit does (see builtInScheme).
struct ColorScheme {
    Brightness brightness = Brightness::light;

    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor primaryFixed;
    QColor primaryFixedDim;
    QColor onPrimaryFixed;
    QColor onPrimaryFixedVariant;

    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor secondaryFixed;
    QColor secondaryFixedDim;
    QColor onSecondaryFixed;
    QColor onSecondaryFixedVariant;

    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor tertiaryFixed;
    QColor tertiaryFixedDim;
    QColor onTertiaryFixed;
    QColor onTertiaryFixedVariant;

    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;

    QColor surface;
    QColor onSurface;
    QColor surfaceDim;
    QColor surfaceBright;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor surfaceVariant;
    QColor onSurfaceVariant;

    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor surfaceTint;

    // Legacy roles, still read by older views.
    QColor background;
    QColor onBackground;

    bool isDark() const { return brightness == Brightness::dark; }

    // The Material 3 "tonal spot" scheme of a seed colour at standard contrast. The seed's
    // opacity is ignored.
    static ColorScheme fromSeed(const QColor& seed, Brightness brightness);

    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

// The brand colour, and its lighter form for the dark theme.
inline constexpr QRgb kBrandColor = 0xFF586F7D;
inline constexpr QRgb kBrandColorDark = 0xFFA6BDC8;

// The program's own schemes, used when no custom seed colour is chosen.
ColorScheme builtInScheme(Brightness brightness);

// Whether a seed colour selects the built-in scheme: none (or an invalid colour), or exactly the opaque brand
// colour (the brand colour at another opacity is a custom seed).
bool selectsBuiltInScheme(const std::optional<QColor>& seed);

// The scheme the theme of `brightness` uses for `seed`.
ColorScheme schemeFor(const std::optional<QColor>& seed, Brightness brightness);

// The colour at the opacity (0…1) as the widget kit rounds it: alpha = round(255 · opacity).
QColor withOpacity(const QColor& color, double opacity);

}  // namespace calvora
