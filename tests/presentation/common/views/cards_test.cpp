#include "core/theme/theme_scope.h"
#include "core/utils/readable_color.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/section_cards.h"
#include "presentation/common/views/tabbed_section_card.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace calvora {
namespace {

QColor cardArgb(QRgb v) {
    return QColor::fromRgba(v);
}

TEST(SectionCard, TitleRowAndReadableColours) {
    SectionCard plain(new QLabel(QStringLiteral("body")));
    EXPECT_FALSE(plain.hasTitleRow());
    EXPECT_FALSE(plain.effectiveTitleColor().has_value());
    EXPECT_FALSE(plain.currentDecoration().leftStripe.isValid());

    SectionCard titled(new QLabel(QStringLiteral("body")));
    titled.setTitle(QStringLiteral("Billing"));
    EXPECT_TRUE(titled.hasTitleRow());
    EXPECT_FALSE(titled.effectiveTitleColor().has_value());  // the style's own colour

    // A pale yellow tint: the amber title is darkened until it reads at 4.5.
    const QColor tint = cardArgb(0xFFFFF8E1);
    titled.setBackgroundColor(tint);
    titled.setTitleColor(cardArgb(0xFFFFC107));
    ASSERT_TRUE(titled.effectiveTitleColor().has_value());
    EXPECT_GE(contrastRatio(*titled.effectiveTitleColor(), tint), 4.5);
    EXPECT_EQ(titled.currentDecoration().fill, tint);

    titled.setAccentColor(cardArgb(0xFFFFC107));
    const auto look = titled.currentDecoration();
    EXPECT_EQ(look.leftStripeWidth, 4);
    EXPECT_GE(contrastRatio(look.leftStripe, tint), 3.0);

    SectionCard accentOnly(new QLabel);
    accentOnly.setAccentColor(cardArgb(0xFF4CAF50));
    EXPECT_EQ(accentOnly.currentDecoration().leftStripe, cardArgb(0xFF4CAF50));
    EXPECT_EQ(*accentOnly.effectiveTitleColor(), cardArgb(0xFF4CAF50));
}

TEST(PriceRow, EmptyValueAndTotalColours) {
    PriceRow onlyLabel(QStringLiteral("Discount"), QString());
    EXPECT_EQ(onlyLabel.valueView(), nullptr);

    PriceRowOptions total;
    total.isTotal = true;
    PriceRow grand(QStringLiteral("Total"), QStringLiteral("$1,200.00"), total);
    EXPECT_EQ(grand.valueView()->palette().color(QPalette::WindowText), AppTheme::lightTheme().colorScheme.primary);
    EXPECT_EQ(grand.valueView()->font().weight(), QFont::Bold);
    EXPECT_EQ(grand.labelView()->font().weight(), QFont::DemiBold);

    total.valueColor = cardArgb(0xFFE53935);
    PriceRow overdue(QStringLiteral("Due"), QStringLiteral("$80.00"), total);
    EXPECT_EQ(overdue.valueView()->palette().color(QPalette::WindowText), cardArgb(0xFFE53935));
}

TEST(SectionHeaders, DividerTitleIsHeldToFourFifthsAndSubsectionLayout) {
    DividerSectionHeader longTitle(QString(200, QChar('W')));
    EXPECT_DOUBLE_EQ(longTitle.titleWidthFor(500), 400);
    DividerSectionHeader shortTitle(QStringLiteral("Pay"));
    EXPECT_LT(shortTitle.titleWidthFor(500), 400);

    SubsectionHeader header(QStringLiteral("Alerts"), displayIcon(DisplayIcon::badge));
    EXPECT_EQ(header.scopeChip(), nullptr);
    header.resize(400, 30);
    header.show();
    EXPECT_LT(header.titleLabel()->width(), 200);  // nothing fills the rest
    header.setScopeChip(new QLabel(QStringLiteral("chip")));
    QTest::qWait(1);
    header.resize(401, 30);
    EXPECT_GT(header.titleLabel()->width(), 200);
}

QList<TabbedSectionTab> fourTabs() {
    QList<TabbedSectionTab> tabs;
    for (int i = 0; i < 4; ++i)
        tabs.append({QStringLiteral("Tab %1").arg(i), displayIcon(DisplayIcon::badge),
                     new QLabel(QStringLiteral("content %1").arg(i)), nullptr, i == 2 ? 3 : 0});
    return tabs;
}

TEST(TabbedSectionCard, ShrinkingTabsKeepTheSelectionInRangeAndBadges) {
    TabbedSectionCard card(fourTabs());
    EXPECT_EQ(card.currentIndex(), 0);
    EXPECT_EQ(card.control()->badgeText(0), QString());
    EXPECT_EQ(card.control()->badgeText(2), QStringLiteral("3"));
    card.setCurrentIndex(3);
    QList<TabbedSectionTab> two = fourTabs().mid(0, 2);
    card.setTabs(two);
    EXPECT_EQ(card.currentIndex(), 1);
    EXPECT_EQ(card.count(), 2);
    EXPECT_EQ(card.control()->selected(), 1);
    EXPECT_EQ(card.currentContent(), two[1].content);

    card.control()->segment(0)->click();
    EXPECT_EQ(card.currentIndex(), 0);
    EXPECT_EQ(card.control()->segment(0)->toolTip(), QStringLiteral("Tab 0"));
}

TEST(TabbedSectionCard, TitleInTheCardBelow600AndInTheHeaderBarFrom600) {
    for (auto [width, narrow] : {std::pair{599, true}, std::pair{600, false}}) {
        QWidget window;
        window.resize(width, 500);
        auto* card = new TabbedSectionCard(fourTabs(), &window);
        card->setCurrentIndex(1);
        window.show();
        EXPECT_EQ(card->isNarrow(), narrow) << width;
        if (narrow) {
            EXPECT_TRUE(card->card()->hasTitleRow());
            EXPECT_EQ(card->card()->titleLabel()->text(), QStringLiteral("Tab 1"));
            EXPECT_EQ(card->headerLabel(), nullptr);
        } else {
            EXPECT_FALSE(card->card()->hasTitleRow());
            ASSERT_NE(card->headerLabel(), nullptr);
            EXPECT_EQ(card->headerLabel()->text(), QStringLiteral("Tab 1"));
        }
    }
}

}  // namespace
}  // namespace calvora
