#include "core/theme/app_glass.h"
#include "core/theme/app_spacing.h"
#include "core/theme/app_theme.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace calvora;

namespace {

const QColor kCustomSeed = QColor::fromRgba(0xFF2E6B8A);

TEST(AppTheme, BuiltInSchemeWithoutSeedOrWithTheBrandColour) {
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const AppThemeData none = AppTheme::theme(b);
        EXPECT_EQ(none.colorScheme, builtInScheme(b));
        EXPECT_EQ(AppTheme::theme(b, QColor::fromRgba(0xFF586F7D)), none);
        EXPECT_NE(AppTheme::theme(b, QColor::fromRgba(0x99586F7D)).colorScheme, builtInScheme(b));
    }
}

TEST(AppTheme, ThemeWideSettings) {
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();
    for (const AppThemeData* t : {&light, &dark}) {
        EXPECT_TRUE(t->useMaterial3);
        EXPECT_EQ(t->fontFamily, "Roboto");
        EXPECT_EQ(t->scaffoldBackground.rgba(), 0x00000000u);
        EXPECT_EQ(t->canvasColor, AppGlass::overlayFill(t->colorScheme));
        ASSERT_TRUE(t->radiusScaleTheme.has_value());
        EXPECT_EQ(t->radiusScaleTheme->radiusScale, 1.0);
    }
    EXPECT_EQ(light.brightness, Brightness::light);
    EXPECT_EQ(dark.brightness, Brightness::dark);
    EXPECT_EQ(dark.primaryColor, dark.colorScheme.primary);
    EXPECT_EQ(light.brand.rgba(), 0xFF586F7Du);
    EXPECT_EQ(dark.brand.rgba(), 0xFFA6BDC8u);
}

TEST(AppTheme, TypeScaleAndItsColours) {
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();
    struct Row {
        TextRole role;
        double size;
        FontWeight weight;
        double spacing;
    };
    const Row rows[] = {
        {TextRole::displayLarge, 57, FontWeight::w400, -0.25}, {TextRole::displayMedium, 45, FontWeight::w400, 0},
        {TextRole::headlineLarge, 32, FontWeight::w600, 0},    {TextRole::headlineSmall, 24, FontWeight::w600, 0},
        {TextRole::titleLarge, 22, FontWeight::w500, 0},       {TextRole::titleMedium, 16, FontWeight::w500, 0.15},
        {TextRole::bodyMedium, 14, FontWeight::w400, 0.25},    {TextRole::bodySmall, 12, FontWeight::w400, 0.4},
        {TextRole::labelLarge, 14, FontWeight::w500, 0.1},     {TextRole::labelSmall, 11, FontWeight::w500, 0.5},
    };
    for (const Row& r : rows) {
        for (const AppThemeData* t : {&light, &dark}) {
            const TextStyle& s = t->textTheme.style(r.role);
            EXPECT_EQ(s.fontSize, r.size);
            EXPECT_EQ(s.fontWeight, r.weight);
            EXPECT_EQ(s.letterSpacing, r.spacing);
        }
        // Light text takes the scheme's on-surface; dark text is white, the small ones grey.
        EXPECT_FALSE(light.textTheme.style(r.role).color.has_value());
        EXPECT_EQ(light.textColor(r.role), light.colorScheme.onSurface);
        const bool muted = r.role == TextRole::bodySmall || r.role == TextRole::labelSmall;
        EXPECT_EQ(dark.textColor(r.role).rgba(), muted ? 0xFFB3B3B3u : 0xFFFFFFFFu);
    }

    const QFont font = light.font(TextRole::titleMedium, 1.5);
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_NEAR(font.letterSpacing(), 0.15, 1.0 / 64);  // stored in 1/64 px
    EXPECT_EQ(font.families().value(0), "Roboto");
}

// Buttons, the floating button, the focused input border and the selected bottom-navigation
// item keep the brand colour under a custom seed; chips, segmented buttons, radios, the
// snack-bar action and all surfaces follow the generated scheme.
TEST(AppTheme, CustomSeedKeepsBrandComponentsAndMovesTheRest) {
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const AppThemeData t = AppTheme::theme(b, kCustomSeed);
        const QColor brand = QColor::fromRgba(b == Brightness::dark ? 0xFFA6BDC8 : 0xFF586F7D);
        const ColorScheme& s = t.colorScheme;
        ASSERT_NE(s.primary, brand);

        EXPECT_EQ(t.elevatedButton.background, brand);
        EXPECT_EQ(t.outlinedButton.foreground, brand);
        EXPECT_EQ(t.textButton.foreground, brand);
        EXPECT_EQ(t.floatingActionButton.background, brand);
        EXPECT_EQ(t.input.focusedBorder.side->color, brand);
        EXPECT_EQ(t.input.focusedBorder.side->width, 2.0);
        EXPECT_EQ(t.bottomNavigation.selectedItem, brand);

        EXPECT_EQ(t.filledButton.background, s.primary);
        EXPECT_EQ(t.chip.selectedColor, s.primaryContainer);
        EXPECT_EQ(t.chip.background, withOpacity(s.surfaceContainerLow, 0.55));
        EXPECT_EQ(t.segmentedButton.selectedBackground, withOpacity(s.primary, 0.18));
        EXPECT_EQ(t.radio.selectedFill, s.primary);
        EXPECT_EQ(t.snackBar.actionTextColor, s.primary);
        EXPECT_EQ(t.card.color, AppGlass::surfaceFill(s));
        EXPECT_EQ(t.dialog.background, withOpacity(s.surfaceContainerHigh, 0.93));
    }
}

TEST(AppTheme, LightAndDarkComponentDifferences) {
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();
    EXPECT_EQ(light.elevatedButton.foreground.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.elevatedButton.foreground.rgba(), 0xFF212121u);
    EXPECT_EQ(light.elevatedButton.shadowColor->rgba(), withOpacity(light.brand, 0.35).rgba());
    EXPECT_EQ(dark.elevatedButton.shadowColor->rgba(), withOpacity(dark.brand, 0.45).rgba());
    EXPECT_EQ(light.card.shadowColor.alpha(), 26);
    EXPECT_EQ(dark.card.shadowColor.alpha(), 51);
    EXPECT_EQ(light.appBar.foreground.rgba(), 0xFF212121u);
    EXPECT_EQ(dark.appBar.titleTextStyle.color->rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.appBar.titleTextStyle.fontSize, 20);

    // Input borders: light has its own grey and red error border; dark uses outline variant
    // and the scheme's error colour.
    EXPECT_EQ(light.input.enabledBorder.side->color.rgba(), withOpacity(QColor(0x75, 0x75, 0x75), 0.3).rgba());
    ASSERT_TRUE(light.input.errorBorder.has_value());
    EXPECT_EQ(light.effectiveErrorBorder().side->color.rgba(), 0xFFE53935u);
    EXPECT_EQ(dark.input.enabledBorder.side->color, dark.colorScheme.outlineVariant);
    EXPECT_FALSE(dark.input.errorBorder.has_value());
    EXPECT_EQ(dark.effectiveErrorBorder().side->color, dark.colorScheme.error);
    EXPECT_EQ(dark.effectiveErrorBorder().radius, dark.input.enabledBorder.radius);

    EXPECT_EQ(light.divider.color, withOpacity(QColor(0x75, 0x75, 0x75), 0.2));
    EXPECT_EQ(dark.divider.color, withOpacity(dark.colorScheme.outlineVariant, 0.5));
    EXPECT_EQ(light.bottomNavigation.unselectedItem.rgba(), 0xFF757575u);
    EXPECT_EQ(dark.bottomNavigation.unselectedItem.rgba(), 0xFFB3B3B3u);
    EXPECT_EQ(dark.card.shape.side->color, AppGlass::border(Brightness::dark));
}

TEST(AppTheme, RadiusScaleReachesEveryComponentRadius) {
    const AppThemeData same = AppTheme::lightTheme(std::nullopt, 1.0, 1.0);
    EXPECT_EQ(same.card.shape.radius, BorderRadius::circular(16));
    EXPECT_EQ(same.chip.shape.radius, BorderRadius::circular(100));
    EXPECT_EQ(same.dialog.shape.radius, BorderRadius::circular(28));
    EXPECT_EQ(same.bottomSheet.shape.radius, BorderRadius::vertical(Radius::circular(16), Radius::circular(0)));

    const AppThemeData large = AppTheme::darkTheme(std::nullopt, 1.0, 2.5);
    EXPECT_EQ(large.card.shape.radius, BorderRadius::circular(40));
    EXPECT_EQ(large.chip.shape.radius, BorderRadius::circular(250));
    EXPECT_EQ(large.elevatedButton.shape.radius, BorderRadius::circular(50));
    EXPECT_EQ(large.input.focusedBorder.radius, BorderRadius::circular(30));
    EXPECT_EQ(large.radiusScaleTheme->radiusScale, 2.5);

    const AppThemeData square = AppTheme::lightTheme(std::nullopt, 1.0, 0.0);
    for (const BorderRadius& r :
         {square.card.shape.radius, square.chip.shape.radius, square.dialog.shape.radius, square.popupMenu.shape.radius,
          square.bottomSheet.shape.radius, square.floatingActionButton.shape.radius})
        EXPECT_EQ(r, BorderRadius::zero());
}

TEST(AppTheme, PaddingScaleReachesButtonsAndInputsOnly) {
    const AppThemeData t = AppTheme::lightTheme(std::nullopt, 0.75, 1.0);
    EXPECT_EQ(t.elevatedButton.padding, EdgeInsets::symmetric(18, 3));
    EXPECT_EQ(t.filledButton.padding, EdgeInsets::symmetric(18, 3));
    EXPECT_EQ(t.outlinedButton.padding, EdgeInsets::symmetric(18, 3));
    EXPECT_EQ(t.input.contentPadding, EdgeInsets::all(12));
    // Chips keep their padding.
    EXPECT_EQ(t.chip.padding, EdgeInsets::symmetric(8, 4));
    EXPECT_EQ(AppSpacing::scaledPadding(t, 16), 12);
}

TEST(AppTheme, DialogConstraintsFollowTheWindowWidth) {
    const std::pair<double, double> cases[] = {{500, 560},   {800, 560},   {1000, 700},
                                               {1600, 1120}, {2000, 1120}, {0, 560}};
    for (const auto& [width, maxWidth] : cases) {
        const BoxConstraints c = AppTheme::dialogConstraintsFor(width);
        EXPECT_EQ(c.minWidth, 400) << width;
        EXPECT_DOUBLE_EQ(c.maxWidth, maxWidth) << width;
        EXPECT_EQ(c.minHeight, 0);
        EXPECT_EQ(c.maxHeight, BoxConstraints::kUnbounded);
    }
    // The theme itself starts with 400…560.
    EXPECT_EQ(AppTheme::lightTheme().dialog.constraints.maxWidth, 560);
    const AppThemeData narrowed =
        AppTheme::lightTheme().withDialogConstraints(AppTheme::dialogConstraintsFor(1000), EdgeInsets{16, 24, 16, 24});
    EXPECT_EQ(narrowed.dialog.constraints.maxWidth, 700);
    EXPECT_EQ(narrowed.dialog.insetPadding, (EdgeInsets{16, 24, 16, 24}));
}

TEST(AppGlass, FillsAndEdges) {
    const ColorScheme light = builtInScheme(Brightness::light);
    const ColorScheme dark = builtInScheme(Brightness::dark);
    EXPECT_EQ(AppGlass::surfaceFill(light).rgba(), withOpacity(light.surface, 0.7).rgba());
    EXPECT_EQ(AppGlass::surfaceFill(dark).rgba(), withOpacity(dark.surface, 0.64).rgba());
    EXPECT_EQ(AppGlass::overlayFill(dark).rgba(), withOpacity(QColor::fromRgba(0xFF253035), 0.93).rgba());
    EXPECT_EQ(AppGlass::inputFill(Brightness::light).rgba(), qRgba(255, 255, 255, 158));
    EXPECT_EQ(AppGlass::inputFill(Brightness::dark).rgba(), qRgba(255, 255, 255, 26));
    EXPECT_EQ(AppGlass::border(Brightness::light).rgba(), qRgba(255, 255, 255, 179));
    EXPECT_EQ(AppGlass::border(Brightness::dark).rgba(), qRgba(255, 255, 255, 31));
    const QColor tint = QColor::fromRgba(0xFFE53935);
    EXPECT_EQ(AppGlass::tintFill(tint, Brightness::light).alpha(), 61);
    EXPECT_EQ(AppGlass::tintFill(tint, Brightness::dark).alpha(), 82);
    EXPECT_EQ(AppGlass::tintBorder(tint).alpha(), 133);

    const AppThemeData theme = AppTheme::lightTheme(std::nullopt, 1.0, 2.0);
    const RoundedShape tinted = AppGlass::tintedCardShape(theme, tint);
    EXPECT_EQ(tinted.radius, theme.card.shape.radius);
    EXPECT_EQ(tinted.side, (BorderSide{AppGlass::tintBorder(tint), 1.0}));
}

TEST(RadiusScaleTheme, LerpAndLookups) {
    const RadiusScaleTheme one{1.0};
    const RadiusScaleTheme half{0.5};
    EXPECT_DOUBLE_EQ(one.lerp(&half, 0.5).radiusScale, 0.75);
    EXPECT_DOUBLE_EQ(one.lerp(&half, 0.0).radiusScale, 1.0);
    EXPECT_DOUBLE_EQ(one.lerp(&half, 1.0).radiusScale, 0.5);
    EXPECT_DOUBLE_EQ(half.lerp(nullptr, 0.7).radiusScale, 0.5);

    AppThemeData without = AppTheme::lightTheme(std::nullopt, 1.0, 3.0);
    EXPECT_EQ(RadiusScaleTheme::of(without), 3.0);
    without.radiusScaleTheme.reset();
    EXPECT_EQ(RadiusScaleTheme::of(without), 1.0);
}

TEST(ScaledRadius, ScaleOneZeroAndOthers) {
    const BorderRadius elliptic{Radius::elliptical(10, 4), Radius::circular(6), Radius{}, Radius::circular(2)};
    EXPECT_EQ(scaleRadius(elliptic, 1.0), elliptic);
    EXPECT_EQ(scaleRadius(elliptic, 0.0), BorderRadius::zero());
    // Each corner turns circular from its horizontal radius.
    EXPECT_EQ(scaleRadius(elliptic, 2.0),
              (BorderRadius{Radius::circular(20), Radius::circular(12), Radius::circular(0), Radius::circular(4)}));
    EXPECT_EQ(scaleRadius(12.0, 1.5), 18.0);
}

TEST(ScaledRadius, FollowsTheThemeAWidgetIsShownUnder) {
    QWidget outer;
    QWidget inner(&outer);
    setCurrentTheme(AppTheme::lightTheme(std::nullopt, 1.0, 2.0));
    EXPECT_EQ(scaledRadius(&inner, 8.0), 16.0);
    EXPECT_EQ(scaledRadius(nullptr, BorderRadius::circular(8)), BorderRadius::circular(16));

    setWidgetTheme(&outer, AppTheme::darkTheme(std::nullopt, 1.0, 0.0));
    EXPECT_EQ(scaledRadius(&inner, BorderRadius::circular(8)), BorderRadius::zero());
    EXPECT_TRUE(themeOf(&inner)->isDark());

    // A theme built elsewhere, without the extension, scales by 1.
    AppThemeData foreign = AppTheme::lightTheme(std::nullopt, 1.0, 4.0);
    foreign.radiusScaleTheme.reset();
    setWidgetTheme(&outer, foreign);
    EXPECT_EQ(scaledRadius(&inner, 8.0), 8.0);

    clearWidgetTheme(&outer);
    EXPECT_EQ(scaledRadius(&inner, 8.0), 16.0);
    setCurrentTheme(AppTheme::lightTheme());
}

TEST(BorderRadius, PathShrinksRadiiThatDoNotFit) {
    const QPainterPath path = BorderRadius::circular(100).toPath(QRectF(0, 0, 40, 20));
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 40, 20));
    // Fully rounded ends: the corner point is outside, the middle of each end inside.
    EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(path.contains(QPointF(1, 10)));
    EXPECT_TRUE(BorderRadius::zero().toPath(QRectF(0, 0, 10, 10)).contains(QPointF(0.2, 0.2)));
    EXPECT_TRUE(BorderRadius::circular(4).toPath(QRectF()).isEmpty());
}

TEST(AppSpacing, FormPaddingCentresWideForms) {
    EXPECT_EQ(AppSpacing::formPadding(1100), EdgeInsets::all(16));
    EXPECT_EQ(AppSpacing::formPadding(800), EdgeInsets::all(16));
    EXPECT_EQ(AppSpacing::formPadding(1300), (EdgeInsets{100, 16, 100, 16}));
}

}  // namespace
