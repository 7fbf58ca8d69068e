#include <gtest/gtest.h>

#include <QDateTime>

#include "core/theme/app_theme.h"
#include "presentation/common/scaffold/scaffold_rules.h"
#include "presentation/common/scaffold/time_clock_nav.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

TEST(ScaffoldRules, BottomBarRoutesFollowTheUserAndPermissions) {
    struct Case {
        const char* name;
        bool fabricator, calendar, clients, shop, jobs, messages, timeClock;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"shop, everything",
         true,
         true,
         true,
         true,
         true,
         true,
         true,
         {"/dashboard", "/projects", "/clients", "/calendar", "/time-clock"}},
        {"shop, no clients",
         true,
         true,
         false,
         true,
         true,
         true,
         true,
         {"/dashboard", "/projects", "/calendar", "/messages", "/time-clock"}},
        {"shop, jobs off", true, true, true, true, false, true, false, {"/dashboard", "/", "/clients", "/calendar"}},
        {"shop, nothing optional",
         true,
         false,
         false,
         true,
         true,
         false,
         false,
         {"/dashboard", "/projects", "/settings"}},
        {"fabricator without company",
         true,
         true,
         true,
         false,
         false,
         true,
         false,
         {"/", "/dashboard", "/messages", "/settings"}},
        {"homeowner", false, true, true, false, false, true, false, {"/", "/favorites", "/messages", "/settings"}},
        {"homeowner, no messages", false, true, true, false, false, false, false, {"/", "/favorites", "/settings"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(navRoutes(c.fabricator, c.calendar, c.clients, c.shop, c.jobs, c.messages, c.timeClock), c.expected)
            << c.name;
    }
}

TEST(ScaffoldRules, LocationSelectsItsDestination) {
    const QStringList shopJobs{"/dashboard", "/projects", "/clients", "/calendar", "/time-clock"};
    const QStringList shopMarket{"/dashboard", "/", "/clients", "/calendar"};
    const QStringList homeowner{"/", "/favorites", "/messages", "/settings"};
    const QStringList fabricator{"/", "/dashboard", "/messages", "/settings"};
    struct Case {
        QString location;
        QStringList routes;
        bool shop, fabricator, jobs;
        int expected;
    };
    const std::vector<Case> cases = {
        {"/projects/kanban", shopJobs, true, true, true, 1},
        {"/", shopJobs, true, true, true, 0},  // "/" is not in the bar: the dashboard
        {"/", shopMarket, true, true, false, 1},
        {"/catalog/x", shopMarket, true, true, false, 1},
        {"/time-clock-reports", shopJobs, true, true, true, 4},
        {"/chat/42", shopJobs, true, true, true, 0},  // no chats destination: the first
        {"/chat/42", homeowner, false, false, false, 2},
        {"/favorites/pieces", homeowner, false, false, false, 1},
        {"/notifications", homeowner, false, false, false, 3},
        {"/clients/detail/5?tab=2", shopJobs, true, true, true, 2},
        {"/invoices", fabricator, false, true, false, 1},
        {"/marketplace", fabricator, false, true, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentNavIndex(c.location, c.routes, c.shop, c.fabricator, c.jobs), c.expected)
            << c.location.toStdString();
    }
}

TEST(ScaffoldRules, BusinessAndSettingsRoutesArePrefixTests) {
    EXPECT_TRUE(isCrmRoute("/payments-report"));
    EXPECT_TRUE(isCrmRoute("/drawing/7"));
    EXPECT_TRUE(isCrmRoute("/settings/price-lists/3"));
    EXPECT_FALSE(isCrmRoute("/settings/pricing"));
    EXPECT_FALSE(isCrmRoute("/messages"));
    EXPECT_TRUE(isSettingsRoute("/support-tickets/1"));
    EXPECT_FALSE(isSettingsRoute("/set"));
}

TEST(ScaffoldRules, CompanySetUpBarOnlyForFabricatorsWithoutCompany) {
    EXPECT_TRUE(showsFinishCompanySetup(false, true, "/"));
    EXPECT_FALSE(showsFinishCompanySetup(false, true, "/company/setup"));
    EXPECT_FALSE(showsFinishCompanySetup(false, true, "/company/setup/step-2"));
    EXPECT_FALSE(showsFinishCompanySetup(false, false, "/"));
    EXPECT_FALSE(showsFinishCompanySetup(true, true, "/"));
}

TEST(ScaffoldRules, WidthDecidesSideBarDrawerAndLabels) {
    const AuthState shop = shopUser();
    ScaffoldLayout narrow = decideScaffold(shop, {.windowWidth = 599, .location = "/projects"});
    EXPECT_TRUE(narrow.drawer);
    EXPECT_TRUE(narrow.bottomBar);
    EXPECT_FALSE(narrow.sidebarLayout);
    ScaffoldLayout wide = decideScaffold(shop, {.windowWidth = 600, .location = "/projects"});
    EXPECT_TRUE(wide.sidebarLayout);
    EXPECT_FALSE(wide.bottomBar);
    EXPECT_FALSE(wide.drawer);
    EXPECT_TRUE(decideScaffold(shop, {.windowWidth = 379}).smallLabels);
    EXPECT_FALSE(decideScaffold(shop, {.windowWidth = 380}).smallLabels);
    // A maximised tab hides the side bar only where tabs are in use.
    EXPECT_TRUE(decideScaffold(shop, {.windowWidth = 900, .hidesSidebar = true}).sidebarHidden);
    EXPECT_FALSE(decideScaffold(shop, {.windowWidth = 899, .hidesSidebar = true}).sidebarHidden);

    const AuthState noCompany = signedIn(user(UserType::fabricator, false));
    const ScaffoldLayout setup = decideScaffold(noCompany, {.windowWidth = 1200, .location = "/company/setup"});
    EXPECT_FALSE(setup.bottomBar);
    EXPECT_FALSE(setup.finishCompanySetup);
    EXPECT_TRUE(decideScaffold(noCompany, {.windowWidth = 1200, .location = "/"}).finishCompanySetup);
}

TEST(ScaffoldRules, PermissionsAndPreferencesShapeTheBar) {
    // Without "crm.view_clients": chats come in.
    const AuthState member = shopUser(permissionMap({{"messages.view", true}, {"calendar.view", true}}));
    EXPECT_EQ(decideScaffold(member, {.windowWidth = 400, .timeClockEnabled = true}).routes,
              QStringList({"/dashboard", "/projects", "/calendar", "/messages", "/time-clock"}));
    // The jobs preference set to false brings the market back.
    EXPECT_EQ(decideScaffold(shopUser(), {.windowWidth = 400, .bottomBarJobs = false}).routes.value(1), "/");
    // No session at all: the market, favourites, chats, settings.
    EXPECT_EQ(decideScaffold(AuthState::signedOut(), {.windowWidth = 400}).routes,
              QStringList({"/", "/favorites", "/messages", "/settings"}));
}

TEST(TimeClockNav, PresentationFollowsTheStatus) {
    const AppThemeData theme = AppTheme::lightTheme();
    const QDateTime checkIn(QDate(2026, 3, 2), QTime(8, 0));
    const QDateTime breakStart(QDate(2026, 3, 2), QTime(12, 0));

    EXPECT_EQ(timeClockNavPresentation(std::nullopt, theme).state, TimeClockNavState::unknown);

    TimeClockNavStatus both{.isCheckedIn = true, .isOnBreak = true, .checkInAt = checkIn, .breakStartAt = breakStart};
    TimeClockNavPresentation onBreak = timeClockNavPresentation(both, theme);
    EXPECT_EQ(onBreak.state, TimeClockNavState::onBreak);
    EXPECT_EQ(onBreak.icon, AppIcon::restaurant);
    EXPECT_EQ(onBreak.runningSince, breakStart);
    both.breakStartAt.reset();
    EXPECT_EQ(timeClockNavPresentation(both, theme).runningSince, checkIn);

    TimeClockNavPresentation in =
        timeClockNavPresentation(TimeClockNavStatus{.isCheckedIn = true, .checkInAt = checkIn}, theme);
    EXPECT_EQ(in.state, TimeClockNavState::clockedIn);
    EXPECT_EQ(in.runningSince, checkIn);

    TimeClockNavPresentation done =
        timeClockNavPresentation(TimeClockNavStatus{.completedToday = true, .todayTotalMinutes = 480}, theme);
    EXPECT_EQ(done.state, TimeClockNavState::dayCompleted);
    EXPECT_EQ(timeClockBadgeText(done, checkIn), QStringLiteral("8:00"));
    done.minutes = 59;
    EXPECT_EQ(timeClockBadgeText(done, checkIn), QStringLiteral("59m"));
    done.minutes = 0;
    EXPECT_EQ(timeClockBadgeText(done, checkIn), std::nullopt);

    const TimeClockNavPresentation out = timeClockNavPresentation(TimeClockNavStatus{}, theme);
    EXPECT_EQ(out.state, TimeClockNavState::clockIn);
    EXPECT_EQ(out.color, theme.colorScheme.primary);
}

TEST(TimeClockNav, TimersAndMinutesAreWritten) {
    EXPECT_EQ(formatLiveTimer(59 * 60 + 59), QStringLiteral("59:59"));
    EXPECT_EQ(formatLiveTimer(3600), QStringLiteral("1:00"));
    EXPECT_EQ(formatLiveTimer(5), QStringLiteral("00:05"));
    EXPECT_EQ(formatLiveTimer(10 * 3600 + 7 * 60 + 30), QStringLiteral("10:07"));
    EXPECT_EQ(formatLiveTimer(-5), QStringLiteral("00:00"));
    EXPECT_EQ(formatWorkedMinutes(45), QStringLiteral("45m"));
    EXPECT_EQ(formatWorkedMinutes(65), QStringLiteral("1:05"));
}

TEST(TimeClockNav, IconTicksOnlyWhileAPeriodRuns) {
    TimeClockNavIcon icon;
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 0));
    QDateTime now = start.addSecs(59 * 60 + 59);
    icon.setClock([&now] { return now; });
    icon.setStatus(TimeClockNavStatus{.isCheckedIn = true, .checkInAt = start}, true);
    EXPECT_TRUE(icon.isTicking());
    EXPECT_EQ(icon.badgeText(), QStringLiteral("59:59"));
    now = now.addSecs(1);
    EXPECT_EQ(icon.badgeText(), QStringLiteral("1:00"));
    icon.setStatus(TimeClockNavStatus{.completedToday = true, .todayTotalMinutes = 0}, false);
    EXPECT_FALSE(icon.isTicking());
    EXPECT_EQ(icon.badgeText(), std::nullopt);
}

}  // namespace
}  // namespace calvora
