#include "core/theme/theme_state.h"

#include <gtest/gtest.h>

using namespace calvora;

namespace {

TEST(AppThemeMode, IndexTextAndKitMode) {
    const struct {
        AppThemeMode mode;
        int index;
        const char* text;
        ThemeMode kit;
    } cases[] = {
        {AppThemeMode::system, 0, "AppThemeMode.system", ThemeMode::system},
        {AppThemeMode::light, 1, "AppThemeMode.light", ThemeMode::light},
        {AppThemeMode::dark, 2, "AppThemeMode.dark", ThemeMode::dark},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(appThemeModeIndex(c.mode), c.index);
        EXPECT_EQ(appThemeModeFromIndex(c.index), c.mode);
        EXPECT_EQ(toString(c.mode), c.text);
        EXPECT_EQ(toThemeMode(c.mode), c.kit);
    }
    EXPECT_FALSE(appThemeModeFromIndex(3).has_value());
    EXPECT_FALSE(appThemeModeFromIndex(7).has_value());
    EXPECT_FALSE(appThemeModeFromIndex(-1).has_value());
}

TEST(ThemeState, DefaultsAndCopyWith) {
    const ThemeState initial;
    EXPECT_EQ(initial.mode, AppThemeMode::system);
    EXPECT_EQ(initial.themeMode, ThemeMode::system);
    EXPECT_FALSE(initial.seedColor.has_value());
    EXPECT_EQ(initial.fontScale, 1.0);
    EXPECT_FALSE(initial.seasonal);

    const ThemeState dark = initial.copyWith(ThemeState::Changes().setMode(AppThemeMode::dark));
    EXPECT_EQ(dark.themeMode, ThemeMode::dark);
    EXPECT_EQ(initial.mode, AppThemeMode::system);

    const ThemeState coloured = dark.copyWith(
        ThemeState::Changes().setSeedColor(QColor::fromRgba(0xFF8B6F47)).setFontScale(1.15).setRadiusScale(0.0));
    EXPECT_EQ(coloured.mode, AppThemeMode::dark);
    EXPECT_EQ(coloured.seedColor->rgba(), 0xFF8B6F47u);
    EXPECT_EQ(coloured.fontScale, 1.15);
    EXPECT_EQ(coloured.radiusScale, 0.0);
    EXPECT_EQ(coloured.paddingScale, 1.0);

    // Clearing wins over a colour given in the same call.
    const ThemeState cleared =
        coloured.copyWith(ThemeState::Changes().setSeedColor(QColor::fromRgba(0xFF4A7C59)).setClearSeedColor(true));
    EXPECT_FALSE(cleared.seedColor.has_value());
    EXPECT_EQ(cleared.fontScale, 1.15);
}

TEST(ThemeState, EqualityComparesSeedColoursByArgb) {
    const ThemeState a = ThemeState{}.copyWith(ThemeState::Changes().setSeedColor(QColor::fromRgba(0xFF4A7C59)));
    const ThemeState b = ThemeState{}.copyWith(
        ThemeState::Changes().setSeedColor(QColor::fromRgbF(0x4A / 255.0, 0x7C / 255.0, 0x59 / 255.0)));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, ThemeState{});
    EXPECT_NE(a, a.copyWith(ThemeState::Changes().setSeedColor(QColor::fromRgba(0x804A7C59))));
    EXPECT_TRUE(sameSeedColor(std::nullopt, std::nullopt));
    EXPECT_FALSE(sameSeedColor(QColor::fromRgba(0xFF000000), std::nullopt));
}

}  // namespace
