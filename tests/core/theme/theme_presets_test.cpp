#include "core/theme/theme_presets.h"

#include <gtest/gtest.h>

using namespace calvora;

namespace {

TEST(ThemePresets, SixPresetsInOrder) {
    const QList<ThemePreset>& presets = themePresets();
    ASSERT_EQ(presets.size(), 6);
    const struct {
        const char* id;
        const char* labelKey;
        QRgb color;
    } expected[] = {
        {"default", "presetDefault", 0xFF586F7D},
        {"warm_earth", "presetWarmEarth", 0xFF8B6F47},
        {"forest_green", "presetForestGreen", 0xFF4A7C59},
        {"ocean", "presetOcean", 0xFF2E6B8A},
        {"sunset", "presetSunset", 0xFFC4563A},
        {"slate", "presetSlate", 0xFF64748B},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(presets[i].id, expected[i].id);
        EXPECT_EQ(presets[i].labelKey, expected[i].labelKey);
        EXPECT_EQ(presets[i].color.rgba(), expected[i].color);
    }
}

TEST(ThemePresets, FoundByExactArgb) {
    EXPECT_EQ(presetForColor(QColor::fromRgba(0xFF2E6B8A))->id, "ocean");
    EXPECT_EQ(presetForColor(QColor::fromRgba(0xFF586F7D))->id, "default");
    EXPECT_FALSE(presetForColor(QColor::fromRgba(0x802E6B8A)).has_value());
    EXPECT_FALSE(presetForColor(QColor::fromRgba(0xFF2E6B8B)).has_value());
    EXPECT_FALSE(presetForColor(std::nullopt).has_value());
}

TEST(HexToColor, AcceptsSixHexDigitsWithOrWithoutHashes) {
    const std::pair<const char*, QRgb> valid[] = {
        {"#4A7C59", 0xFF4A7C59},   {"#4a7c59", 0xFF4A7C59}, {"4A7C59", 0xFF4A7C59},
        {"##4A#7C59", 0xFF4A7C59}, {"#000000", 0xFF000000}, {"#FFFFFF", 0xFFFFFFFF},
    };
    for (const auto& [text, argb] : valid) {
        const auto color = hexToColor(QString::fromLatin1(text));
        ASSERT_TRUE(color.has_value()) << text;
        EXPECT_EQ(color->rgba(), argb) << text;
        EXPECT_EQ(color->alpha(), 255) << text;
    }
}

TEST(HexToColor, RejectsEverythingElse) {
    for (const char* text : {"", "#", "#FFF", "#FF4A7C59", "4A7C5", "#4A7C5G", "#4A 7C5", "-4A7C5", "+4A7C5", "0x4A7C",
                             " 4A7C59", "#ÄA7C59"}) {
        EXPECT_FALSE(hexToColor(QString::fromUtf8(text)).has_value()) << text;
    }
    EXPECT_FALSE(hexToColor(std::nullopt).has_value());
}

TEST(ColorToHex, UpperCaseRrggbbWithoutOpacity) {
    EXPECT_EQ(colorToHex(QColor::fromRgba(0xFF4A7C59)), "#4A7C59");
    EXPECT_EQ(colorToHex(QColor::fromRgba(0x804A7C59)), "#4A7C59");
    EXPECT_EQ(colorToHex(QColor::fromRgba(0xFF00ABCD)), "#00ABCD");
    EXPECT_EQ(colorToHex(QColor::fromRgba(0xFF000000)), "#000000");
    EXPECT_EQ(colorToHex(QColor::fromHsv(0, 0, 255)), "#FFFFFF");
    // Text and colour round-trip for every preset.
    for (const ThemePreset& preset : themePresets())
        EXPECT_EQ(hexToColor(colorToHex(preset.color))->rgba(), preset.color.rgba());
}

}  // namespace
