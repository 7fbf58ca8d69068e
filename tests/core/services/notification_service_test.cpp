#include "core/services/badge_service.h"
#include "core/services/desktop_notifier.h"
#include "platform/firebase_service.h"
#include "core/services/notification_navigation_handler.h"
#include "core/services/notification_service.h"
#include "fake_dbus_link.h"

#include "core/async/run_task.h"
#include "core/network/api_client.h"
#include "core/network/interceptor.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace calvora {
namespace {

using testing::FakeDBusLink;

struct BackendCall {
    QString method;
    QString path;
    Json body;
};

// The backend client over a transport that never leaves the process: an interceptor
// answers each request (or fails it) and records it.
class RecordingBackend final : public Interceptor {
public:
    std::vector<BackendCall> calls;
    bool fail = false;

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override {
        calls.push_back({options.method, options.path, options.data.json()});
        if (fail) {
            co_return RequestStep::reject(
                NetworkException(NetworkErrorKind::ConnectionError, QStringLiteral("refused"), options));
        }
        Response response;
        response.statusCode = 200;
        response.method = options.method;
        response.path = options.path;
        co_return RequestStep::resolve(response);
    }
};

struct FakeBackend {
    std::shared_ptr<RecordingBackend> recorder = std::make_shared<RecordingBackend>();
    std::shared_ptr<ApiClient> api = [this] {
        auto client = std::make_shared<HttpClient>(backendHttpClientOptions());
        client->addInterceptor(recorder);
        return std::make_shared<ApiClient>(client);
    }();
    std::vector<BackendCall>& calls = recorder->calls;
    bool& fail = recorder->fail;

    std::shared_ptr<ApiClient> request() const { return api; }
};

// A push client for the platforms that have one.
class FakePushClient final : public PushMessagingClient {
public:
    std::optional<QString> deviceToken = QStringLiteral("tok-1");
    bool settingsFail = false;
    int permissionRequests = 0;
    int listenerSetUps = 0;

    QCoro::Task<PushNotificationSettings> notificationSettings() override {
        if (settingsFail) {
            throw std::runtime_error("settings unreadable");
        }
        co_return PushNotificationSettings{true};
    }
    QCoro::Task<PushNotificationSettings> requestPermission() override {
        ++permissionRequests;
        co_return PushNotificationSettings{true};
    }
    QCoro::Task<std::optional<QString>> token() override { co_return deviceToken; }
    void setUpListeners() override { ++listenerSetUps; }
};

// A notifier that records what it was asked to show.
class RecordingNotifier final : public DesktopNotifier {
public:
    int initializations = 0;
    NotifierIdentity identity;
    TapHandler onTap;
    QList<std::tuple<int, QString, QString, QString>> shown;
    QList<int> cancelled;
    bool throwOnShow = false;

    bool initialize(const NotifierIdentity& id, TapHandler tap) override {
        ++initializations;
        identity = id;
        onTap = std::move(tap);
        return true;
    }
    void show(int id, const QString& title, const QString& body, const QString& payload) override {
        if (throwOnShow) {
            throw std::runtime_error("no service");
        }
        shown.append({id, title, body, payload});
    }
    void cancel(int id) override { cancelled << id; }
};

TEST(NotificationService, DesktopHasNoPushClientAndSendsNothing) {
    FakeBackend backend;
    NotificationService service(backend.request(), {}, std::make_shared<RecordingNotifier>());
    EXPECT_THROW(runTask(service.initialize()), PushUnavailableError);
    EXPECT_THROW(runTask(service.initialize(true)), PushUnavailableError);
    EXPECT_THROW(runTask(service.sendStoredTokenToServer()), PushUnavailableError);
    EXPECT_THROW(runTask(service.removeTokenFromServer()), PushUnavailableError);
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_FALSE(service.isPushInitialized());
}

TEST(NotificationService, RegistersTheTokenWithTheLinuxPlatform) {
    FakeBackend backend;
    auto client = std::make_shared<FakePushClient>();
    NotificationService service(
        backend.request(), [client] { return client; }, std::make_shared<RecordingNotifier>());
    runTask(service.initialize());
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].method, QStringLiteral("POST"));
    EXPECT_EQ(backend.calls[0].path, QStringLiteral("/auth/device-token"));
    EXPECT_EQ(backend.calls[0].body, (Json{{"token", "tok-1"}, {"platform", "linux"}}));
    EXPECT_TRUE(service.isPushInitialized());
    EXPECT_EQ(service.cachedToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(client->listenerSetUps, 1);

    // Initialised already: only the token goes out again.
    runTask(service.initialize());
    EXPECT_EQ(backend.calls.size(), 2u);
    EXPECT_EQ(client->permissionRequests, 1);
}

TEST(NotificationService, UnreadableSettingsEndInitializeQuietlyUnlessAsking) {
    FakeBackend backend;
    auto client = std::make_shared<FakePushClient>();
    client->settingsFail = true;
    NotificationService service(
        backend.request(), [client] { return client; }, std::make_shared<RecordingNotifier>());
    runTask(service.initialize(false));
    EXPECT_FALSE(service.isPushInitialized());
    EXPECT_TRUE(backend.calls.empty());
    runTask(service.initialize(true));
    EXPECT_TRUE(service.isPushInitialized());
    EXPECT_EQ(backend.calls.size(), 1u);
}

TEST(NotificationService, BackendFailuresAreNeverReported) {
    FakeBackend backend;
    backend.fail = true;
    auto client = std::make_shared<FakePushClient>();
    NotificationService service(
        backend.request(), [client] { return client; }, std::make_shared<RecordingNotifier>());
    EXPECT_NO_THROW(runTask(service.initialize()));
    EXPECT_NO_THROW(runTask(service.removeTokenFromServer()));
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_EQ(backend.calls[1].method, QStringLiteral("DELETE"));
    EXPECT_EQ(backend.calls[1].body, (Json{{"token", "tok-1"}}));
    EXPECT_FALSE(service.isPushInitialized());
    EXPECT_EQ(service.cachedToken(), std::nullopt);
}

TEST(NotificationService, BackendThatNeverAnswersEndsWithTheClientTimeOut) {
    // A backend that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(silent.serverPort());
    options.receiveTimeout = std::chrono::milliseconds(300);
    auto api = std::make_shared<ApiClient>(std::make_shared<HttpClient>(options));
    auto client = std::make_shared<FakePushClient>();
    NotificationService service(
        api, [client] { return client; }, std::make_shared<RecordingNotifier>());
    EXPECT_NO_THROW(runTask(service.initialize()));  // the POST times out quietly
    EXPECT_NO_THROW(runTask(service.removeTokenFromServer()));
    EXPECT_FALSE(service.isPushInitialized());
    EXPECT_EQ(held.size(), 2);
}

TEST(NotificationService, RemovalWithoutClientOrTokenChangesNothing) {
    auto client = std::make_shared<FakePushClient>();
    FakeBackend backend;
    NotificationService signedIn(
        backend.request(), [client] { return client; }, std::make_shared<RecordingNotifier>());
    runTask(signedIn.initialize());
    client->deviceToken.reset();
    NotificationService signedOut(
        {}, [client] { return client; }, std::make_shared<RecordingNotifier>());
    runTask(signedOut.removeTokenFromServer());
    // The signed-in service still has its cached token; without a backend nothing is sent.
    runTask(signedIn.removeTokenFromServer());
    EXPECT_EQ(backend.calls.size(), 2u);
    NotificationService noToken(
        backend.request(), [client] { return client; }, std::make_shared<RecordingNotifier>());
    runTask(noToken.removeTokenFromServer());
    EXPECT_EQ(backend.calls.size(), 2u);
}

TEST(NotificationService, ShowsLocalNotificationsWithJsonPayload) {
    auto notifier = std::make_shared<RecordingNotifier>();
    NotificationService service({}, {}, notifier);
    service.showLocalNotification(NotificationService::kCheckInReminderId, QStringLiteral("Time clock"),
                                  QStringLiteral("Check in"),
                                  Json{{"type", "time_clock_reminder"}, {"action", "checkin"}});
    service.showLocalNotification(2, QStringLiteral("b"), QStringLiteral("c"));
    service.cancelLocalNotification(2);
    EXPECT_EQ(notifier->initializations, 1);
    EXPECT_EQ(notifier->identity.applicationName, QStringLiteral("Calvora"));
    EXPECT_EQ(notifier->identity.applicationId, QStringLiteral("Ondrik.Tovrel"));
    ASSERT_EQ(notifier->shown.size(), 2);
    EXPECT_EQ(std::get<0>(notifier->shown[0]), 9001);
    EXPECT_EQ(Json::parse(std::get<3>(notifier->shown[0]).toStdString()),
              (Json{{"type", "time_clock_reminder"}, {"action", "checkin"}}));
    EXPECT_EQ(std::get<3>(notifier->shown[1]), QStringLiteral("{}"));
    EXPECT_EQ(notifier->cancelled, QList<int>{2});

    notifier->throwOnShow = true;
    EXPECT_NO_THROW(service.showLocalNotification(3, QStringLiteral("x"), QStringLiteral("y")));
}

TEST(NotificationService, TapOnTimeClockReminderRunsTheHookOnce) {
    auto notifier = std::make_shared<RecordingNotifier>();
    NotificationService service({}, {}, notifier);
    service.showLocalNotification(1, QStringLiteral("t"), QStringLiteral("b"));
    int runs = 0;
    NotificationService::setTimeClockReminderHook([&runs] { ++runs; });
    const std::vector<std::pair<QString, int>> taps{
        {QStringLiteral(R"({"type": "time_clock_reminder", "action": "checkin"})"), 1},
        {QStringLiteral(R"({"type": "other"})"), 0},
        {QStringLiteral("not json"), 0},
        {QStringLiteral(R"(["time_clock_reminder"])"), 0},
        {QString(), 0},
    };
    for (const auto& [payload, expected] : taps) {
        runs = 0;
        notifier->onTap(payload);
        EXPECT_EQ(runs, expected) << payload.toStdString();
    }
    NotificationService::setTimeClockReminderHook({});
    EXPECT_NO_THROW(notifier->onTap(QStringLiteral(R"({"type": "time_clock_reminder"})")));
}

TEST(FreedesktopNotifier, NotifyCallHasTheServiceSignature) {
    auto bus = std::make_shared<FakeDBusLink>();
    FreedesktopNotifier notifier(bus);
    QStringList taps;
    ASSERT_TRUE(notifier.initialize({"Calvora", "Ondrik.Tovrel", "guid", "calvora"},
                                    [&taps](const QString& payload) { taps << payload; }));
    bus->reply("GetCapabilities", 0, {QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}});
    notifier.show(9001, QStringLiteral("Time clock"), QStringLiteral("Check <in> & go"), QStringLiteral("{\"a\":1}"));

    const auto notify = bus->callsTo(QStringLiteral("Notify"));
    ASSERT_EQ(notify.size(), 1);
    const QDBusMessage& message = notify[0];
    EXPECT_EQ(message.service(), QStringLiteral("org.freedesktop.Notifications"));
    EXPECT_EQ(message.path(), QStringLiteral("/org/freedesktop/Notifications"));
    EXPECT_EQ(message.interface(), QStringLiteral("org.freedesktop.Notifications"));
    const QVariantList args = message.arguments();
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[0].toString(), QStringLiteral("Calvora"));
    EXPECT_EQ(args[1].metaType(), QMetaType::fromType<uint>());
    EXPECT_EQ(args[1].toUInt(), 0u);
    EXPECT_EQ(args[3].toString(), QStringLiteral("Time clock"));
    EXPECT_EQ(args[4].toString(), QStringLiteral("Check &lt;in&gt; &amp; go"));
    EXPECT_EQ(args[5].toStringList(), (QStringList{QStringLiteral("default"), QString()}));
    EXPECT_EQ(args[6].metaType(), QMetaType::fromType<QVariantMap>());
    EXPECT_EQ(args[6].toMap().value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("calvora"));
    EXPECT_EQ(args[7].metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(args[7].toInt(), -1);

    // The service answers with its id; a click on it hands the payload back.
    bus->reply("Notify", 0, {uint(77)});
    bus->emitSignal("ActionInvoked", {uint(78), QStringLiteral("default")});
    bus->emitSignal("ActionInvoked", {uint(77), QStringLiteral("other")});
    EXPECT_TRUE(taps.isEmpty());
    bus->emitSignal("ActionInvoked", {uint(77), QStringLiteral("default")});
    EXPECT_EQ(taps, QStringList{QStringLiteral("{\"a\":1}")});

    // Showing the same id again replaces the shown one; cancelling closes it.
    notifier.show(9001, QStringLiteral("again"), QStringLiteral("b"), QStringLiteral("{}"));
    EXPECT_EQ(bus->callsTo(QStringLiteral("Notify")).value(1).arguments().value(1).toUInt(), 77u);
    bus->reply("Notify", 1, {uint(77)});
    notifier.cancel(9001);
    const auto close = bus->callsTo(QStringLiteral("CloseNotification"));
    ASSERT_EQ(close.size(), 1);
    EXPECT_EQ(close[0].arguments().value(0).toUInt(), 77u);
    EXPECT_EQ(close[0].arguments().value(0).metaType(), QMetaType::fromType<uint>());
}

TEST(FreedesktopNotifier, PlainBodyWithoutMarkupAndCancelBeforeTheReply) {
    auto bus = std::make_shared<FakeDBusLink>();
    FreedesktopNotifier notifier(bus);
    ASSERT_TRUE(notifier.initialize({"Calvora", {}, {}, "calvora"}, {}));
    bus->reply("GetCapabilities", 0, {QStringList{QStringLiteral("body")}});
    notifier.show(5, QStringLiteral("t"), QStringLiteral("a & b"), QStringLiteral("{}"));
    EXPECT_EQ(bus->callsTo(QStringLiteral("Notify")).value(0).arguments().value(4).toString(), QStringLiteral("a & b"));
    notifier.cancel(5);  // the service has not answered yet
    EXPECT_TRUE(bus->callsTo(QStringLiteral("CloseNotification")).isEmpty());
    bus->reply("Notify", 0, {uint(12)});
    const auto close = bus->callsTo(QStringLiteral("CloseNotification"));
    ASSERT_EQ(close.size(), 1);
    EXPECT_EQ(close[0].arguments().value(0).toUInt(), 12u);
}

TEST(FreedesktopNotifier, ANotificationTheServiceNeverAnsweredDoesNotKeepTheBusAlive) {
    auto bus = std::make_shared<FakeDBusLink>();
    const std::weak_ptr<FakeDBusLink> watch = bus;
    {
        FreedesktopNotifier notifier(bus);
        ASSERT_TRUE(notifier.initialize({"Calvora", {}, {}, "calvora"}, {}));
        notifier.show(3, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("{}"));
        ASSERT_EQ(bus->callsTo(QStringLiteral("Notify")).size(), 1);  // still unanswered
    }
    bus.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(FreedesktopNotifier, NoSessionBusMeansNoNotifications) {
    auto bus = std::make_shared<FakeDBusLink>();
    bus->connected = false;
    FreedesktopNotifier notifier(bus);
    EXPECT_FALSE(notifier.initialize({"Calvora", {}, {}, "calvora"}, {}));
    notifier.show(1, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("{}"));
    EXPECT_TRUE(bus->calls.isEmpty());
}

TEST(BadgeService, SendsTheLauncherEntrySignalWhereTheDesktopShowsBadges) {
    auto bus = std::make_shared<FakeDBusLink>();
    BadgeService badge(
        std::make_shared<UnityLauncherBadge>(bus, QStringLiteral("calvora.desktop"), QStringLiteral("ubuntu:GNOME")));
    badge.initialize();
    ASSERT_TRUE(badge.isSupported());
    EXPECT_EQ(syncBadge(badge, 3, 4), 7);
    badge.removeBadge();
    ASSERT_EQ(bus->sent.size(), 2);
    const QDBusMessage& update = bus->sent[0];
    EXPECT_EQ(update.type(), QDBusMessage::SignalMessage);
    EXPECT_EQ(update.interface(), QStringLiteral("com.canonical.Unity.LauncherEntry"));
    EXPECT_EQ(update.member(), QStringLiteral("Update"));
    EXPECT_EQ(update.arguments().value(0).toString(), QStringLiteral("application://calvora.desktop"));
    const QVariantMap properties = update.arguments().value(1).toMap();
    EXPECT_EQ(properties.value(QStringLiteral("count")).toLongLong(), 7);
    EXPECT_EQ(properties.value(QStringLiteral("count")).metaType(), QMetaType::fromType<qint64>());
    EXPECT_TRUE(properties.value(QStringLiteral("count-visible")).toBool());
    const QVariantMap removed = bus->sent[1].arguments().value(1).toMap();
    EXPECT_EQ(removed.value(QStringLiteral("count")).toLongLong(), 0);
    EXPECT_FALSE(removed.value(QStringLiteral("count-visible")).toBool());
}

TEST(BadgeService, NothingIsSentWhereTheDesktopHasNoBadge) {
    struct Case {
        const char* desktop;
        bool badges;
    };
    for (const Case& c : {Case{"KDE", true}, Case{"Unity", true}, Case{"Budgie:GNOME", true}, Case{"GNOME", false},
                          Case{"XFCE", false}, Case{"", false}}) {
        EXPECT_EQ(UnityLauncherBadge::desktopShowsLauncherBadges(QString::fromLatin1(c.desktop)), c.badges)
            << c.desktop;
    }
    auto bus = std::make_shared<FakeDBusLink>();
    BadgeService badge(
        std::make_shared<UnityLauncherBadge>(bus, QStringLiteral("calvora.desktop"), QStringLiteral("GNOME")));
    badge.initialize();
    EXPECT_FALSE(badge.isSupported());
    badge.updateBadge(5);
    badge.removeBadge();
    EXPECT_TRUE(bus->sent.isEmpty());
}

TEST(BadgeService, CountTreatsLoadingOrFailedAsZero) {
    EXPECT_EQ(badgeCount(3, 4), 7);
    EXPECT_EQ(badgeCount(std::nullopt, 4), 4);
    EXPECT_EQ(badgeCount(2, std::nullopt), 2);
    EXPECT_EQ(badgeCount(std::nullopt, std::nullopt), 0);
}

TEST(NotificationNavigation, ActionRouteBecomesAnAppPath) {
    const LegacyUrlRewrite rewrite = [](const QString& location) {
        return location.startsWith(QLatin1String("/projects/")) ? QStringLiteral("/projects/detail/") + location.mid(10)
                                                                : location;
    };
    struct Case {
        std::optional<QString> route;
        std::optional<QString> path;
    };
    const std::vector<Case> cases{
        {QStringLiteral("https://app.example.com/projects/12?tab=files"),
         QStringLiteral("/projects/detail/12?tab=files")},
        {QStringLiteral("/projects/12?tab=files"), QStringLiteral("/projects/detail/12?tab=files")},
        {QStringLiteral("/quotes/5"), QStringLiteral("/quotes/5")},
        {QStringLiteral("https://app.example.com/backoffice/users"), std::nullopt},
        {QStringLiteral("/backoffice"), std::nullopt},
        {QStringLiteral("https://app.example.com/"), std::nullopt},
        {QStringLiteral("https://app.example.com"), std::nullopt},
        {QStringLiteral("/"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt},
        {QStringLiteral("http://[::1"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationNavigationHandler::appPathFromActionRoute(c.route, rewrite), c.path)
            << c.route.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST(FirebaseService, EventsCompleteAtOnceAndTracesMeasureLocally) {
    EXPECT_NO_THROW(runTask(FirebaseService::logEvent(QStringLiteral("login"), Json{{"method", "email"}})));
    EXPECT_NO_THROW(runTask(FirebaseService::logQualifyLead(QStringLiteral("won"))));
    PerformanceTrace trace = FirebaseService::createTrace(QStringLiteral("storage_upload"));
    EXPECT_EQ(trace.name(), QStringLiteral("storage_upload"));
    EXPECT_EQ(trace.elapsedMs(), std::nullopt);
    trace.start();
    trace.stop();
    const auto measured = trace.elapsedMs();
    ASSERT_TRUE(measured);
    EXPECT_GE(*measured, 0);
    EXPECT_EQ(trace.elapsedMs(), measured);  // stopped: it no longer moves
}

}  // namespace
}  // namespace calvora
