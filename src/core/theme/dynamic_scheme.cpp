#include "core/theme/dynamic_scheme.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calvora::material {

// --- Contrast ---------------------------------------------------------------------------

namespace {

double contrastRatioOfYs(double y1, double y2) {
    const double lighterY = std::max(y1, y2);
    const double darkerY = std::min(y1, y2);
    return (lighterY + 5.0) / (darkerY + 5.0);
}

}  // namespace

double Contrast::ratioOfTones(double toneA, double toneB) {
    toneA = clampDouble(0.0, 100.0, toneA);
    toneB = clampDouble(0.0, 100.0, toneB);
    return contrastRatioOfYs(yFromLstar(toneA), yFromLstar(toneB));
}

double Contrast::lighter(double tone, double ratio) {
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double darkY = yFromLstar(tone);
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double realContrast = contrastRatioOfYs(lightY, darkY);
    const double delta = std::abs(realContrast - ratio);
    if (realContrast < ratio && delta > 0.04)
        return -1.0;
    // The tone is nudged up a little so that rounding to an sRGB colour keeps the ratio.
    const double returnValue = lstarFromY(lightY) + 0.4;
    if (returnValue < 0 || returnValue > 100)
        return -1.0;
    return returnValue;
}

double Contrast::darker(double tone, double ratio) {
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double lightY = yFromLstar(tone);
    const double darkY = ((lightY + 5.0) / ratio) - 5.0;
    const double realContrast = contrastRatioOfYs(lightY, darkY);
    const double delta = std::abs(realContrast - ratio);
    if (realContrast < ratio && delta > 0.04)
        return -1.0;
    const double returnValue = lstarFromY(darkY) - 0.4;
    if (returnValue < 0 || returnValue > 100)
        return -1.0;
    return returnValue;
}

double Contrast::lighterUnsafe(double tone, double ratio) {
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

double Contrast::darkerUnsafe(double tone, double ratio) {
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

double ContrastCurve::get(double contrastLevel) const {
    if (contrastLevel <= -1.0)
        return low;
    if (contrastLevel < 0.0)
        return lerp(low, normal, (contrastLevel - -1.0) / 1.0);
    if (contrastLevel < 0.5)
        return lerp(normal, medium, (contrastLevel - 0.0) / 0.5);
    if (contrastLevel < 1.0)
        return lerp(medium, high, (contrastLevel - 0.5) / 0.5);
    return high;
}

// --- Scheme -----------------------------------------------------------------------------

DynamicScheme DynamicScheme::tonalSpot(const Hct& sourceColorHct, bool isDark, double contrastLevel) {
    const double hue = sourceColorHct.hue();
    return DynamicScheme{
        sourceColorHct,
        isDark,
        contrastLevel,
        TonalPalette::of(hue, 36.0),
        TonalPalette::of(hue, 16.0),
        TonalPalette::of(sanitizeDegrees(hue + 60.0), 24.0),
        TonalPalette::of(hue, 6.0),
        TonalPalette::of(hue, 8.0),
        TonalPalette::of(25.0, 84.0),
    };
}

// --- Dynamic colour ---------------------------------------------------------------------

bool DynamicColor::tonePrefersLightForeground(double tone) {
    return std::round(tone) < 60.0;
}

double DynamicColor::foregroundTone(double bgTone, double ratio) {
    const double lighterTone = Contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = Contrast::darkerUnsafe(bgTone, ratio);
    const double lighterRatio = Contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = Contrast::ratioOfTones(darkerTone, bgTone);
    if (tonePrefersLightForeground(bgTone)) {
        // When neither reaches the ratio and they are about as good, light text reads better.
        const bool negligibleDifference =
            std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return (lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference) ? lighterTone
                                                                                              : darkerTone;
    }
    return (darkerRatio >= ratio || darkerRatio >= lighterRatio) ? darkerTone : lighterTone;
}

double DynamicColor::getTone(const DynamicScheme& scheme) const {
    const bool decreasingContrast = scheme.contrastLevel < 0;

    if (toneDeltaPair) {
        // A pair of roles that must keep a tone difference from each other.
        const ToneDeltaPair pair = toneDeltaPair(scheme);
        const DynamicColor& roleA = *pair.roleA;
        const DynamicColor& roleB = *pair.roleB;
        const double delta = pair.delta;
        const double bgTone = background(scheme)->getTone(scheme);

        const bool aIsNearer = pair.polarity == TonePolarity::nearer ||
                               (pair.polarity == TonePolarity::lighter && !scheme.isDark) ||
                               (pair.polarity == TonePolarity::darker && scheme.isDark);
        const DynamicColor& nearer = aIsNearer ? roleA : roleB;
        const DynamicColor& farther = aIsNearer ? roleB : roleA;
        const bool amNearer = this == &nearer;
        const double expansionDir = scheme.isDark ? 1.0 : -1.0;

        // First round: each role on its own reaches its contrast.
        const double nContrast = nearer.contrastCurve->get(scheme.contrastLevel);
        const double fContrast = farther.contrastCurve->get(scheme.contrastLevel);
        const double nInitialTone = nearer.tone(scheme);
        double nTone = Contrast::ratioOfTones(bgTone, nInitialTone) >= nContrast ? nInitialTone
                                                                                 : foregroundTone(bgTone, nContrast);
        const double fInitialTone = farther.tone(scheme);
        double fTone = Contrast::ratioOfTones(bgTone, fInitialTone) >= fContrast ? fInitialTone
                                                                                 : foregroundTone(bgTone, fContrast);
        if (decreasingContrast) {
            nTone = foregroundTone(bgTone, nContrast);
            fTone = foregroundTone(bgTone, fContrast);
        }

        if ((fTone - nTone) * expansionDir < delta) {
            // Second round: move the farther role away; third: pull the nearer one back.
            fTone = clampDouble(0.0, 100.0, nTone + delta * expansionDir);
            if ((fTone - nTone) * expansionDir < delta)
                nTone = clampDouble(0.0, 100.0, fTone - delta * expansionDir);
        }

        // Tones 50 to 59 contrast poorly with both black and white: step out of them.
        if (50.0 <= nTone && nTone < 60.0) {
            if (expansionDir > 0) {
                nTone = 60.0;
                fTone = std::max(fTone, nTone + delta * expansionDir);
            } else {
                nTone = 49.0;
                fTone = std::min(fTone, nTone + delta * expansionDir);
            }
        } else if (50.0 <= fTone && fTone < 60.0) {
            if (pair.stayTogether) {
                if (expansionDir > 0) {
                    nTone = 60.0;
                    fTone = std::max(fTone, nTone + delta * expansionDir);
                } else {
                    nTone = 49.0;
                    fTone = std::min(fTone, nTone + delta * expansionDir);
                }
            } else {
                fTone = expansionDir > 0 ? 60.0 : 49.0;
            }
        }
        return amNearer ? nTone : fTone;
    }

    double answer = tone(scheme);
    if (!background)
        return answer;

    const double bgTone = background(scheme)->getTone(scheme);
    const double desiredRatio = contrastCurve->get(scheme.contrastLevel);
    if (Contrast::ratioOfTones(bgTone, answer) < desiredRatio)
        answer = foregroundTone(bgTone, desiredRatio);
    if (decreasingContrast)
        answer = foregroundTone(bgTone, desiredRatio);
    if (isBackground && 50.0 <= answer && answer < 60.0)
        answer = Contrast::ratioOfTones(49.0, bgTone) >= desiredRatio ? 49.0 : 60.0;

    if (secondBackground) {
        // A foreground that sits on either of two backgrounds keeps its contrast on both.
        const double bgTone1 = background(scheme)->getTone(scheme);
        const double bgTone2 = secondBackground(scheme)->getTone(scheme);
        const double upper = std::max(bgTone1, bgTone2);
        const double lower = std::min(bgTone1, bgTone2);
        if (Contrast::ratioOfTones(upper, answer) >= desiredRatio &&
            Contrast::ratioOfTones(lower, answer) >= desiredRatio)
            return answer;
        const double lightOption = Contrast::lighter(upper, desiredRatio);
        const double darkOption = Contrast::darker(lower, desiredRatio);
        std::vector<double> availables;
        if (lightOption != -1.0)
            availables.push_back(lightOption);
        if (darkOption != -1.0)
            availables.push_back(darkOption);
        const bool prefersLight = tonePrefersLightForeground(bgTone1) || tonePrefersLightForeground(bgTone2);
        if (prefersLight)
            return lightOption < 0 ? 100.0 : lightOption;
        if (availables.size() == 1)
            return availables.front();
        return darkOption < 0 ? 0.0 : darkOption;
    }
    return answer;
}

Hct DynamicColor::getHct(const DynamicScheme& scheme) const {
    return palette(scheme).getHct(getTone(scheme));
}

Argb DynamicColor::getArgb(const DynamicScheme& scheme) const {
    return getHct(scheme).toInt();
}

// --- Roles ------------------------------------------------------------------------------

namespace MaterialDynamicColors {

namespace {

const TonalPalette& rolePrimaryPalette(const DynamicScheme& s) {
    return s.primaryPalette;
}
const TonalPalette& roleSecondaryPalette(const DynamicScheme& s) {
    return s.secondaryPalette;
}
const TonalPalette& roleTertiaryPalette(const DynamicScheme& s) {
    return s.tertiaryPalette;
}
const TonalPalette& roleNeutralPalette(const DynamicScheme& s) {
    return s.neutralPalette;
}
const TonalPalette& roleNeutralVariantPalette(const DynamicScheme& s) {
    return s.neutralVariantPalette;
}
const TonalPalette& roleErrorPalette(const DynamicScheme& s) {
    return s.errorPalette;
}

// The surface that foreground roles keep their contrast against.
const DynamicColor* roleHighestSurface(const DynamicScheme& s) {
    return s.isDark ? &surfaceBright() : &surfaceDim();
}

constexpr ContrastCurve kCurveText{4.5, 7.0, 11.0, 21.0};
constexpr ContrastCurve kCurveAccent{3.0, 4.5, 7.0, 7.0};
constexpr ContrastCurve kCurveContainer{1.0, 1.0, 3.0, 4.5};
constexpr ContrastCurve kCurveVariantText{3.0, 4.5, 7.0, 11.0};

}  // namespace

namespace {

DynamicColor makeRole(const char* name, DynamicColor::PaletteFn palette, DynamicColor::ToneFn tone,
                      bool isBackground = false, DynamicColor::RoleFn background = nullptr,
                      DynamicColor::RoleFn secondBackground = nullptr,
                      std::optional<ContrastCurve> contrastCurve = std::nullopt,
                      DynamicColor::PairFn toneDeltaPair = nullptr) {
    DynamicColor color;
    color.name = name;
    color.palette = palette;
    color.tone = tone;
    color.isBackground = isBackground;
    color.background = background;
    color.secondBackground = secondBackground;
    color.contrastCurve = contrastCurve;
    color.toneDeltaPair = toneDeltaPair;
    return color;
}

}  // namespace

#define CALVORA_ROLE(fn, ...)                                    \
    const DynamicColor& fn() {                                   \
        static const DynamicColor color = makeRole(__VA_ARGS__); \
        return color;                                            \
    }

CALVORA_ROLE(
    background, "background", roleNeutralPalette, [](const DynamicScheme& s) { return s.isDark ? 6.0 : 98.0; }, true)
CALVORA_ROLE(
    onBackground, "on_background", roleNeutralPalette, [](const DynamicScheme& s) { return s.isDark ? 90.0 : 10.0; },
    false, [](const DynamicScheme&) { return &background(); }, nullptr, ContrastCurve{3.0, 3.0, 4.5, 7.0})
CALVORA_ROLE(
    surface, "surface", roleNeutralPalette, [](const DynamicScheme& s) { return s.isDark ? 6.0 : 98.0; }, true)
CALVORA_ROLE(
    surfaceDim, "surface_dim", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? 6.0 : ContrastCurve{87, 87, 80, 75}.get(s.contrastLevel);
    },
    true)
CALVORA_ROLE(
    surfaceBright, "surface_bright", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? ContrastCurve{24, 24, 29, 34}.get(s.contrastLevel) : 98.0;
    },
    true)
CALVORA_ROLE(
    surfaceContainerLowest, "surface_container_lowest", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? ContrastCurve{4, 4, 2, 0}.get(s.contrastLevel) : 100.0;
    },
    true)
CALVORA_ROLE(
    surfaceContainerLow, "surface_container_low", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? ContrastCurve{10, 10, 11, 12}.get(s.contrastLevel)
                        : ContrastCurve{96, 96, 96, 95}.get(s.contrastLevel);
    },
    true)
CALVORA_ROLE(
    surfaceContainer, "surface_container", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? ContrastCurve{12, 12, 16, 20}.get(s.contrastLevel)
                        : ContrastCurve{94, 94, 92, 90}.get(s.contrastLevel);
    },
    true)
CALVORA_ROLE(
    surfaceContainerHigh, "surface_container_high", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? ContrastCurve{17, 17, 21, 25}.get(s.contrastLevel)
                        : ContrastCurve{92, 92, 88, 85}.get(s.contrastLevel);
    },
    true)
CALVORA_ROLE(
    surfaceContainerHighest, "surface_container_highest", roleNeutralPalette,
    [](const DynamicScheme& s) {
        return s.isDark ? ContrastCurve{22, 22, 26, 30}.get(s.contrastLevel)
                        : ContrastCurve{90, 90, 84, 80}.get(s.contrastLevel);
    },
    true)
CALVORA_ROLE(
    onSurface, "on_surface", roleNeutralPalette, [](const DynamicScheme& s) { return s.isDark ? 90.0 : 10.0; }, false,
    roleHighestSurface, nullptr, kCurveText)
CALVORA_ROLE(
    surfaceVariant, "surface_variant", roleNeutralVariantPalette,
    [](const DynamicScheme& s) { return s.isDark ? 30.0 : 90.0; }, true)
CALVORA_ROLE(
    onSurfaceVariant, "on_surface_variant", roleNeutralVariantPalette,
    [](const DynamicScheme& s) { return s.isDark ? 80.0 : 30.0; }, false, roleHighestSurface, nullptr,
    kCurveVariantText)
CALVORA_ROLE(inverseSurface, "inverse_surface", roleNeutralPalette,
             [](const DynamicScheme& s) { return s.isDark ? 90.0 : 20.0; })
CALVORA_ROLE(
    inverseOnSurface, "inverse_on_surface", roleNeutralPalette,
    [](const DynamicScheme& s) { return s.isDark ? 20.0 : 95.0; }, false,
    [](const DynamicScheme&) { return &inverseSurface(); }, nullptr, kCurveText)
CALVORA_ROLE(
    outline, "outline", roleNeutralVariantPalette, [](const DynamicScheme& s) { return s.isDark ? 60.0 : 50.0; }, false,
    roleHighestSurface, nullptr, ContrastCurve{1.5, 3.0, 4.5, 7.0})
CALVORA_ROLE(
    outlineVariant, "outline_variant", roleNeutralVariantPalette,
    [](const DynamicScheme& s) { return s.isDark ? 30.0 : 80.0; }, false, roleHighestSurface, nullptr, kCurveContainer)
CALVORA_ROLE(shadow, "shadow", roleNeutralPalette, [](const DynamicScheme&) { return 0.0; })
CALVORA_ROLE(scrim, "scrim", roleNeutralPalette, [](const DynamicScheme&) { return 0.0; })
CALVORA_ROLE(
    surfaceTint, "surface_tint", rolePrimaryPalette, [](const DynamicScheme& s) { return s.isDark ? 80.0 : 40.0; },
    true)

// Accent roles: the accent and its container keep 10 tones apart, the container nearer
// to the surface.
#define CALVORA_ACCENT_ROLES(accent, Accent, name, paletteFn)                                                     \
    namespace {                                                                                                   \
    ToneDeltaPair accent##PairOf(const DynamicScheme&) {                                                          \
        return ToneDeltaPair{&accent##Container(), &accent(), 10.0, TonePolarity::nearer, false};                 \
    }                                                                                                             \
    }                                                                                                             \
    CALVORA_ROLE(                                                                                                 \
        accent, name, paletteFn, [](const DynamicScheme& s) { return s.isDark ? 80.0 : 40.0; }, true,             \
        roleHighestSurface, nullptr, kCurveAccent, accent##PairOf)                                                \
    CALVORA_ROLE(                                                                                                 \
        on##Accent, "on_" name, paletteFn, [](const DynamicScheme& s) { return s.isDark ? 20.0 : 100.0; }, false, \
        [](const DynamicScheme&) { return &accent(); }, nullptr, kCurveText)                                      \
    CALVORA_ROLE(                                                                                                 \
        accent##Container, name "_container", paletteFn,                                                          \
        [](const DynamicScheme& s) { return s.isDark ? 30.0 : 90.0; }, true, roleHighestSurface, nullptr,         \
        kCurveContainer, accent##PairOf)                                                                          \
    CALVORA_ROLE(                                                                                                 \
        on##Accent##Container, "on_" name "_container", paletteFn,                                                \
        [](const DynamicScheme& s) { return s.isDark ? 90.0 : 10.0; }, false,                                     \
        [](const DynamicScheme&) { return &accent##Container(); }, nullptr, kCurveText)

CALVORA_ACCENT_ROLES(primary, Primary, "primary", rolePrimaryPalette)
CALVORA_ACCENT_ROLES(secondary, Secondary, "secondary", roleSecondaryPalette)
CALVORA_ACCENT_ROLES(tertiary, Tertiary, "tertiary", roleTertiaryPalette)
CALVORA_ACCENT_ROLES(error, Error, "error", roleErrorPalette)

CALVORA_ROLE(
    inversePrimary, "inverse_primary", rolePrimaryPalette,
    [](const DynamicScheme& s) { return s.isDark ? 40.0 : 80.0; }, false,
    [](const DynamicScheme&) { return &inverseSurface(); }, nullptr, kCurveAccent)

// Fixed roles: the same tones in light and dark schemes.
#define CALVORA_FIXED_ROLES(accent, Accent, name, paletteFn)                                                          \
    namespace {                                                                                                       \
    ToneDeltaPair accent##FixedPairOf(const DynamicScheme&) {                                                         \
        return ToneDeltaPair{&accent##Fixed(), &accent##FixedDim(), 10.0, TonePolarity::lighter, true};               \
    }                                                                                                                 \
    }                                                                                                                 \
    CALVORA_ROLE(                                                                                                     \
        accent##Fixed, name "_fixed", paletteFn, [](const DynamicScheme&) { return 90.0; }, true, roleHighestSurface, \
        nullptr, kCurveContainer, accent##FixedPairOf)                                                                \
    CALVORA_ROLE(                                                                                                     \
        accent##FixedDim, name "_fixed_dim", paletteFn, [](const DynamicScheme&) { return 80.0; }, true,              \
        roleHighestSurface, nullptr, kCurveContainer, accent##FixedPairOf)                                            \
    CALVORA_ROLE(                                                                                                     \
        on##Accent##Fixed, "on_" name "_fixed", paletteFn, [](const DynamicScheme&) { return 10.0; }, false,          \
        [](const DynamicScheme&) { return &accent##FixedDim(); },                                                     \
        [](const DynamicScheme&) { return &accent##Fixed(); }, kCurveText)                                            \
    CALVORA_ROLE(                                                                                                     \
        on##Accent##FixedVariant, "on_" name "_fixed_variant", paletteFn, [](const DynamicScheme&) { return 30.0; },  \
        false, [](const DynamicScheme&) { return &accent##FixedDim(); },                                              \
        [](const DynamicScheme&) { return &accent##Fixed(); }, kCurveVariantText)

CALVORA_FIXED_ROLES(primary, Primary, "primary", rolePrimaryPalette)
CALVORA_FIXED_ROLES(secondary, Secondary, "secondary", roleSecondaryPalette)
CALVORA_FIXED_ROLES(tertiary, Tertiary, "tertiary", roleTertiaryPalette)

#undef CALVORA_FIXED_ROLES
#undef CALVORA_ACCENT_ROLES
#undef CALVORA_ROLE

}  // namespace MaterialDynamicColors

}  // namespace calvora::material
