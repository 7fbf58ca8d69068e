#include "core/theme/color_scheme.h"

#include <gtest/gtest.h>

using namespace calvora;

namespace {

struct RoleCase {
    const char* name;
    QColor ColorScheme::*role;
    QRgb expected;
};

void expectRoles(const ColorScheme& scheme, std::initializer_list<RoleCase> cases) {
    for (const RoleCase& c : cases)
        EXPECT_EQ((scheme.*c.role).rgba(), c.expected)
            << c.name << ": got " << qPrintable((scheme.*c.role).name(QColor::HexArgb));
}

TEST(ColorSchemeFromSeed, BaselinePurpleLight) {
    const ColorScheme s = ColorScheme::fromSeed(QColor::fromRgba(0xFF6750A4), Brightness::light);
    EXPECT_EQ(s.brightness, Brightness::light);
    expectRoles(s, {
                       {"primary", &ColorScheme::primary, 0xFF65558F},
                       {"onPrimary", &ColorScheme::onPrimary, 0xFFFFFFFF},
                       {"primaryContainer", &ColorScheme::primaryContainer, 0xFFE9DDFF},
                       {"onPrimaryContainer", &ColorScheme::onPrimaryContainer, 0xFF201047},
                       {"secondaryContainer", &ColorScheme::secondaryContainer, 0xFFE8DEF8},
                       {"tertiary", &ColorScheme::tertiary, 0xFF7E5260},
                       {"error", &ColorScheme::error, 0xFFBA1A1A},
                       {"surface", &ColorScheme::surface, 0xFFFDF7FF},
                       {"onSurface", &ColorScheme::onSurface, 0xFF1D1B20},
                       {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest, 0xFFE6E0E9},
                       {"outline", &ColorScheme::outline, 0xFF7A757F},
                       {"outlineVariant", &ColorScheme::outlineVariant, 0xFFCAC4CF},
                       {"inversePrimary", &ColorScheme::inversePrimary, 0xFFCFBDFE},
                       {"surfaceTint", &ColorScheme::surfaceTint, 0xFF65558F},
                       {"shadow", &ColorScheme::shadow, 0xFF000000},
                   });
}

TEST(ColorSchemeFromSeed, BaselinePurpleDark) {
    const ColorScheme s = ColorScheme::fromSeed(QColor::fromRgba(0xFF6750A4), Brightness::dark);
    EXPECT_TRUE(s.isDark());
    expectRoles(s, {
                       {"primary", &ColorScheme::primary, 0xFFCFBDFE},
                       {"primaryContainer", &ColorScheme::primaryContainer, 0xFF4D3D75},
                       {"onPrimaryContainer", &ColorScheme::onPrimaryContainer, 0xFFE9DDFF},
                       {"error", &ColorScheme::error, 0xFFFFB4AB},
                       {"surface", &ColorScheme::surface, 0xFF141218},
                       {"onSurface", &ColorScheme::onSurface, 0xFFE6E0E9},
                       {"inversePrimary", &ColorScheme::inversePrimary, 0xFF65558F},
                   });
}

TEST(ColorSchemeFromSeed, PureBlue) {
    const ColorScheme light = ColorScheme::fromSeed(QColor::fromRgba(0xFF0000FF), Brightness::light);
    expectRoles(light, {
                           {"primary", &ColorScheme::primary, 0xFF555992},
                           {"primaryContainer", &ColorScheme::primaryContainer, 0xFFE0E0FF},
                           {"surface", &ColorScheme::surface, 0xFFFBF8FF},
                       });
    const ColorScheme dark = ColorScheme::fromSeed(QColor::fromRgba(0xFF0000FF), Brightness::dark);
    expectRoles(dark, {{"primary", &ColorScheme::primary, 0xFFBEC2FF}});
}

TEST(ColorSchemeFromSeed, SeedOpacityDoesNotChangeTheScheme) {
    EXPECT_EQ(ColorScheme::fromSeed(QColor::fromRgba(0x806750A4), Brightness::light),
              ColorScheme::fromSeed(QColor::fromRgba(0xFF6750A4), Brightness::light));
}

TEST(BuiltInScheme, NamedRolesAndKitFallbacks) {
    const ColorScheme light = builtInScheme(Brightness::light);
    expectRoles(light, {
                           {"primary", &ColorScheme::primary, 0xFF586F7D},
                           {"primaryContainer", &ColorScheme::primaryContainer, 0xFF7A919D},
                           {"secondary", &ColorScheme::secondary, 0xFF8D99A6},
                           {"error", &ColorScheme::error, 0xFFE53935},
                           {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh, 0xFFE5EAEC},
                           {"onSurfaceVariant", &ColorScheme::onSurfaceVariant, 0xFF757575},
                           {"outlineVariant", &ColorScheme::outlineVariant, 0xFFCCD4D8},
                           {"onBackground", &ColorScheme::onBackground, 0xFF000000},
                           // Not named by the program: the kit's fall-backs.
                           {"tertiary", &ColorScheme::tertiary, 0xFF8D99A6},
                           {"errorContainer", &ColorScheme::errorContainer, 0xFFE53935},
                           {"inverseSurface", &ColorScheme::inverseSurface, 0xFF212121},
                           {"surfaceTint", &ColorScheme::surfaceTint, 0xFF586F7D},
                       });
    const ColorScheme dark = builtInScheme(Brightness::dark);
    expectRoles(dark, {
                          {"primary", &ColorScheme::primary, 0xFFA6BDC8},
                          {"onPrimary", &ColorScheme::onPrimary, 0xFF212121},
                          {"surface", &ColorScheme::surface, 0xFF1F282D},
                          {"surfaceBright", &ColorScheme::surfaceBright, 0xFF334148},
                          {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest, 0xFF0E1316},
                          {"outline", &ColorScheme::outline, 0xFF67767E},
                          {"background", &ColorScheme::background, 0xFF121212},
                          {"onInverseSurface", &ColorScheme::onInverseSurface, 0xFF1F282D},
                      });
}

TEST(SchemeChoice, NoneAndTheOpaqueBrandColourSelectTheBuiltInScheme) {
    EXPECT_TRUE(selectsBuiltInScheme(std::nullopt));
    EXPECT_TRUE(selectsBuiltInScheme(QColor::fromRgba(0xFF586F7D)));
    EXPECT_TRUE(selectsBuiltInScheme(QColor()));
    // The brand colour at another opacity is a custom seed.
    EXPECT_FALSE(selectsBuiltInScheme(QColor::fromRgba(0x80586F7D)));
    EXPECT_FALSE(selectsBuiltInScheme(QColor::fromRgba(0xFF586F7E)));

    EXPECT_EQ(schemeFor(QColor::fromRgba(0xFF586F7D), Brightness::dark), builtInScheme(Brightness::dark));
    const ColorScheme custom = schemeFor(QColor::fromRgba(0x80586F7D), Brightness::light);
    EXPECT_NE(custom, builtInScheme(Brightness::light));
    EXPECT_EQ(custom, ColorScheme::fromSeed(QColor::fromRgba(0xFF586F7D), Brightness::light));
}

TEST(WithOpacity, RoundsAlphaLikeTheKit) {
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    EXPECT_EQ(withOpacity(white, 0.7).alpha(), 179);   // 178.5
    EXPECT_EQ(withOpacity(white, 0.93).alpha(), 237);  // 237.15
    EXPECT_EQ(withOpacity(white, 0.1).alpha(), 26);    // 25.5
    EXPECT_EQ(withOpacity(white, 0.0).alpha(), 0);
    EXPECT_EQ(withOpacity(white, 1.5).alpha(), 255);
    EXPECT_EQ(withOpacity(QColor::fromRgba(0x10123456), 0.5).rgba(), 0x80123456u);
}

}  // namespace
