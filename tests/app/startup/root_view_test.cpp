#include "presentation/features/notifications/providers/unread_notifications_count_provider.h"
#include "app/app.h"

#include "core/async/timer_source.h"
#include "core/network/interceptor.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/network/http_client.h"
#include "core/network/network_exception.h"
#include "core/network/scripted_http_server.h"
#include "app/routes/app_router.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "core/router/router.h"
#include "session/services/session_tracking_service.h"
#include "core/async/run_task.h"
#include "core/format/clock_preference.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_storage.h"
#include "core/storage/secure_storage_provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "platform/windows_update_service.h"
#include "data/datasources/auth/auth_data_source.h"
#include "data/repositories/auth/auth_repository.h"
#include "session/auth/auth_provider.h"
#include "app/startup/app_preferences.h"
#include "app/startup/app_retry_policy.h"
#include "app/startup/intro_splash.h"
#include "app/startup/locale_notifier.h"
#include "core/theme/app_theme_notifier.h"
#include "presentation/features/settings/providers/user_settings_provider.h"

#include <QPushButton>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

// The session holder without its restore: the state the test gives it, changed by the test.
// Wired, it also takes the repository the real holder uses, so that its own calls (the
// silent user refresh) reach the backend; the restore then finds a state other than the
// initial one and does nothing.
class FakeAuthNotifier : public AuthNotifier {
public:
    FakeAuthNotifier(AuthState initial, bool wired) : initial_(std::move(initial)), wired_(wired) {}
    AuthState build() override {
        if (wired_) {
            AuthNotifier::build();
        }
        return initial_;
    }
    void set(AuthState next) { setState(std::move(next)); }

private:
    AuthState initial_;
    bool wired_;
};

// The session holder's backend: notes the path of every request and refuses it, as an
// unreachable backend would.
QCoro::Task<RequestStep> refusedSessionRequest(std::shared_ptr<QStringList> seen, RequestOptions options) {
    seen->append(options.path);
    co_return RequestStep::reject(
        NetworkException(NetworkErrorKind::ConnectionError, QStringLiteral("unreachable"), options));
}

std::shared_ptr<AuthRepository> recordingAuthRepository(std::shared_ptr<QStringList> seen) {
    HttpClientOptions client;
    client.baseUrl = QStringLiteral("http://backend.test/api/v1");
    auto http = std::make_shared<HttpClient>(client);
    http->addInterceptor(std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest = [seen](RequestOptions options) { return refusedSessionRequest(seen, std::move(options)); },
    }));
    return std::make_shared<AuthRepository>(std::make_shared<AuthDataSource>(std::make_shared<ApiClient>(http)),
                                            std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>()));
}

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

// The user's server settings as the test gives them.
class FakeUserSettingsNotifier : public UserSettingsNotifier {
public:
    explicit FakeUserSettingsNotifier(std::optional<UserSettings> settings) : settings_(std::move(settings)) {}
    QCoro::Task<std::optional<UserSettings>> build() override {
        std::optional<UserSettings> settings = settings_;
        co_return settings;
    }

private:
    std::optional<UserSettings> settings_;
};

int g_userScopedBuilds = 0;
const Provider<int> userScopedCounterProvider{
    "userScopedCounterProvider", [](Ref) { return ++g_userScopedBuilds; }, {.scope = &userScope}};

int g_failingLoads = 0;
const FutureProvider<int> failingListProvider{
    "failingListProvider", [](Ref) -> QCoro::Task<int> {
        ++g_failingLoads;
        Response reply;
        reply.statusCode = 503;
        throw NetworkException(NetworkErrorKind::BadResponse, QStringLiteral("unavailable"), RequestOptions{}, reply);
        co_return 0;
    }};

class RootViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        preferences = std::make_shared<PreferenceStore>(directory.path());
        // The permission pages have been seen: a signed-in user goes straight home.
        preferences->setBool(QStringLiteral("location_permission_asked"), true);
        preferences->setBool(QStringLiteral("notification_permission_asked"), true);
        g_userScopedBuilds = 0;
        g_failingLoads = 0;
    }
    void TearDown() override { app.reset(); }

    TovrelApp& start(AuthState initial, std::optional<UserSettings> settings = std::nullopt) {
        TovrelApp::Options options;
        options.container.overrides.push_back(userSettingsProvider.overrideWith(
            [settings] { return std::make_shared<FakeUserSettingsNotifier>(settings); }));
        options.clock = [this] { return today; };
        // The backend's health address keeps answering 503: the mode ends only when told.
        useAppMaintenance(options.container, maintenance);
        options.container.timers = &timers;
        options.container.overrides.push_back(preferenceStoreProvider.overrideWithValue(preferences));
        options.container.overrides.push_back(preloadedThemeProvider.overrideWithValue(preloadedTheme));
        // No keyring in tests: a memory credential store of this test's own.
        options.container.overrides.push_back(secureStorageProvider.overrideWithValue(
            std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>())));
        options.container.overrides.push_back(authProvider.overrideWith(
            [initial, wired = wiredSession] { return std::make_shared<FakeAuthNotifier>(initial, wired); }));
        options.container.overrides.push_back(
            authRepositoryProvider.overrideWithValue(recordingAuthRepository(sessionRequests)));
        // No release feed: a check fails at once, without the network.
        options.container.overrides.push_back(windowsUpdateServiceProvider.overrideWith(
            [] { return std::make_shared<WindowsUpdateService>(UpdateServiceConfig{}); }));
        const QString base = server.baseUrl();
        options.container.overrides.push_back(sessionTrackingServiceProvider.overrideWith([base, this](Ref) {
            HttpClientOptions client;
            client.baseUrl = base;
            return std::make_shared<SessionTrackingService>(
                std::make_shared<ApiClient>(std::make_shared<HttpClient>(client)), timers);
        }));
        for (const Override& extra : extraOverrides) {
            options.container.overrides.push_back(extra);
        }
        options.preferences = preferences;
        options.screens = &screens;
        options.timers = &timers;
        options.checkForUpdates = checkForUpdates;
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

    int userLoads() const {
        int count = 0;
        for (const QString& path : *sessionRequests) {
            count += path.endsWith(QStringLiteral("/auth/user")) ? 1 : 0;
        }
        return count;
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
    // What start-up would have preloaded from the preferences; none: the default theme.
    std::optional<ThemeState> preloadedTheme;
    ManualTimerSource timers;
    std::shared_ptr<MaintenanceModeManager> maintenance =
        std::make_shared<MaintenanceModeManager>(timers, []() -> QCoro::Task<int> { co_return 503; });
    AppScreenRegistry screens;
    ScriptedHttpServer server{[](const ReceivedRequest& request) {
        if (request.path().endsWith(QStringLiteral("/restarting"))) {
            return ScriptedReply::json(503, Json{{"message", "restarting"}});
        }
        if (request.path().endsWith(QStringLiteral("/sessions/start"))) {
            return ScriptedReply::json(200, Json{{"data", {{"session_id", "s1"}}}});
        }
        return ScriptedReply::json(200, Json::object());
    }};
    std::unique_ptr<TovrelApp> app;
    bool wiredSession = false;
    bool checkForUpdates = false;
    std::vector<Override> extraOverrides;
    std::shared_ptr<QStringList> sessionRequests = std::make_shared<QStringList>();
    QDateTime today = QDateTime(QDate(2025, 6, 2), QTime(9, 0));  // no season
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

// The root view lets go of the splash its container holds: the one start-up kept.
TEST_F(RootViewTest, AHangingSessionCheckLosesTheSplashAfterTwelveSeconds) {
    auto kept = std::make_shared<NativeSplash>();
    kept->preserve();
    extraOverrides.push_back(nativeSplashProvider.overrideWithValue(kept));
    TovrelApp& root = start(AuthState::initial());
    settle();
    timers.advance(11999ms);
    EXPECT_FALSE(root.splashRemoved());
    EXPECT_TRUE(kept->isHolding());
    timers.advance(1ms);
    EXPECT_TRUE(root.splashRemoved());
    EXPECT_FALSE(kept->isHolding());
}

TEST_F(RootViewTest, TheUpdateCheckRunsThreeSecondsAfterTheSplashGoes) {
    checkForUpdates = true;
    struct Case {
        const char* name;
        AuthState session;
        Milliseconds splashGoes;
    };
    const Case cases[] = {
        {"a settled session", AuthState::signedOut(), 0ms},
        {"a hanging session check", AuthState::initial(), 12000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset();
        const Milliseconds origin = timers.elapsed();
        TovrelApp& root = start(c.session);
        std::optional<Milliseconds> checkedAt;
        const ProviderSubscription watching =
            root.container().listen(windowsUpdateServiceProvider, [&](const auto&, const auto&) {
                if (!checkedAt) {
                    checkedAt = timers.elapsed() - origin;
                }
            });
        settle();
        timers.advance(c.splashGoes);
        settle();
        EXPECT_TRUE(root.splashRemoved());
        timers.advance(2999ms);
        settle();
        EXPECT_FALSE(checkedAt) << "checked too early";
        timers.advance(1ms);
        settle();
        ASSERT_TRUE(checkedAt);
        EXPECT_EQ(checkedAt->count(), (c.splashGoes + 3000ms).count());
    }
}

// The update check waits 3 s after the splash goes. A view closed within those seconds
// ends that wait with it: nothing is left waiting on the clock for a view that is gone.
TEST_F(RootViewTest, AViewClosedBeforeItsUpdateCheckLeavesNothingWaiting) {
    checkForUpdates = true;
    TovrelApp& root = start(AuthState::signedOut());
    settle();
    ASSERT_TRUE(root.splashRemoved());
    timers.advance(1000ms);
    ASSERT_EQ(timers.nextDelay(), 2000ms) << "the update check waits";
    app.reset();
    EXPECT_EQ(timers.pendingCount(), 0);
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

TEST_F(RootViewTest, TheUserIsRefreshedAtMostOncePerMinuteWhenTheWindowComesBack) {
    wiredSession = true;
    TovrelApp& root = start(signedIn(QStringLiteral("u1"), QStringLiteral("c1")));
    settle();
    ASSERT_EQ(userLoads(), 0);
    struct Return {
        Milliseconds hidden;  // how long the window was away before this return
        int refreshes;        // user loads so far
    };
    const Return returns[] = {
        {0ms, 1},                    // the first return refreshes
        {59999ms, 1},                // within a minute of that refresh
        {1ms, 2},                    // a minute after it
        {30000ms, 2}, {30000ms, 3},  // a minute after the last refresh, however many returns between
    };
    Milliseconds at{0};
    for (const Return& back : returns) {
        at += back.hidden;
        SCOPED_TRACE(at.count());
        root.lifecycleChanged(TovrelApp::Lifecycle::paused);
        timers.advance(back.hidden);
        root.lifecycleChanged(TovrelApp::Lifecycle::inactive);
        root.lifecycleChanged(TovrelApp::Lifecycle::resumed);
        settle();
        EXPECT_EQ(userLoads(), back.refreshes);
    }
}

TEST_F(RootViewTest, ReturningToTheWindowReloadsTheUnreadNotifications) {
    auto loads = std::make_shared<int>(0);
    extraOverrides.push_back(unreadNotificationsCountProvider.overrideWith([loads](Ref) -> QCoro::Task<int> {
        ++*loads;
        co_return 2;
    }));
    wiredSession = true;
    TovrelApp& root = start(signedIn(QStringLiteral("u1"), QStringLiteral("c1")));
    settle();
    // The badge keeps the count watched from the start.
    ASSERT_EQ(*loads, 1);
    root.lifecycleChanged(TovrelApp::Lifecycle::paused);
    settle();
    EXPECT_EQ(*loads, 1);
    root.lifecycleChanged(TovrelApp::Lifecycle::resumed);
    settle();
    EXPECT_EQ(*loads, 2);
}

// The backend client of the view's container sends the language its holder chose.
TEST_F(RootViewTest, RequestsCarryTheChosenLanguage) {
    const QString base = server.baseUrl();
    extraOverrides.push_back(httpClientProvider.overrideWith([base](Ref ref) {
        HttpClientOptions client = backendHttpClientOptions();
        client.baseUrl = base + QStringLiteral("/api/v1");
        return createBackendHttpClient(backendClientServices(ref), client);
    }));
    TovrelApp& root = start(AuthState::signedOut());
    settle();
    ProviderContainer& container = root.container();
    const auto sentLanguage = [&] {
        runTask(container.read(httpClientProvider)->get(QStringLiteral("/ping")));
        return server.requests().last().header("Accept-Language");
    };
    runTask(container.notifier(localeProvider).setLocale(Locale(QStringLiteral("pt"), QStringLiteral("BR"))));
    EXPECT_EQ(sentLanguage(), QByteArray("pt-BR"));
    runTask(container.notifier(localeProvider).syncFromDatabase(QStringLiteral("it_IT")));
    EXPECT_EQ(sentLanguage(), QByteArray("it-IT"));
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

    maintenance->notifyMaintenance();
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

    maintenance->dismiss();
    EXPECT_FALSE(root.maintenanceActive());
    EXPECT_EQ(root.maintenanceOverlay(), nullptr);
}

// The container's backend client and the overlay meet on the mode the container was given:
// a 503 from the client shows the overlay, "Try again" ends that mode, and a mode of
// another container never reaches this view.
TEST_F(RootViewTest, ABackendReplyOf503ShowsTheOverlayOfItsOwnContainer) {
    const QString base = server.baseUrl() + QStringLiteral("/api/v1");
    extraOverrides.push_back(httpClientProvider.overrideWith([base](Ref ref) {
        HttpClientOptions client = backendHttpClientOptions();
        client.baseUrl = base;
        return createBackendHttpClient(backendClientServices(ref), client);
    }));
    TovrelApp& root = start(AuthState::signedOut());
    settle();
    ManualTimerSource otherTimers;
    ProviderContainer other({.timers = &otherTimers});
    other.read(maintenanceModeManagerProvider)->notifyMaintenance();
    settle();
    EXPECT_FALSE(root.maintenanceActive());

    EXPECT_THROW(runTask(root.container().read(httpClientProvider)->get(QStringLiteral("/restarting"))),
                 NetworkException);
    EXPECT_TRUE(maintenance->isActive());
    ASSERT_TRUE(root.maintenanceActive());
    ASSERT_NE(root.maintenanceOverlay(), nullptr);

    timers.advance(MaintenanceOverlay::kRetryAfter);
    ASSERT_TRUE(root.maintenanceOverlay()->showsRetry());
    root.maintenanceOverlay()->retryButton()->click();
    EXPECT_FALSE(maintenance->isActive());
    EXPECT_FALSE(root.maintenanceActive());
    EXPECT_EQ(root.maintenanceOverlay(), nullptr);
    other.read(maintenanceModeManagerProvider)->dismiss();
}

TEST_F(RootViewTest, TheMaintenanceOverlayLiesAboveTheSeasonalDecoration) {
    today = QDateTime(QDate(2025, 10, 31), QTime(9, 0));
    TovrelApp& root = start(AuthState::signedOut());
    settle();
    const auto overlayIsOnTop = [&root] {
        const QObjectList stack = root.children();  // bottom to top
        return stack.indexOf(root.maintenanceOverlay()) > stack.indexOf(root.seasonalDrifter());
    };

    // The decoration arriving while maintenance is already shown stays beneath it.
    maintenance->notifyMaintenance();
    ASSERT_NE(root.maintenanceOverlay(), nullptr);
    runTask(root.container().notifier(appThemeProvider).setSeasonal(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.seasonalDrifter() != nullptr; }, 2000));
    EXPECT_EQ(root.seasonalDrifter()->season().id, QStringLiteral("halloween"));
    EXPECT_TRUE(overlayIsOnTop());

    // Maintenance coming back over a decoration already shown.
    maintenance->dismiss();
    maintenance->notifyMaintenance();
    ASSERT_NE(root.maintenanceOverlay(), nullptr);
    EXPECT_TRUE(overlayIsOnTop());
}

TEST_F(RootViewTest, NarrowWindowsGiveDialogsTheirOwnInsetAndEveryWidthItsSizeLimits) {
    TovrelApp& root = start(AuthState::signedOut());
    root.show();
    settle();
    const EdgeInsets narrow{16, 24, 16, 24};
    const std::optional<EdgeInsets> themeDefault = AppTheme::lightTheme().dialog.insetPadding;
    ASSERT_NE(themeDefault, narrow);
    struct Case {
        int width;
        std::optional<EdgeInsets> inset;
        double maxWidth;
    };
    const Case cases[] = {
        {600, themeDefault, 560}, {599, narrow, 560},         {1000, themeDefault, 700},
        {599, narrow, 560},       {2000, themeDefault, 1120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        root.resize(c.width, 720);
        ASSERT_TRUE(QTest::qWaitFor([&] { return root.width() == c.width; }, 2000));
        settle();
        const ThemeRef theme = currentTheme();
        EXPECT_EQ(theme->dialog.insetPadding, c.inset);
        EXPECT_DOUBLE_EQ(theme->dialog.constraints.maxWidth, c.maxWidth);
        EXPECT_EQ(theme->dialog.constraints, AppTheme::dialogConstraintsFor(c.width));
    }
}

// Each root view applies its theme to the application when it starts, whatever an earlier
// view or another window left applied.
TEST_F(RootViewTest, ANewRootAppliesItsThemeEvenWhenAnEarlierRootHadTheSame) {
    start(AuthState::signedOut());
    settle();
    ASSERT_EQ(currentTheme()->brightness, Brightness::light);
    const AppThemeData applied = *currentTheme();
    app.reset();

    applyTheme(AppTheme::darkTheme());
    ASSERT_EQ(currentTheme()->brightness, Brightness::dark);
    start(AuthState::signedOut());
    settle();
    EXPECT_EQ(currentTheme()->brightness, Brightness::light);
    EXPECT_TRUE(*currentTheme() == applied);
}

TEST_F(RootViewTest, TheSeasonalThemeIsOfferedOncePerSeasonAndYearOnADevice) {
    today = QDateTime(QDate(2025, 10, 31), QTime(9, 0));
    AuthState session = signedIn(QStringLiteral("u1"), QStringLiteral("c1"));
    session.user->createdAt = DateTime::utc(2024, 1, 1);
    TovrelApp& root = start(session);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.seasonalOfferBanner() != nullptr; }, 2000));
    EXPECT_EQ(preferences->getBool(QStringLiteral("halloween_offered_2025")), true);
    // Dismissed; the next sign-in of the year offers nothing.
    const QList<QPushButton*> buttons = root.seasonalOfferBanner()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons.first()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.seasonalOfferBanner() == nullptr; }, 2000));
    auth().set(AuthState::signedOut());
    settle();
    auth().set(session);
    settle();
    EXPECT_EQ(root.seasonalOfferBanner(), nullptr);
    EXPECT_FALSE(root.container().read(appThemeProvider).seasonal);
}

TEST_F(RootViewTest, TheUsersServerSettingsApplyTheirThemeOncePerSignIn) {
    UserSettings settings;
    settings.theme = QStringLiteral("dark");
    settings.timeFormat = QStringLiteral("12h");
    settings.customTheme = SharedJson(Json{{"primary_color", "12AB3"}, {"font_scale", 1.2}, {"radius_scale", 0.5}});
    TovrelApp& root = start(signedIn(QStringLiteral("u1"), QStringLiteral("c1")), settings);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return root.container().read(appThemeProvider).mode == AppThemeMode::dark; }, 2000));
    const ThemeState theme = root.container().read(appThemeProvider);
    EXPECT_FALSE(theme.seedColor) << "a colour that is not six hexadecimal digits changes nothing";
    EXPECT_DOUBLE_EQ(theme.fontScale, 1.2);
    EXPECT_DOUBLE_EQ(theme.radiusScale, 0.5);
    EXPECT_TRUE(ClockPreference::isTwelveHour());

    // The device's own choice after that is not overridden again in the same sign-in.
    runTask(root.container().notifier(appThemeProvider).setThemeMode(AppThemeMode::light));
    settle();
    EXPECT_EQ(root.container().read(appThemeProvider).mode, AppThemeMode::light);
}

TEST_F(RootViewTest, AServerThemeOfSystemKeepsTheDevicesChoice) {
    preferences->setInt(QStringLiteral("theme_mode"), 2);  // dark on this device
    preloadedTheme = runTask(AppThemeNotifier::preloadTheme(preferences));
    UserSettings settings;
    settings.theme = QStringLiteral("system");
    settings.customTheme = SharedJson(Json{{"primary_color", "#12AB34"}});
    TovrelApp& root = start(signedIn(QStringLiteral("u1"), QStringLiteral("c1")), settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.container().read(appThemeProvider).seedColor.has_value(); }, 2000));
    EXPECT_EQ(root.container().read(appThemeProvider).mode, AppThemeMode::dark);
    EXPECT_EQ(root.container().read(appThemeProvider).seedColor, QColor(0x12, 0xAB, 0x34));
}

}  // namespace
}  // namespace calvora
