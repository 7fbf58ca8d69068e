#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <utility>

#include "app/routes/app_gates.h"
#include "presentation/common/routing/app_routes.h"
#include "core/router/route_uri.h"
#include "core/router/router.h"
#include "router_app_test_support.h"

namespace calvora {
namespace {

using namespace router_app_test;

PermissionState allAsked() {
    PermissionState state;
    state.isLoading = false;
    state.locationPermissionAsked = true;
    state.notificationPermissionAsked = true;
    return state;
}

// The gates over the whole route table, with a session and permission state the test sets.
class GatesTest : public ::testing::Test {
protected:
    AppGates gates() {
        return AppGates(GateInputs{
            .session = [this] { return session; },
            .permissions = [this] { return permissions; },
            .takeLastSignedOutEmail = [this] { return std::exchange(lastSignedOutEmail, std::nullopt); },
            .reportLocation = [this](const QString& location) { seen << location; },
        });
    }
    std::unique_ptr<Router> routerAt(const QString& location) {
        RouterConfig config;
        config.table = buildAppRouteTable(screens);
        config.initialLocation = location;
        config.redirect = gates().redirect();
        return std::make_unique<Router>(std::move(config));
    }
    // One run of the gates alone, as the router would start it.
    std::optional<QString> firstStep(const QString& location, bool rootHandled = true) {
        RouteState state;
        state.uri = RouteUri::parse(location);
        state.matchedLocation = state.uri.path;
        state.queryParameters = state.uri.queryParameters();
        const RouteMatch match = buildAppRouteTable(screens)->match(state.uri);
        state.fullPath = match.isEmpty() ? QString() : match.last().fullPath;
        return gates().run(state, rootHandled);
    }

    AppScreenRegistry screens;
    AuthState session = signedOut();
    PermissionState permissions = allAsked();
    std::optional<QString> lastSignedOutEmail;  // who signed out last, as the carry-over keeps it
    QStringList seen;
};

TEST_F(GatesTest, ColdStartWaitsOnTheSplashUntilTheSessionIsKnown) {
    session = loading();
    auto router = routerAt(QStringLiteral("/splash"));
    EXPECT_EQ(router->location(), QStringLiteral("/splash"));
    session = signedOut();
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/auth/login"));
    EXPECT_EQ(seen.first(), QStringLiteral("/splash"));
}

TEST_F(GatesTest, HomeDependsOnTheUserAndTheCompany) {
    EXPECT_EQ(AppGates::homeFor(signedOut()), QStringLiteral("/auth/login"));
    EXPECT_EQ(AppGates::homeFor(signedInShopUser()), QStringLiteral("/dashboard"));
    EXPECT_EQ(AppGates::homeFor(signedIn(user(QStringLiteral("f@x"), false))), QStringLiteral("/company/setup"));
    EXPECT_EQ(AppGates::homeFor(signedIn(user(QStringLiteral("h@x"), false, UserType::homeowner))),
              QStringLiteral("/"));
}

TEST_F(GatesTest, ASignInRequestedForAPageLeadsBackToIt) {
    auto router = routerAt(QStringLiteral("/clients/detail/12?tab=files"));
    EXPECT_EQ(router->location(), QStringLiteral("/auth/login?redirect=%2Fclients%2Fdetail%2F12%3Ftab%3Dfiles"));
    session = signedInShopUser();  // nobody signed out before in this run
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/clients/detail/12?tab=files"));
}

TEST_F(GatesTest, AnOlderProjectAddressIsRewrittenBeforeItIsProtected) {
    auto router = routerAt(QStringLiteral("/projects/12"));
    EXPECT_EQ(router->location(), QStringLiteral("/auth/login?redirect=%2Fprojects%2Fdetail%2F12"));
    lastSignedOutEmail = QStringLiteral("ann@shop.test");
    session = signedInShopUser(QStringLiteral("ann@shop.test"));
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/projects/detail/12"));
    EXPECT_EQ(lastSignedOutEmail, std::nullopt);  // read once, cleared
}

TEST_F(GatesTest, AnotherUserThanTheOneWhoSignedOutGoesHome) {
    auto router = routerAt(QStringLiteral("/clients/detail/12"));
    lastSignedOutEmail = QStringLiteral("ann@shop.test");
    session = signedInShopUser(QStringLiteral("bob@shop.test"));
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

TEST_F(GatesTest, OnboardingPagesComeInOrder) {
    AuthState both = signedInShopUser();
    both.needsName = true;
    both.needsUserType = true;
    session = both;
    auto router = routerAt(QStringLiteral("/dashboard"));
    EXPECT_EQ(router->location(), QStringLiteral("/complete-name"));
    session.needsName = false;
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/complete-name"));  // the name page moves on by itself
    router->go(QStringLiteral("/dashboard"));
    EXPECT_EQ(router->location(), QStringLiteral("/user-type"));
    session.needsUserType = false;
    session.needsSettingsConfirmation = true;
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/initial-preferences"));
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/initial-preferences"));  // stays while still needed
    session.needsSettingsConfirmation = false;
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

TEST_F(GatesTest, PermissionPagesAreNeverForcedFromASignInPage) {
    session = signedInShopUser();
    permissions = PermissionState{};
    permissions.isLoading = false;
    // From the sign-in page the user is first sent home ...
    EXPECT_EQ(firstStep(QStringLiteral("/auth/login")), QStringLiteral("/dashboard"));
    // ... and from there on to the permission pages, location first.
    auto router = routerAt(QStringLiteral("/auth/login"));
    EXPECT_EQ(router->location(), QStringLiteral("/location-permission"));
    permissions.locationPermissionAsked = true;
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/notification-permission"));
    router->go(QStringLiteral("/clients"));
    EXPECT_EQ(router->location(), QStringLiteral("/notification-permission"));
    permissions.notificationPermissionAsked = true;
    router->refresh();
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

TEST_F(GatesTest, NoPermissionPageWhileThePermissionStateLoadsOrWasGranted) {
    session = signedInShopUser();
    permissions = PermissionState{};  // loading
    EXPECT_EQ(routerAt(QStringLiteral("/dashboard"))->location(), QStringLiteral("/dashboard"));
    permissions.isLoading = false;
    permissions.hasLocationPermission = true;
    permissions.hasNotificationPermission = true;
    EXPECT_EQ(routerAt(QStringLiteral("/dashboard"))->location(), QStringLiteral("/dashboard"));
    // A granted permission page is left for home.
    EXPECT_EQ(routerAt(QStringLiteral("/location-permission"))->location(), QStringLiteral("/dashboard"));
}

TEST_F(GatesTest, OnlyTheFirstRootGoesHomeButEverySplashDoes) {
    session = signedInShopUser();
    auto router = routerAt(QStringLiteral("/"));
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    router->go(QStringLiteral("/"));
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    router->go(QStringLiteral("/splash"));
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    // Each router keeps its own mark.
    EXPECT_EQ(routerAt(QStringLiteral("/"))->location(), QStringLiteral("/dashboard"));
}

TEST_F(GatesTest, CustomSchemeLinksBecomeLocations) {
    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"tovrel://projects/42?tab=files", "/projects/42?tab=files"},
        {"tovrel://projects/", "/projects"},
        {"tovrel://projects", "/projects"},
        {"tovrel://clients/detail/7", "/clients/detail/7"},
        {"tovrel://auth/callback?token=t&state=s", "/auth/callback?token=t&state=s"},
        {"tovrel://", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstStep(QString::fromLatin1(c.link)), QString::fromLatin1(c.target)) << c.link;
    }
    session = signedInShopUser();
    auto router = routerAt(QStringLiteral("/dashboard"));
    router->go(QStringLiteral("tovrel://projects/42?tab=files"));
    EXPECT_EQ(router->location(), QStringLiteral("/projects/detail/42?tab=files"));
}

TEST_F(GatesTest, EveryPageButThePublicOnesNeedsASession) {
    const char* publicPages[] = {"/auth/login",          "/register", "/reset-password/abc?email=a%40b",
                                 "/invite/t1",           "/piece/5",  "/pieces",
                                 "/pieces?featured=true"};
    for (const char* page : publicPages) {
        EXPECT_EQ(routerAt(QString::fromLatin1(page))->location(), QString::fromLatin1(page)) << page;
    }
    EXPECT_EQ(routerAt(QStringLiteral("/pieces/5"))->location(), QStringLiteral("/piece/5"));
    EXPECT_EQ(routerAt(QStringLiteral("/login?x=1"))->location(), QStringLiteral("/auth/login?x=1"));

    const char* signedInPages[] = {"/",        "/complete-name", "/user-type",    "/location-permission",
                                   "/catalog", "/piece/create",  "/piece/edit/4", "/company/7",
                                   "/reviews", "/sales-tv",      "/no/such/page", "/link-device"};
    for (const char* page : signedInPages) {
        const std::optional<QString> step = firstStep(QString::fromLatin1(page));
        ASSERT_TRUE(step) << page;
        EXPECT_EQ(*step, QStringLiteral("/auth/login?redirect=") + encodeUriComponent(QString::fromLatin1(page)))
            << page;
    }
}

TEST_F(GatesTest, EveryRunTellsTheScreenTrackerFirst) {
    session = loading();
    EXPECT_EQ(firstStep(QStringLiteral("tovrel://projects")), QStringLiteral("/projects"));
    EXPECT_EQ(firstStep(QStringLiteral("/clients?x=1")), std::nullopt);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("tovrel://projects/"), QStringLiteral("/clients?x=1")}));
}

TEST(QuoteCallToAction, PicksTheNextStep) {
    AuthCompany company = router_app_test::company();
    EXPECT_EQ(quoteCtaRoute(company), QStringLiteral("/projects/create"));
    company.newestUnquotedProjectId = QStringLiteral("p9");
    EXPECT_EQ(quoteCtaRoute(company), QStringLiteral("/drawing/p9"));
    company.savedQuotesCount = 3;
    EXPECT_EQ(quoteCtaRoute(company), QStringLiteral("/quotes"));
    company.newestUnsentDraftQuoteId = QString();
    EXPECT_EQ(quoteCtaRoute(company), QStringLiteral("/quotes"));
    company.newestUnsentDraftQuoteId = QStringLiteral("q4");
    EXPECT_EQ(quoteCtaRoute(company), QStringLiteral("/quotes/detail/q4"));
}

}  // namespace
}  // namespace calvora
