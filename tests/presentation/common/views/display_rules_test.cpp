#include "core/theme/app_theme.h"
#include "core/utils/readable_color.h"
#include "l10n/app_localizations.h"
#include "presentation/common/views/status_badge.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/common/views/warm_status_color.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

QColor argb(QRgb v) {
    return QColor::fromRgba(v);
}

TEST(ReadableWarmColor, DarkensWarmColoursOnLightThemeOnly) {
    struct Case {
        QRgb in;
        Brightness brightness;
        QRgb out;
    };
    const Case cases[] = {
        {0xFFFFC107, Brightness::light, 0xFFFF8F00}, {0xFFFFCA28, Brightness::light, 0xFFFF8F00},
        {0xFFFFB300, Brightness::light, 0xFFFF8F00}, {0xFFFFA726, Brightness::light, 0xFFEF6C00},
        {0xFFFF9800, Brightness::light, 0xFFEF6C00}, {0xFFFB8C00, Brightness::light, 0xFFEF6C00},
        {0xFFFFC107, Brightness::dark, 0xFFFFC107},  {0xFF4CAF50, Brightness::light, 0xFF4CAF50},
        {0xFF4CAF50, Brightness::dark, 0xFF4CAF50},  {0x80FFC107, Brightness::light, 0x80FFC107},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableWarmColor(argb(c.in), c.brightness).rgba(), c.out) << std::hex << c.in;
}

TEST(AccentOn, RaisesLightnessAndCapsSaturationInDarkTheme) {
    const QColor deep = argb(0xFF0D47A1);
    EXPECT_EQ(accentOn(deep, Brightness::light), deep);
    const QColor lifted = accentOn(deep, Brightness::dark);
    EXPECT_GE(lifted.lightnessF(), 0.619);
    EXPECT_LE(lifted.hslSaturationF(), 0.601);
    const QColor pale = argb(0xFFE0E0E0);
    EXPECT_NEAR(accentOn(pale, Brightness::dark).lightnessF(), pale.lightnessF(), 0.01);
}

TEST(BadgeRules, DimensionsAndTextForms) {
    EXPECT_EQ(badgeDimensions(BadgeSize::small).fontSize, 10);
    EXPECT_EQ(badgeDimensions(BadgeSize::small).gap, 3);
    EXPECT_EQ(badgeDimensions(BadgeSize::medium).horizontalPadding, 6);
    EXPECT_EQ(badgeDimensions(BadgeSize::large).iconSize, 14);
    EXPECT_EQ(toString(BadgeSize::small), QStringLiteral("BadgeSize.small"));
    EXPECT_EQ(toString(BadgeVariant::neutral), QStringLiteral("BadgeVariant.neutral"));
}

TEST(BadgeRules, TintOverridesVariantAndTonalColoursFollowTheme) {
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();
    const QColor tint = argb(0xFF4CAF50);
    StatusBadgeSpec errorTinted("x", BadgeVariant::error);
    errorTinted.tint = tint;
    StatusBadgeSpec successTinted("x", BadgeVariant::success);
    successTinted.tint = tint;
    EXPECT_EQ(resolveBadgeColors(errorTinted, light).background, resolveBadgeColors(successTinted, light).background);

    const BadgeColors lightPair = tonalBadgeColors(tint, light);
    EXPECT_EQ(lightPair.background, withOpacity(tint, 0.12));
    EXPECT_NEAR(lightPair.foreground.lightnessF(), 0.35, 0.01);
    const QColor darkBlue = argb(0xFF0D2A4A);  // lightness below 0.35 stays as it is
    EXPECT_EQ(tonalBadgeColors(darkBlue, light).foreground, darkBlue);

    const BadgeColors darkPair = tonalBadgeColors(tint, dark);
    EXPECT_EQ(darkPair.background, withOpacity(tint, 0.2));
    EXPECT_EQ(darkPair.foreground, accentOn(tint, Brightness::dark));
}

TEST(BadgeRules, VariantPairsAndReadability) {
    const AppThemeData light = AppTheme::lightTheme();
    EXPECT_EQ(variantBadgeColors(BadgeVariant::warning, light), (BadgeColors{argb(0xFFFFECB3), argb(0xFFFFA000)}));
    // The amber text is darkened until it reads at 4.5 on its pale background.
    const ResolvedBadgeColors warning = resolveBadgeColors(StatusBadgeSpec("Late", BadgeVariant::warning), light);
    EXPECT_NE(warning.content, argb(0xFFFFA000));
    EXPECT_GE(contrastRatio(warning.content, argb(0xFFFFECB3)), 4.5);

    // With both colours set only the readability step changes the text colour.
    StatusBadgeSpec custom("x");
    custom.backgroundColor = argb(0xFF000000);
    custom.textColor = argb(0xFFFFFFFF);
    const ResolvedBadgeColors fixed = resolveBadgeColors(custom, light);
    EXPECT_EQ(fixed.background, argb(0xFF000000));
    EXPECT_EQ(fixed.content, argb(0xFFFFFFFF));

    const AppThemeData dark = AppTheme::darkTheme();
    EXPECT_EQ(variantBadgeColors(BadgeVariant::neutral, dark).background,
              SchemeRoles::highestSurface(dark.colorScheme));
    EXPECT_EQ(variantBadgeColors(BadgeVariant::success, dark), tonalBadgeColors(argb(0xFF4CAF50), dark));
}

TEST(BadgeRules, PieceStatusPreset) {
    const AppLocalizations texts(Locale(QStringLiteral("en"), QStringLiteral("US")));
    const StatusBadgeSpec available = StatusBadge::pieceStatus(texts, QStringLiteral("available"));
    EXPECT_EQ(available.label, texts.available());
    EXPECT_EQ(*available.backgroundColor, argb(0xFF4CAF50));
    EXPECT_EQ(*available.textColor, foreground(argb(0xFF4CAF50)));
    EXPECT_FALSE(available.borderColor.has_value());
    EXPECT_EQ(available.size, BadgeSize::small);
    EXPECT_EQ(available.variant, BadgeVariant::neutral);

    const StatusBadgeSpec unknown = StatusBadge::pieceStatus(texts, QStringLiteral("on_hold"), true);
    EXPECT_EQ(unknown.label, QStringLiteral("on_hold"));
    EXPECT_EQ(*unknown.borderColor, argb(0xFF757575));
    EXPECT_EQ(unknown.backgroundColor->alpha(), 10);

    const StatusBadgeSpec sold = StatusBadge::pieceStatus(texts, QStringLiteral("sold"), false, true);
    EXPECT_EQ(sold.label, texts.sold().toUpper());
    EXPECT_FALSE(sold.uppercase);

    const StatusBadgeSpec active = StatusBadge::active();
    EXPECT_EQ(badgeText(active), QStringLiteral("ACTIVE"));
    EXPECT_EQ(active.variant, BadgeVariant::success);
}

TEST(BadgeRules, OnlineRequestSources) {
    for (const char* online : {"quote_widget", "widget_chat", "portal_quote_request", "visualizer_widget"})
        EXPECT_TRUE(ProjectSourceBadge::isOnlineRequest(QString::fromLatin1(online))) << online;
    for (const char* other : {"", "manual", "Quote_Widget", "phone"})
        EXPECT_FALSE(ProjectSourceBadge::isOnlineRequest(QString::fromLatin1(other))) << other;
    EXPECT_FALSE(ProjectSourceBadge::isOnlineRequest(std::nullopt));

    const AppLocalizations texts(Locale(QStringLiteral("en"), QStringLiteral("US")));
    ProjectSourceBadge portal(texts, QStringLiteral("portal_quote_request"));
    ASSERT_NE(portal.chip(), nullptr);
    EXPECT_EQ(portal.chip()->label(), texts.clientPortal());
    EXPECT_EQ(portal.chip()->effectiveColor(), argb(0xFF2196F3));
    ProjectSourceBadge none(texts, QStringLiteral("referral"));
    EXPECT_EQ(none.chip(), nullptr);
}

TEST(ChipRules, InfoChipColourDefaultsToMutedText) {
    InfoChip chip(QStringLiteral("Route 4"));
    EXPECT_EQ(chip.effectiveColor(), SchemeRoles::mutedText(AppTheme::lightTheme().colorScheme));
    InfoChip compact(QStringLiteral("Route 4"), {}, argb(0xFF2196F3), true);
    EXPECT_LT(compact.sizeHint().height(), chip.sizeHint().height());
}

}  // namespace
}  // namespace calvora
