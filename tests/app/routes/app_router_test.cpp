#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "app/routes/app_router.h"
#include "presentation/common/routing/route_not_found_page.h"
#include "core/router/app_route_observer.h"
#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "router_app_test_support.h"
#include "session/auth/auth_carry_over.h"

namespace calvora {
namespace {

using namespace router_app_test;

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

PermissionNotifier::Dependencies permissionDependencies(PreferenceStore* preferences) {
    PermissionNotifier::Dependencies dependencies;
    dependencies.preferences = preferences;
    return dependencies;
}

class AppRoutingTest : public ::testing::Test {
protected:
    void setSession(const AuthState& state) { container.notifier(authProvider).setState(state); }
    std::unique_ptr<AppRouting> routing(QString initial = QStringLiteral("/splash")) {
        return std::make_unique<AppRouting>(AppRoutingOptions{
            .container = &container,
            .permissions = &permissions,  // never built: its state stays loading
            .screens = &screens,
            .pendingSignIns = &pending,
            .reportLocation = [this](const QString& location) { seen << location; },
            .observers = {},
            .initialLocation = std::move(initial),
        });
    }

    // What the container's route-miss reporter was given.
    QList<RouteMissReport> reports;
    ProviderContainer container{ContainerOptions{.overrides = {routeMissReporterProvider.overrideWithValue(
                                                     [this](const RouteMissReport& report) { reports << report; })}}};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.path()};
    PermissionNotifier permissions{permissionDependencies(&preferences)};
    AppScreenRegistry screens;
    PendingSignIns pending;
    QStringList seen;
};

TEST_F(AppRoutingTest, TheRouterFollowsTheSessionOncePerTurn) {
    auto app = routing();
    EXPECT_EQ(app->router().location(), QStringLiteral("/splash"));

    QSignalSpy changes(&app->refreshNotifier(), &AuthNotifierListenable::changed);
    setSession(signedOut());
    AuthState named = signedInShopUser();
    named.needsName = true;
    setSession(named);
    EXPECT_EQ(app->router().location(), QStringLiteral("/splash"));  // not before the turn ends
    settle();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(app->router().location(), QStringLiteral("/complete-name"));
    EXPECT_FALSE(seen.isEmpty());

    // A change the gates do not care about runs nothing.
    AuthState renamed = named;
    renamed.errorMessage = QStringLiteral("oops");
    setSession(renamed);
    settle();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AppRoutingTest, EachProgramOffersTheRedirectOnlyToWhoSignedOutOfIt) {
    // Two programs, each with its own container: Ann signed out of the first, Bob of the
    // second. Ann signing in again is taken back to the page she asked for only in hers.
    ProviderContainer other;
    container.read(authCarryOverProvider)->setLastSignedOutEmail(QStringLiteral("ann@shop.test"));
    other.read(authCarryOverProvider)->setLastSignedOutEmail(QStringLiteral("bob@shop.test"));
    setSession(signedOut());
    other.notifier(authProvider).setState(signedOut());
    auto annsProgram = routing(QStringLiteral("/clients/detail/12"));
    AppRouting bobsProgram(AppRoutingOptions{.container = &other,
                                             .permissions = &permissions,
                                             .screens = &screens,
                                             .pendingSignIns = &pending,
                                             .reportLocation = {},
                                             .observers = {},
                                             .initialLocation = QStringLiteral("/clients/detail/12")});
    settle();
    ASSERT_EQ(annsProgram->router().location(), QStringLiteral("/auth/login?redirect=%2Fclients%2Fdetail%2F12"));
    ASSERT_EQ(bobsProgram.router().location(), QStringLiteral("/auth/login?redirect=%2Fclients%2Fdetail%2F12"));

    setSession(signedInShopUser(QStringLiteral("ann@shop.test")));
    other.notifier(authProvider).setState(signedInShopUser(QStringLiteral("ann@shop.test")));
    settle();
    EXPECT_EQ(annsProgram->router().location(), QStringLiteral("/clients/detail/12"));
    EXPECT_EQ(bobsProgram.router().location(), QStringLiteral("/dashboard"));  // Bob's page is not Ann's
    // Each program's sign-out e-mail was taken by its own router.
    EXPECT_EQ(container.read(authCarryOverProvider)->lastSignedOutEmail(), std::nullopt);
    EXPECT_EQ(other.read(authCarryOverProvider)->lastSignedOutEmail(), std::nullopt);
}

TEST_F(AppRoutingTest, PermissionChangesCountOnlyWhenLoadingOrAskedFlagsMove) {
    AuthNotifierListenable listenable(nullptr, nullptr);
    QSignalSpy changes(&listenable, &AuthNotifierListenable::changed);
    PermissionState before;
    before.isLoading = false;
    PermissionState granted = before;
    granted.hasLocationPermission = true;
    granted.hasNotificationPermission = true;
    listenable.permissionsChanged(before, granted);
    settle();
    EXPECT_EQ(changes.count(), 0);

    PermissionState asked = granted;
    asked.locationPermissionAsked = true;
    listenable.permissionsChanged(granted, asked);
    listenable.permissionsChanged(asked, PermissionState{});
    EXPECT_TRUE(listenable.isNotifyScheduled());
    settle();
    EXPECT_EQ(changes.count(), 1);

    listenable.sessionChanged(std::nullopt, signedOut());
    settle();
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(AppRoutingTest, TabRoutersPassTheSameGates) {
    auto app = routing();
    setSession(signedOut());
    settle();
    std::unique_ptr<Router> tab = app->makeTabRouter(QStringLiteral("/clients"));
    EXPECT_EQ(tab->location(), QStringLiteral("/auth/login?redirect=%2Fclients"));

    setSession(signedInShopUser());
    settle();
    EXPECT_EQ(tab->location(), QStringLiteral("/clients"));
    // Only the main router reports to the app route observer.
    EXPECT_EQ(app->router().location(), QStringLiteral("/dashboard"));
}

// Screens subscribe to the route observer of their container: the main router of that
// container tells them when their page is covered, a tab router and another program's
// router do not.
TEST_F(AppRoutingTest, TheMainRouterTellsTheScreensOfItsContainer) {
    struct Screen : RouteAware {
        QStringList heard;
        void didPush() override { heard << QStringLiteral("push"); }
        void didPushNext() override { heard << QStringLiteral("pushNext"); }
    };
    setSession(signedInShopUser());
    auto app = routing(QStringLiteral("/dashboard"));
    settle();
    Screen dashboard;
    container.read(appRouteObserverProvider)->subscribe(&dashboard, app->router().contentPages().back()->id);
    std::unique_ptr<Router> tab = app->makeTabRouter(QStringLiteral("/clients"));
    tab->push(QStringLiteral("/quotes"));
    settle();
    EXPECT_EQ(dashboard.heard, (QStringList{QStringLiteral("push")}));
    app->router().push(QStringLiteral("/clients"));
    settle();
    EXPECT_EQ(dashboard.heard, (QStringList{QStringLiteral("push"), QStringLiteral("pushNext")}));
    ProviderContainer other;
    EXPECT_EQ(other.read(appRouteObserverProvider)->subscriptionCount(), 0u);
}

TEST_F(AppRoutingTest, OnlyTheMainRouterReportsItsLocations) {
    setSession(signedInShopUser());
    auto app = routing(QStringLiteral("/dashboard"));
    settle();
    EXPECT_TRUE(seen.contains(QStringLiteral("/dashboard")));

    seen.clear();
    std::unique_ptr<Router> tab = app->makeTabRouter(QStringLiteral("/clients"));
    tab->go(QStringLiteral("/quotes?status=draft"));
    settle();
    EXPECT_EQ(tab->location(), QStringLiteral("/quotes?status=draft"));
    EXPECT_TRUE(seen.isEmpty()) << seen.join(QStringLiteral(", ")).toStdString();

    // The gates still run for the tab: a session change sends it to the sign-in page.
    setSession(signedOut());
    settle();
    EXPECT_TRUE(tab->location().startsWith(QStringLiteral("/auth/login")));
    EXPECT_FALSE(seen.isEmpty());  // the main router's own redirect
    for (const QString& location : std::as_const(seen)) {
        EXPECT_FALSE(location.startsWith(QStringLiteral("/quotes"))) << location.toStdString();
    }

    seen.clear();
    app->router().go(QStringLiteral("/projects"));
    settle();
    EXPECT_TRUE(seen.contains(QStringLiteral("/projects")));
}

TEST_F(AppRoutingTest, UnknownLocationsShowTheNotFoundPageAndReportOnce) {
    setSession(signedInShopUser());
    auto app = routing(QStringLiteral("/dashboard"));
    RouterView view(&app->router());
    attachContainer(&view, container);  // the page reports to its container's reporter
    view.show();
    app->router().go(QStringLiteral("/no/such/page?token=abc&x=1"));
    auto* page = qobject_cast<RouteNotFoundPage*>(view.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->messageText(), QStringLiteral("/no/such/page?token=[REDACTED]&x=1"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].message, QStringLiteral("Route not found: /no/such/page?token=[REDACTED]&x=1"));
    EXPECT_EQ(reports[0].tags.value(QStringLiteral("route_failure")), QStringLiteral("no_match"));
    EXPECT_EQ(reports[0].tags.value(QStringLiteral("route_authenticated")), QStringLiteral("true"));
    EXPECT_EQ(reports[0].tags.value(QStringLiteral("route_missed")), QStringLiteral("/no/such/page"));
    EXPECT_FALSE(reports[0].context.contains(QLatin1String("abc")));
    page->hide();
    page->show();
    EXPECT_EQ(reports.size(), 1);

    page->homeButton()->click();  // the first "/" of this router goes on home
    EXPECT_EQ(app->router().location(), QStringLiteral("/dashboard"));

    // A page under another container reports there, not here.
    QList<RouteMissReport> elsewhere;
    ProviderContainer other{
        ContainerOptions{.overrides = {routeMissReporterProvider.overrideWithValue(
                             [&elsewhere](const RouteMissReport& report) { elsewhere << report; })}}};
    RouteMissDetails details;
    details.location = QStringLiteral("/gone");
    details.matchedLocation = QStringLiteral("/gone");
    details.routerError = QStringLiteral("no route for /gone");
    QWidget otherWindow;
    attachContainer(&otherWindow, other);
    auto* otherPage = new RouteNotFoundPage(details, &otherWindow);
    otherWindow.show();
    EXPECT_TRUE(otherPage->isVisible());
    EXPECT_EQ(elsewhere.size(), 1);
    EXPECT_EQ(reports.size(), 1);
}

TEST(RouteMissReportTest, RedirectLoopsAreToldApart) {
    RouteMissDetails details;
    details.location = QStringLiteral("/a");
    details.matchedLocation = QStringLiteral("/a");
    details.needsUserType = true;
    details.routerError = QStringLiteral("redirect loop detected: /a => /b => /a");
    const RouteMissReport loop = routeMissReport(details);
    EXPECT_EQ(loop.message, QStringLiteral("Route redirect loop: /a"));
    EXPECT_EQ(loop.tags.value(QStringLiteral("route_failure")), QStringLiteral("redirect"));
    EXPECT_EQ(loop.tags.value(QStringLiteral("route_needs_user_type")), QStringLiteral("true"));
    EXPECT_EQ(loop.tags.value(QStringLiteral("route_is_web")), QStringLiteral("false"));
    details.routerError = QStringLiteral("too many redirects (more than 5): /a => /b");
    EXPECT_EQ(routeMissReport(details).tags.value(QStringLiteral("route_failure")), QStringLiteral("redirect"));
    EXPECT_EQ(redactedLocation(QStringLiteral("/x?Access_Token=1&password=p&a=b#f")),
              QStringLiteral("/x?Access_Token=[REDACTED]&password=[REDACTED]&a=b#f"));
}

TEST_F(AppRoutingTest, TheCallbackScreenOnlyEverSeesCheckedLinks) {
    QList<OAuthCallbackArguments> built;
    screens.setOAuthCallbackScreen([&built](const OAuthCallbackArguments& arguments) {
        built << arguments;
        return new QLabel;
    });
    setSession(signedOut());
    auto app = routing(QStringLiteral("/auth/login"));
    RouterView view(&app->router());
    app->router().go(QStringLiteral("tovrel://auth/callback?token=stolen&user_id=1"));
    EXPECT_EQ(app->router().location(), QStringLiteral("/auth/callback?token=stolen&user_id=1"));
    ASSERT_EQ(built.size(), 1);
    EXPECT_EQ(built[0].token, std::nullopt);
    EXPECT_TRUE(built[0].error);

    const QString state = pending.beginSignIn();
    app->router().go(QStringLiteral("tovrel://auth/social-callback?token=ours&state=") + state);
    ASSERT_EQ(built.size(), 2);
    EXPECT_EQ(built[1].token, QStringLiteral("ours"));
}

TEST_F(AppRoutingTest, WithoutARecordGivenTheCallbackChecksTheContainersPendingSignIns) {
    QList<OAuthCallbackArguments> built;
    screens.setOAuthCallbackScreen([&built](const OAuthCallbackArguments& arguments) {
        built << arguments;
        return new QLabel;
    });
    auto record = std::make_shared<PendingSignIns>();
    ContainerOptions options;
    options.overrides.push_back(pendingSignInsProvider.overrideWithValue(record));
    ProviderContainer own(std::move(options));
    own.notifier(authProvider).setState(signedOut());
    AppRouting app(AppRoutingOptions{.container = &own,
                                     .permissions = &permissions,
                                     .screens = &screens,
                                     .pendingSignIns = nullptr,
                                     .reportLocation = {},
                                     .observers = {},
                                     .initialLocation = QStringLiteral("/auth/login")});
    RouterView view(&app.router());

    const QString state = record->beginSignIn();
    app.router().go(QStringLiteral("tovrel://auth/social-callback?token=ours&state=") + state);
    ASSERT_EQ(built.size(), 1);
    EXPECT_EQ(built[0].token, QStringLiteral("ours"));
    EXPECT_EQ(record->count(), 0);  // taken from the overriding record, so it cannot be used again
}

TEST_F(AppRoutingTest, TheMainRouterReportsToTheAppRouteObserverFirst) {
    struct Recorder : RouteObserver {
        QStringList pushed;
        void didPush(const RoutePage& route, const RoutePage*) override { pushed << route.state.location(); }
    } recorder;
    setSession(signedInShopUser());
    auto app = std::make_unique<AppRouting>(AppRoutingOptions{.container = &container,
                                                              .permissions = &permissions,
                                                              .screens = &screens,
                                                              .pendingSignIns = &pending,
                                                              .reportLocation = {},
                                                              .observers = {&recorder},
                                                              .initialLocation = QStringLiteral("/dashboard")});
    EXPECT_EQ(recorder.pushed, QStringList{QStringLiteral("/dashboard")});
    std::unique_ptr<Router> tab = app->makeTabRouter(QStringLiteral("/clients"));
    EXPECT_EQ(recorder.pushed.size(), 1);
}

}  // namespace
}  // namespace calvora
