#pragma once

#include "core/theme/hct.h"
#include "core/theme/tonal_palette.h"

#include <optional>

// The Material 3 colour roles of a scheme generated from one seed colour: the "tonal spot"
// variant (a calm primary of chroma 36 with a muted secondary, a tertiary 60° round the hue
// circle and near-grey neutrals), with the tones of the roles moved where needed so that
// each foreground keeps its contrast against its background.
namespace calvora::material {

// WCAG contrast between tones (L*).
namespace Contrast {
double ratioOfTones(double toneA, double toneB);
// The lightest (darker) or darkest (lighter) tone that keeps `ratio` against `tone`;
// -1 when no tone can.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);
// As above, but 100 (lighter) or 0 (darker) when no tone can.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);
}  // namespace Contrast

// The contrast a role asks for at each contrast level (-1 reduced … 0 standard … 1 high).
struct ContrastCurve {
    double low;
    double normal;
    double medium;
    double high;
    double get(double contrastLevel) const;
};

class DynamicScheme {
public:
    // The tonal-spot scheme of a seed colour; contrast level 0 is the standard contrast.
    static DynamicScheme tonalSpot(const Hct& sourceColorHct, bool isDark, double contrastLevel = 0.0);

    Hct sourceColorHct;
    bool isDark;
    double contrastLevel;
    TonalPalette primaryPalette;
    TonalPalette secondaryPalette;
    TonalPalette tertiaryPalette;
    TonalPalette neutralPalette;
    TonalPalette neutralVariantPalette;
    TonalPalette errorPalette;
};

enum class TonePolarity { darker, lighter, nearer, farther };

struct DynamicColor;

// Two roles whose tones must stay at least `delta` apart (a container and its accent).
struct ToneDeltaPair {
    const DynamicColor* roleA;
    const DynamicColor* roleB;
    double delta;
    TonePolarity polarity;
    bool stayTogether;
};

// One colour role: the palette it takes its colour from, its designed tone, and the
// contrast it keeps against its background.
struct DynamicColor {
    using PaletteFn = const TonalPalette& (*)(const DynamicScheme&);
    using ToneFn = double (*)(const DynamicScheme&);
    using RoleFn = const DynamicColor* (*)(const DynamicScheme&);
    using PairFn = ToneDeltaPair (*)(const DynamicScheme&);

    const char* name = nullptr;
    PaletteFn palette = nullptr;
    ToneFn tone = nullptr;
    bool isBackground = false;
    RoleFn background = nullptr;
    RoleFn secondBackground = nullptr;
    std::optional<ContrastCurve> contrastCurve;
    PairFn toneDeltaPair = nullptr;

    double getTone(const DynamicScheme& scheme) const;
    Hct getHct(const DynamicScheme& scheme) const;
    Argb getArgb(const DynamicScheme& scheme) const;

    // The tone of a foreground on `bgTone` that reaches `ratio`, light or dark as the
    // background suits.
    static double foregroundTone(double bgTone, double ratio);
    static bool tonePrefersLightForeground(double tone);
};

namespace MaterialDynamicColors {
const DynamicColor& background();
const DynamicColor& onBackground();
const DynamicColor& surface();
const DynamicColor& surfaceDim();
const DynamicColor& surfaceBright();
const DynamicColor& surfaceContainerLowest();
const DynamicColor& surfaceContainerLow();
const DynamicColor& surfaceContainer();
const DynamicColor& surfaceContainerHigh();
const DynamicColor& surfaceContainerHighest();
const DynamicColor& onSurface();
const DynamicColor& surfaceVariant();
const DynamicColor& onSurfaceVariant();
const DynamicColor& inverseSurface();
const DynamicColor& inverseOnSurface();
const DynamicColor& outline();
const DynamicColor& outlineVariant();
const DynamicColor& shadow();
const DynamicColor& scrim();
const DynamicColor& surfaceTint();
const DynamicColor& primary();
const DynamicColor& onPrimary();
const DynamicColor& primaryContainer();
const DynamicColor& onPrimaryContainer();
const DynamicColor& inversePrimary();
const DynamicColor& secondary();
const DynamicColor& onSecondary();
const DynamicColor& secondaryContainer();
const DynamicColor& onSecondaryContainer();
const DynamicColor& tertiary();
const DynamicColor& onTertiary();
const DynamicColor& tertiaryContainer();
const DynamicColor& onTertiaryContainer();
const DynamicColor& error();
const DynamicColor& onError();
const DynamicColor& errorContainer();
const DynamicColor& onErrorContainer();
const DynamicColor& primaryFixed();
const DynamicColor& primaryFixedDim();
const DynamicColor& onPrimaryFixed();
const DynamicColor& onPrimaryFixedVariant();
const DynamicColor& secondaryFixed();
const DynamicColor& secondaryFixedDim();
const DynamicColor& onSecondaryFixed();
const DynamicColor& onSecondaryFixedVariant();
const DynamicColor& tertiaryFixed();
const DynamicColor& tertiaryFixedDim();
const DynamicColor& onTertiaryFixed();
const DynamicColor& onTertiaryFixedVariant();
}  // namespace MaterialDynamicColors

}  // namespace calvora::material
