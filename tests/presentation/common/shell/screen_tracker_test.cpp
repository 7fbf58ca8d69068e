#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/network/backend_client_hooks.h"
#include "presentation/common/shell/screen_tracker.h"

namespace calvora {
namespace {

class ScreenTrackerTest : public ::testing::Test {
protected:
    // Each test's own tracker: nothing a previous test saw carries over.
    ScreenTracker& tracker() { return *container.read(screenTrackerProvider); }

    ProviderContainer container;
};

TEST_F(ScreenTrackerTest, ScreenNamesOfLocations) {
    struct Case {
        const char* location;
        std::optional<QString> screen;
    };
    const std::vector<Case> cases = {
        {"/projects/detail/12?tab=files", QStringLiteral("Project Details")},
        {"/quotes/", QStringLiteral("Quotes")},
        {"/quotes", QStringLiteral("Quotes")},
        {"/settings/xyz/1", QStringLiteral("Settings: xyz")},
        {"/settings/xyz", QStringLiteral("Settings: xyz")},
        {"/settings", QStringLiteral("Settings")},
        {"/settings/", QStringLiteral("Settings")},
        {"/settings/calendar/types", QStringLiteral("Calendar Settings")},
        {"/settings/admin-users", QStringLiteral("Admin")},
        {"/drawing/5?step=sinkCooktop", QStringLiteral("Drawing: Cutouts")},
        {"/drawing/5?step=priceDetails&view=3d", QStringLiteral("Drawing: Quote Summary")},
        {"/drawing/5?step=other", QStringLiteral("Drawing")},
        {"/drawing/5", QStringLiteral("Drawing")},
        {"/piece-analytics", QStringLiteral("Piece Analytics")},
        {"/piece/abc", QStringLiteral("Piece Details")},
        {"/piece/label/abc", QStringLiteral("Labels")},
        // Raw prefixes: "/piece" comes first and covers "/pieces" too.
        {"/pieces", QStringLiteral("Piece Details")},
        {"/inventory/piece-holds", QStringLiteral("Inventory")},
        {"/", QStringLiteral("Marketplace")},
        {"/search?q=x", QStringLiteral("Marketplace")},
        {"/payments", QStringLiteral("Payments")},
        {"/time-clock-review", QStringLiteral("Time Clock")},
        {"/company/setup", QStringLiteral("Sign-up: Company Setup")},
        {"/company/team/5", QStringLiteral("Team")},
        {"/company/edit", QStringLiteral("Company")},
        {"/calendar/activity/edit/3", QStringLiteral("Edit Activity")},
        {"/calendar/activity/3", QStringLiteral("Activity Details")},
        {"/calendar/month", std::nullopt},
        {"/financial-metrics", QStringLiteral("Financial Metrics")},
        {"/financial/ledger", QStringLiteral("Financial")},
        {"/support-tickets/4", QStringLiteral("Concierge")},
        {"/auth/login", std::nullopt},
        {"/splash", std::nullopt},
        {"/clientsx", std::nullopt},
        {"/unknown/page", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenTracker::mapRouteToScreen(QLatin1String(c.location)), c.screen) << c.location;
    }
}

TEST_F(ScreenTrackerTest, RouteAlwaysFollowsAndTheNameOnlyWhenKnown) {
    tracker().updateFromRoute(QStringLiteral("/dashboard"));
    EXPECT_EQ(tracker().currentScreen(), QStringLiteral("Dashboard"));
    EXPECT_EQ(tracker().route(), QStringLiteral("/dashboard"));

    tracker().updateFromRoute(QStringLiteral("/auth/login?redirect=%2Fquotes"));
    EXPECT_EQ(tracker().currentScreen(), QStringLiteral("Dashboard"));
    EXPECT_EQ(tracker().route(), QStringLiteral("/auth/login"));

    tracker().updateFromRoute(QStringLiteral("/"));
    EXPECT_EQ(tracker().currentScreen(), QStringLiteral("Marketplace"));
    EXPECT_EQ(tracker().route(), std::nullopt);

    tracker().updateFromRoute(QStringLiteral("/quotes/"));
    EXPECT_EQ(tracker().route(), QStringLiteral("/quotes"));
}

TEST_F(ScreenTrackerTest, AScreensOwnDescriptionWinsUntilCleared) {
    BackendClientHooks hooks;
    ScreenTracker::connectToBackendClient(hooks, container.read(screenTrackerProvider));
    tracker().updateFromRoute(QStringLiteral("/csv-import?type=clients"));
    EXPECT_EQ(hooks.currentScreen(), QStringLiteral("CSV Import"));
    EXPECT_EQ(hooks.currentRoute(), QStringLiteral("/csv-import"));

    reportScreenContext(container, QString::fromUtf8("  CSV Import — clients (importing 40 of 100)  "));
    EXPECT_EQ(hooks.currentScreen(), QString::fromUtf8("CSV Import — clients (importing 40 of 100)"));
    tracker().updateFromRoute(QStringLiteral("/dashboard"));
    EXPECT_EQ(hooks.currentScreen(), QString::fromUtf8("CSV Import — clients (importing 40 of 100)"));
    EXPECT_EQ(hooks.currentRoute(), QStringLiteral("/dashboard"));

    reportScreenContext(container, QStringLiteral("   "));
    EXPECT_EQ(hooks.currentScreen(), QStringLiteral("Dashboard"));
    reportScreenContext(container, QStringLiteral("Import Contacts from Phone"));
    reportScreenContext(container, std::nullopt);
    EXPECT_EQ(hooks.currentScreen(), QStringLiteral("Dashboard"));
}

// Two containers (the root view of one test and of the next) keep their own screen: what
// one saw never reaches the other's "X-Screen" header.
TEST(ScreenTrackerWiring, EachContainerTracksItsOwnScreen) {
    ProviderContainer first;
    ProviderContainer second;
    BackendClientHooks firstHooks;
    BackendClientHooks secondHooks;
    ScreenTracker::connectToBackendClient(firstHooks, first.read(screenTrackerProvider));
    ScreenTracker::connectToBackendClient(secondHooks, second.read(screenTrackerProvider));

    first.read(screenTrackerProvider)->updateFromRoute(QStringLiteral("/quotes/9"));
    reportScreenContext(first, QStringLiteral("Quote 9"));
    EXPECT_EQ(firstHooks.currentScreen(), QStringLiteral("Quote 9"));
    EXPECT_EQ(firstHooks.currentRoute(), QStringLiteral("/quotes/9"));
    EXPECT_EQ(secondHooks.currentScreen(), std::nullopt);
    EXPECT_EQ(secondHooks.currentRoute(), std::nullopt);
}

}  // namespace
}  // namespace calvora
