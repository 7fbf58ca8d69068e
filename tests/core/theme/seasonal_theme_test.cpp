#include "core/theme/seasonal_drifter.h"

#include "core/state/consumer.h"
#include "core/theme/seasonal_theme.h"
#include "core/theme/theme_state.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace calvora;

namespace {

QDateTime localDate(int year, int month, int day, int hour = 12) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

TEST(Seasons, TableInOrder) {
    const QList<Season>& table = seasons();
    ASSERT_EQ(table.size(), 5);
    EXPECT_EQ(table[0].id, "valentines");
    EXPECT_EQ(table[2].id, "halloween");
    EXPECT_TRUE(table[2].forceDark);
    EXPECT_EQ(table[2].color.rgba(), 0xFFE8641Bu);
    EXPECT_EQ(table[4].id, "holidays");
    EXPECT_EQ(table[4].icon, SeasonIcon::acUnit);
    for (const Season& s : table) {
        if (s.id != "halloween") {
            EXPECT_FALSE(s.forceDark) << qPrintable(s.id);
        }
    }
}

TEST(CurrentSeason, DatesAndBoundaries) {
    const struct {
        int month, day;
        const char* season;  // nullptr: none
    } cases[] = {
        {2, 6, nullptr},      {2, 7, "valentines"},     {2, 14, "valentines"},    {2, 15, nullptr},
        {6, 30, nullptr},     {7, 1, "july4"},          {7, 4, "july4"},          {7, 5, nullptr},
        {10, 14, nullptr},    {10, 15, "halloween"},    {10, 31, "halloween"},    {11, 1, nullptr},
        {11, 14, nullptr},    {11, 15, "thanksgiving"}, {11, 30, "thanksgiving"}, {12, 1, "holidays"},
        {12, 31, "holidays"}, {1, 1, nullptr},          {3, 15, nullptr},
    };
    for (const auto& c : cases) {
        for (int year : {2023, 2024}) {
            const auto season = currentSeason(localDate(year, c.month, c.day));
            if (c.season) {
                ASSERT_TRUE(season.has_value()) << c.month << "/" << c.day;
                EXPECT_EQ(season->id, c.season) << c.month << "/" << c.day;
            } else {
                EXPECT_FALSE(season.has_value()) << c.month << "/" << c.day;
            }
        }
    }
    // The first and last instants of a season's days count, in local time.
    EXPECT_EQ(currentSeason(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)))->id, "holidays");
    EXPECT_FALSE(currentSeason(QDateTime(QDate(2025, 1, 1), QTime(0, 0))).has_value());
    EXPECT_FALSE(currentSeason(QDateTime()).has_value());
}

TEST(CurrentSeason, UsesTheLocalDateOfAnInstant) {
    const QDateTime local = localDate(2024, 10, 31, 12);
    EXPECT_EQ(currentSeason(local.toUTC())->id, "halloween");
}

TEST(SeasonOffer, DueOnlyForAccountsAtLeastADayOld) {
    const QDateTime now = QDateTime(QDate(2024, 10, 20), QTime(10, 0));
    EXPECT_FALSE(seasonOfferIsDue(now.addSecs(-23 * 3600), now));
    EXPECT_FALSE(seasonOfferIsDue(now.addSecs(-24 * 3600 + 1), now));
    EXPECT_TRUE(seasonOfferIsDue(now.addSecs(-24 * 3600), now));
    EXPECT_TRUE(seasonOfferIsDue(now.addDays(-400), now));
    EXPECT_FALSE(seasonOfferIsDue(now.addSecs(3600), now));
    EXPECT_TRUE(seasonOfferIsDue(std::nullopt, now));
}

TEST(EffectiveThemeInputs, SeasonOverridesOnlyWhileItLastsAndWhenSwitchedOn) {
    const ThemeState user = ThemeState{}.copyWith(ThemeState::Changes()
                                                      .setMode(AppThemeMode::light)
                                                      .setSeedColor(QColor::fromRgba(0xFF2E6B8A))
                                                      .setSeasonal(true));

    const EffectiveThemeInputs halloween = effectiveThemeInputs(user, localDate(2024, 10, 20));
    EXPECT_EQ(halloween.themeMode, ThemeMode::dark);
    EXPECT_EQ(halloween.seedColor->rgba(), 0xFFE8641Bu);
    ASSERT_TRUE(halloween.season.has_value());
    EXPECT_EQ(halloween.season->id, "halloween");

    const EffectiveThemeInputs after = effectiveThemeInputs(user, localDate(2024, 11, 1));
    EXPECT_EQ(after.themeMode, ThemeMode::light);
    EXPECT_EQ(after.seedColor->rgba(), 0xFF2E6B8Au);
    EXPECT_FALSE(after.season.has_value());

    // A season that does not force dark keeps the user's mode but takes its colour.
    const EffectiveThemeInputs july = effectiveThemeInputs(user, localDate(2024, 7, 2));
    EXPECT_EQ(july.themeMode, ThemeMode::light);
    EXPECT_EQ(july.seedColor->rgba(), 0xFF1A3C8Cu);

    const ThemeState off = user.copyWith(ThemeState::Changes().setSeasonal(false));
    const EffectiveThemeInputs plain = effectiveThemeInputs(off, localDate(2024, 10, 20));
    EXPECT_EQ(plain.themeMode, ThemeMode::light);
    EXPECT_EQ(plain.seedColor->rgba(), 0xFF2E6B8Au);
    EXPECT_FALSE(plain.season.has_value());
}

TEST(DrifterFrame, CrossingPathAndFade) {
    const QSizeF window(1000, 600);
    const DrifterFrame start = drifterFrame(0.0, window);
    EXPECT_TRUE(start.visible);
    EXPECT_DOUBLE_EQ(start.topLeft.x(), -40.0);
    EXPECT_DOUBLE_EQ(start.topLeft.y(), 210.0);
    EXPECT_DOUBLE_EQ(start.opacity, 0.0);

    const DrifterFrame middle = drifterFrame(0.115, window);
    EXPECT_NEAR(middle.topLeft.x(), 500.0, 1e-9);
    EXPECT_NEAR(middle.topLeft.y(), 210.0, 1e-9);  // sin(3π) = 0
    EXPECT_NEAR(middle.opacity, 0.85, 1e-12);

    const DrifterFrame end = drifterFrame(0.23, window);
    EXPECT_TRUE(end.visible);
    EXPECT_NEAR(end.topLeft.x(), 1040.0, 1e-9);
    EXPECT_NEAR(end.opacity, 0.0, 1e-12);

    // At t = 1/12 the first of the three waves crests: 14 · sin(π/2) below the line.
    const DrifterFrame wave = drifterFrame(0.23 / 12.0, window);
    EXPECT_NEAR(wave.topLeft.y(), 210.0 + 14.0, 1e-9);

    EXPECT_FALSE(drifterFrame(0.2301, window).visible);
    EXPECT_FALSE(drifterFrame(0.9, window).visible);
}

TEST(Ghost, OutlineFillsItsBoxWithAWavyHem) {
    const QSizeF size(40, 46);
    const QPainterPath outline = ghostOutline(size);
    const QRectF bounds = outline.boundingRect();
    EXPECT_NEAR(bounds.left(), 0, 1e-9);
    EXPECT_NEAR(bounds.right(), 40, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 46, 1e-9);
    EXPECT_NEAR(bounds.top(), 0.45 * 46 - 20, 1e-6);
    EXPECT_TRUE(outline.contains(QPointF(20, 5)));
    // Between its points the hem curves up towards 0.82 h.
    EXPECT_FALSE(outline.contains(QPointF(20, 45)));
    EXPECT_TRUE(outline.contains(QPointF(20, 38)));

    QImage image(40, 46, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintGhost(painter, QRectF(0, 0, 40, 46));
    }
    EXPECT_EQ(image.pixelColor(20, 25).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(int(0.36 * 40), int(0.4 * 46)).rgb(), qRgb(0x2B, 0x2B, 0x2B));
}

TEST(SeasonIcons, EachIconPaintsInItsColour) {
    for (const Season& season : seasons()) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paintSeasonFigure(painter, season, QRectF(0, 0, 32, 32));
        }
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                painted += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_GT(painted, 40) << qPrintable(season.id);
        if (season.id != "halloween") {
            EXPECT_EQ(drifterFigureSize(season), QSizeF(32, 32));
        } else {
            EXPECT_EQ(drifterFigureSize(season), QSizeF(40, 46));
        }
    }
}

TEST(SeasonalDrifter, CoversItsParentTakesNoInputAndRunsAOneMinuteLoop) {
    QWidget window;
    window.resize(800, 500);
    auto* drifter = new SeasonalDrifter(*currentSeason(localDate(2024, 2, 10)), &window);
    window.show();
    EXPECT_EQ(drifter->geometry(), window.rect());
    EXPECT_TRUE(drifter->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(drifter->isRunning());

    window.resize(900, 600);
    EXPECT_EQ(drifter->geometry(), QRect(0, 0, 900, 600));
    // Content added later stays underneath the decoration.
    auto* later = new QWidget(&window);
    later->show();
    EXPECT_EQ(window.children().last(), drifter);

    drifter->setValue(0.115);
    const QRectF figure = drifter->figureRect();
    EXPECT_NEAR(figure.left(), (900 + 80) * 0.5 - 40, 0.5);
    EXPECT_EQ(figure.size(), QSizeF(32, 32));
    drifter->setValue(0.5);
    EXPECT_TRUE(drifter->figureRect().isEmpty());
}

// The choice is the container's: a drifter in a program with animations off stays empty,
// one in another program beside it drifts.
TEST(SeasonalDrifter, StaysEmptyWhenThePlatformTurnsAnimationsOff) {
    ProviderContainer reduced({.overrides = {platformAnimationsDisabledProvider.overrideWithValue(true)}});
    ProviderContainer animated;
    QWidget still;
    attachContainer(&still, reduced);
    QWidget moving;
    attachContainer(&moving, animated);
    for (QWidget* window : {&still, &moving})
        window->resize(400, 300);
    auto* idle = new SeasonalDrifter(seasons()[2], &still);
    auto* drifting = new SeasonalDrifter(seasons()[2], &moving);
    still.show();
    moving.show();
    EXPECT_FALSE(idle->isRunning());
    EXPECT_TRUE(drifting->isRunning());
    idle->setValue(0.115);
    drifting->setValue(0.115);
    EXPECT_TRUE(idle->figureRect().isEmpty());
    EXPECT_FALSE(drifting->figureRect().isEmpty());
}

}  // namespace
