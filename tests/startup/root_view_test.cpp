#include "app.h"

#include "core/async/timer_source.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/network/api_client.h"
#include "core/network/http_client.h"
#include "core/network/network_exception.h"
#include "core/network/scripted_http_server.h"
#include "core/router/app/app_router.h"
#include "core/router/app/app_screen_registry.h"
#include "core/router/router.h"
#include "core/session/session_tracking_service.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "presentation/features/auth/providers/auth_provider.h"
#include "startup/app_preferences.h"
#include "startup/app_retry_policy.h"
#include "startup/intro_splash.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

// The session holder without its restore: the state the test gives it, changed by the test.
class FakeAuthNotifier : public AuthNotifier {
public:
    explicit FakeAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build() override { return initial_; }
    void set(AuthState next) { setState(std::move(next)); }

private:
    AuthState initial_;
};

AuthState signedIn(const QString& userId, const QString& companyId) {
    AuthUser user;
    user.id = userId;
    user.email = userId + QStringLiteral("@example.com");
    user.name = userId;
    AuthCompany company;
    company.id = companyId;
    user.company = company;
    AuthState state = AuthState::signedOut();
    state.status = AuthStatus::authenticated;
    state.user = user;
    return state;
}

int g_userScopedBuilds = 0;
const Provider<int> userScopedCounterProvider{"userScopedCounterProvider",
                                              [](Ref) { return ++g_userScopedBuilds; },
                                              {.scope = &userScope}};

int g_failingLoads = 0;
const FutureProvider<int> failingListProvider{"failingListProvider", [](Ref) -> QCoro::Task<int> {
                                                  ++g_failingLoads;
                                                  Response reply;
                                                  reply.statusCode = 503;
                                                  throw NetworkException(NetworkErrorKind::BadResponse,
                                                                         QStringLiteral("unavailable"),
                                                                         RequestOptions{}, reply);
                                                  co_return 0;
                                              }};

class RootViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        MaintenanceModeManager::resetForTests();
        MaintenanceModeManager::setTimeSource(&timers);
        MaintenanceModeManager::setHealthCheck([]() -> QCoro::Task<int> { co_return 503; });
        preferences = std::make_shared<PreferenceStore>(directory.path());
        // The permission pages have been seen: a signed-in user goes straight home.
        preferences->setBool(QStringLiteral("location_permission_asked"), true);
        preferences->setBool(QStringLiteral("notification_permission_asked"), true);
        g_userScopedBuilds = 0;
        g_failingLoads = 0;
    }
    void TearDown() override {
        app.reset();
        MaintenanceModeManager::resetForTests();
    }

    TovrelApp& start(AuthState initial) {
        TovrelApp::Options options;
        options.container.retry = appRetryPolicy();
        options.container.timers = &timers;
        options.container.overrides.push_back(preferenceStoreProvider.overrideWithValue(preferences));
        options.container.overrides.push_back(
            authProvider.overrideWith([initial] { return std::make_shared<FakeAuthNotifier>(initial); }));
        const QString base = server.baseUrl();
        options.container.overrides.push_back(sessionTrackingServiceProvider.overrideWith([base, this](Ref) {
            HttpClientOptions client;
            client.baseUrl = base;
            return std::make_shared<SessionTrackingService>(
                std::make_shared<ApiClient>(std::make_shared<HttpClient>(client)), timers);
        }));
        options.preferences = preferences;
        options.screens = &screens;
        options.timers = &timers;
        options.checkForUpdates = false;
        options.ticketSender = [](Json) -> QCoro::Task<> { co_return; };
        app = std::make_unique<TovrelApp>(std::move(options));
        app->resize(1280, 720);
        return *app;
    }

    FakeAuthNotifier& auth() { return static_cast<FakeAuthNotifier&>(app->container().notifier(authProvider)); }

    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    int requestsTo(const QString& path) const {
        int count = 0;
        for (const ReceivedRequest& request : server.requests()) {
            count += request.path().endsWith(path) ? 1 : 0;
        }
        return count;
    }

    QTemporaryDir directory;
    std::shared_ptr<PreferenceStore> preferences;
    ManualTimerSource timers;
    AppScreenRegistry screens;
    ScriptedHttpServer server{[](const ReceivedRequest& request) {
        if (request.path().endsWith(QStringLiteral("/sessions/start"))) {
            return ScriptedReply::json(200, Json{{"data", {{"session_id", "s1"}}}});
        }
        return ScriptedReply::json(200, Json::object());
    }};
    std::unique_ptr<TovrelApp> app;
};

TEST_F(RootViewTest, TheRouterWaitsForTheSessionThenSendsTheFirstLocationHomeAndLetsALaterRootStay) {
    TovrelApp& root = start(AuthState::initial());
    settle();
    EXPECT_EQ(root.objectName(), QStringLiteral("appRootView"));
    EXPECT_EQ(root.router().location(), QStringLiteral("/splash")) << "held while the session is loading";
    EXPECT_FALSE(root.splashRemoved());

    auth().set(AuthState::signedOut());
    settle();
    EXPECT_TRUE(root.splashRemoved()) << "the session is known";
    EXPECT_FALSE(NativeSplash::isHolding());
    EXPECT_EQ(root.router().location(), QStringLiteral("/auth/login"));

    auth().set(signedIn(QStringLiteral("u1"), QStringLiteral("c1")));
    settle();
    EXPECT_EQ(root.router().location(), QStringLiteral("/dashboard"));
    root.router().go(QStringLiteral("/"));
    settle();
    EXPECT_EQ(root.router().location(), QStringLiteral("/")) << "only the first root goes home";

    // A new router (a workspace tab) has its own first root.
    std::unique_ptr<Router> tab = root.routing().makeTabRouter(QStringLiteral("/"));
    settle();
    EXPECT_EQ(tab->location(), QStringLiteral("/dashboard"));
    tab->go(QStringLiteral("/"));
    settle();
    EXPECT_EQ(tab->location(), QStringLiteral("/"));
}

TEST_F(RootViewTest, AHangingSessionCheckLosesTheSplashAfterTwelveSeconds) {
    NativeSplash::preserve();
    TovrelApp& root = start(AuthState::initial());
    settle();
    timers.advance(11999ms);
    EXPECT_FALSE(root.splashRemoved());
    EXPECT_TRUE(NativeSplash::isHolding());
    timers.advance(1ms);
    EXPECT_TRUE(root.splashRemoved());
    EXPECT_FALSE(NativeSplash::isHolding());
}

TEST_F(RootViewTest, EveryUserScopedHolderIsResetWhenTheUserOrTheCompanyChanges) {
    TovrelApp& root = start(signedIn(QStringLiteral("u1"), QStringLiteral("c1")));
    settle();
    ProviderContainer& container = root.container();
    const int first = container.read(userScopedCounterProvider);

    auth().set(signedIn(QStringLiteral("u1"), QStringLiteral("c1")));  // the same user again
    settle();
    EXPECT_EQ(container.read(userScopedCounterProvider), first);

    auth().set(signedIn(QStringLiteral("u1"), QStringLiteral("c2")));  // a company switch
    settle();
    const int afterSwitch = container.read(userScopedCounterProvider);
    EXPECT_GT(afterSwitch, first);

    auth().set(AuthState::signedOut());
    settle();
    auth().set(signedIn(QStringLiteral("u2"), QStringLiteral("c2")));  // someone else signs in
    settle();
    EXPECT_GT(container.read(userScopedCounterProvider), afterSwitch);
}

TEST_F(RootViewTest, TheUsageSessionFollowsTheSessionAndTheWindow) {
    TovrelApp& root = start(signedIn(QStringLiteral("u1"), QStringLiteral("c1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("/sessions/start")) == 1; }, 3000));
    EXPECT_TRUE(root.sessionActive());
    settle();
    EXPECT_EQ(requestsTo(QStringLiteral("/sessions/start")), 1) << "started once for a session already signed in";

    root.lifecycleChanged(TovrelApp::Lifecycle::paused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("/s1/end")) == 1; }, 3000));

    auth().set(AuthState::signedOut());
    settle();
    EXPECT_FALSE(root.sessionActive());
}

TEST_F(RootViewTest, MaintenanceCoversEveryPageAndStopsServerErrorRetries) {
    TovrelApp& root = start(AuthState::signedOut());
    settle();
    ProviderContainer& container = root.container();

    // Outside maintenance a failing list is retried by the container.
    container.read(failingListProvider);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_failingLoads == 1; }, 2000));
    timers.advance(200ms);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_failingLoads == 2; }, 2000));

    MaintenanceModeManager::notifyMaintenance();
    ASSERT_TRUE(root.maintenanceActive());
    ASSERT_NE(root.maintenanceOverlay(), nullptr);
    EXPECT_EQ(root.maintenanceOverlay()->geometry(), root.rect());

    // While the overlay is up the 503s are final: one more load, then nothing however long.
    container.invalidate(failingListProvider);
    container.read(failingListProvider);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_failingLoads == 3; }, 2000));
    timers.advance(3000ms);
    settle();
    EXPECT_EQ(g_failingLoads, 3);

    MaintenanceModeManager::dismiss();
    EXPECT_FALSE(root.maintenanceActive());
    EXPECT_EQ(root.maintenanceOverlay(), nullptr);
}

}  // namespace
}  // namespace calvora
