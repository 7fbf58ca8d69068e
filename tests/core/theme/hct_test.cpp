#include "core/theme/cam16.h"
#include "core/theme/dynamic_scheme.h"
#include "core/theme/hct.h"
#include "core/theme/tonal_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace calvora::material;

namespace {

struct CamCase {
    Argb argb;
    double hue, chroma, j, m, s;
};

TEST(Cam16, PrimariesAndWhiteHaveTheirPublishedAppearance) {
    const CamCase cases[] = {
        {0xFFFF0000, 27.408, 113.357, 46.445, 89.494, 91.889},
        {0xFF00FF00, 142.139, 108.410, 79.332, 85.587, 78.604},
        {0xFF0000FF, 282.788, 87.230, 25.465, 68.867, 93.674},
        {0xFFFFFFFF, 209.492, 2.869, 100.0, 2.265, 12.068},
    };
    for (const CamCase& c : cases) {
        SCOPED_TRACE(c.argb);
        const Cam16 cam = Cam16::fromInt(c.argb);
        EXPECT_NEAR(cam.hue(), c.hue, 0.002);
        EXPECT_NEAR(cam.chroma(), c.chroma, 0.002);
        EXPECT_NEAR(cam.j(), c.j, 0.002);
        EXPECT_NEAR(cam.m(), c.m, 0.002);
        EXPECT_NEAR(cam.s(), c.s, 0.002);
    }
    const Cam16 black = Cam16::fromInt(0xFF000000);
    EXPECT_DOUBLE_EQ(black.j(), 0.0);
    EXPECT_DOUBLE_EQ(black.chroma(), 0.0);
}

TEST(Cam16, JchRoundTripsThroughTheViewingConditions) {
    for (Argb argb : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF586F7Du, 0xFFE8641Bu, 0xFF123456u}) {
        const Cam16 cam = Cam16::fromInt(argb);
        EXPECT_EQ(Cam16::fromJch(cam.j(), cam.chroma(), cam.hue()).toInt(), argb) << std::hex << argb;
    }
}

TEST(Hct, EverySrgbColourOnACoarseGridRoundTrips) {
    int mismatches = 0;
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const Argb argb = argbFromRgb(r, g, b);
                const Hct hct = Hct::fromInt(argb);
                if (Hct::from(hct.hue(), hct.chroma(), hct.tone()).toInt() != argb)
                    ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Hct, ToneIsLstar) {
    EXPECT_NEAR(Hct::fromInt(0xFFFFFFFF).tone(), 100.0, 1e-6);
    EXPECT_NEAR(Hct::fromInt(0xFF000000).tone(), 0.0, 1e-6);
    // Mid grey 0x777777 is L* 50.
    EXPECT_NEAR(Hct::fromInt(0xFF777777).tone(), 50.0, 0.1);
    EXPECT_EQ(argbFromLstar(50.0), 0xFF777777u);
}

// The solver keeps the tone exactly, keeps the hue where any chroma is left, and never
// gives more chroma than asked; it gives less only on the edge of the gamut.
TEST(HctSolver, AnswersStayTrueToTheRequest) {
    for (int hue = 15; hue < 360; hue += 30) {
        for (int chroma = 0; chroma <= 100; chroma += 10) {
            for (int tone = 20; tone <= 80; tone += 10) {
                SCOPED_TRACE(testing::Message() << hue << "/" << chroma << "/" << tone);
                const Hct answer = Hct::from(hue, chroma, tone);
                if (chroma > 0 && answer.chroma() > 4.0) {
                    const double diff = 180.0 - std::abs(std::abs(answer.hue() - hue) - 180.0);
                    EXPECT_LE(diff, 4.0);
                }
                EXPECT_LE(answer.chroma(), chroma + 2.5);
                if (answer.chroma() < chroma - 2.5) {
                    const Argb c = answer.toInt();
                    const bool onBoundary = redFromArgb(c) == 0 || redFromArgb(c) == 255 || greenFromArgb(c) == 0 ||
                                            greenFromArgb(c) == 255 || blueFromArgb(c) == 0 || blueFromArgb(c) == 255;
                    EXPECT_TRUE(onBoundary);
                }
                EXPECT_NEAR(answer.tone(), tone, 0.5);
            }
        }
    }
}

TEST(TonalPalette, TonesOfBlueMatchThePublishedPalette) {
    const Hct blue = Hct::fromInt(0xFF0000FF);
    const TonalPalette palette = TonalPalette::of(blue.hue(), blue.chroma());
    const std::pair<int, Argb> tones[] = {
        {100, 0xFFFFFFFF}, {95, 0xFFF1EFFF}, {90, 0xFFE0E0FF}, {80, 0xFFBEC2FF}, {70, 0xFF9DA3FF}, {60, 0xFF7C84FF},
        {50, 0xFF5A64FF},  {40, 0xFF343DFF}, {30, 0xFF0000EF}, {20, 0xFF0001AC}, {10, 0xFF00006E}, {0, 0xFF000000},
    };
    for (const auto& [tone, expected] : tones)
        EXPECT_EQ(palette.tone(tone), expected) << "tone " << tone;
}

// The content palette of the classic baseline seed (chroma at least 48) gives back the seed
// at tone 40 and the classic dark primary at tone 80.
TEST(TonalPalette, ClassicBaselineSeedComesBackAtTone40) {
    const Hct seed = Hct::fromInt(0xFF6750A4);
    const TonalPalette palette = TonalPalette::of(seed.hue(), std::max(48.0, seed.chroma()));
    EXPECT_EQ(palette.tone(40), 0xFF6750A4u);
    EXPECT_EQ(palette.tone(80), 0xFFCFBCFFu);
}

TEST(Contrast, RatiosAndSolvedTones) {
    EXPECT_NEAR(Contrast::ratioOfTones(100, 0), 21.0, 1e-9);
    EXPECT_NEAR(Contrast::ratioOfTones(50, 50), 1.0, 1e-9);
    // The solved tone reaches the ratio (with the small margin that survives rounding).
    const double lighter = Contrast::lighter(40, 3.0);
    ASSERT_GE(lighter, 0);
    EXPECT_GE(Contrast::ratioOfTones(40, lighter), 3.0);
    const double darker = Contrast::darker(60, 4.5);
    ASSERT_GE(darker, 0);
    EXPECT_GE(Contrast::ratioOfTones(60, darker), 4.5);
    // Unreachable ratios: -1, or the far end of the scale for the unsafe forms.
    EXPECT_EQ(Contrast::lighter(90, 7.0), -1.0);
    EXPECT_EQ(Contrast::lighterUnsafe(90, 7.0), 100.0);
    EXPECT_EQ(Contrast::darker(10, 7.0), -1.0);
    EXPECT_EQ(Contrast::darkerUnsafe(10, 7.0), 0.0);
}

TEST(ContrastCurve, InterpolatesBetweenItsLevels) {
    const ContrastCurve curve{3.0, 4.5, 7.0, 11.0};
    EXPECT_DOUBLE_EQ(curve.get(-1.0), 3.0);
    EXPECT_DOUBLE_EQ(curve.get(-0.5), 3.75);
    EXPECT_DOUBLE_EQ(curve.get(0.0), 4.5);
    EXPECT_DOUBLE_EQ(curve.get(0.25), 5.75);
    EXPECT_DOUBLE_EQ(curve.get(0.5), 7.0);
    EXPECT_DOUBLE_EQ(curve.get(1.0), 11.0);
    EXPECT_DOUBLE_EQ(curve.get(2.0), 11.0);
}

// Every foreground role keeps at least its standard contrast against its background,
// whatever the seed.
TEST(DynamicScheme, ForegroundsKeepTheirContrastForManySeeds) {
    namespace M = MaterialDynamicColors;
    struct Pair {
        const DynamicColor& fg;
        const DynamicColor& bg;
        double ratio;
    };
    for (Argb seed : {0xFF6750A4u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FF00u, 0xFFE8641Bu, 0xFF8B6F47u, 0xFF808080u,
                      0xFF000000u, 0xFFFFFFFFu}) {
        for (bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << seed << (dark ? " dark" : " light"));
            const DynamicScheme s = DynamicScheme::tonalSpot(Hct::fromInt(seed), dark);
            const Pair pairs[] = {
                {M::onPrimary(), M::primary(), 4.5},
                {M::onPrimaryContainer(), M::primaryContainer(), 4.5},
                {M::onSecondaryContainer(), M::secondaryContainer(), 4.5},
                {M::onTertiary(), M::tertiary(), 4.5},
                {M::onError(), M::error(), 4.5},
                {M::onSurface(), M::surface(), 4.5},
                {M::inverseOnSurface(), M::inverseSurface(), 4.5},
            };
            for (const Pair& p : pairs) {
                const double ratio =
                    Contrast::ratioOfTones(lstarFromArgb(p.fg.getArgb(s)), lstarFromArgb(p.bg.getArgb(s)));
                EXPECT_GE(ratio, p.ratio - 0.05) << p.fg.name;
            }
            // Accent and container stay at least 10 tones apart.
            EXPECT_GE(std::abs(M::primary().getTone(s) - M::primaryContainer().getTone(s)), 10.0 - 1e-9);
        }
    }
}

}  // namespace
