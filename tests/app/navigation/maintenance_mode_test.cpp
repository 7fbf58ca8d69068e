#include <gtest/gtest.h>

#include <QByteArray>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

#include "core/async/run_task.h"
#include "core/navigation/app_state_tracker.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "app/navigation/maintenance_overlay.h"
#include "core/navigation/shell_backend_hooks.h"
#include "core/network/backend_client_hooks.h"
#include "core/state/provider_container.h"
#include "support/qt_printers.h"

namespace calvora {
namespace {

using std::chrono::seconds;

// The backend's health address as the test scripts it: a status, or no answer at all.
struct ScriptedHealth {
    int checks = 0;
    std::function<int(int check)> answer;  // throws for "no reply"
};

class MaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        mode.setOnMaintenanceChanged([this](bool active) { told << active; });
    }

    ManualTimerSource timers;
    ScriptedHealth health{0, [](int) { return 503; }};
    QList<bool> told;
    std::shared_ptr<MaintenanceModeManager> maintenance =
        std::make_shared<MaintenanceModeManager>(timers, [this]() -> QCoro::Task<int> {
            const int check = ++health.checks;
            co_return health.answer(check);
        });
    MaintenanceModeManager& mode = *maintenance;
};

TEST_F(MaintenanceTest, RepeatedUnavailableRepliesStartOneModeAndOnePoll) {
    mode.notifyMaintenance();
    timers.advance(seconds(2));
    mode.notifyMaintenance();
    EXPECT_EQ(told, QList<bool>{true});
    EXPECT_EQ(timers.pendingCount(), 1);
    EXPECT_EQ(mode.elapsedSinceStart(), Milliseconds(2000));
    timers.advance(seconds(3));
    EXPECT_EQ(health.checks, 1);  // the first check 5 s after the mode began
}

TEST_F(MaintenanceTest, TheFirstHealthyReplyEndsTheMode) {
    health.answer = [this](int) {
        if (timers.elapsed() < seconds(12)) {
            throw std::runtime_error("connection refused");
        }
        return 200;
    };
    mode.notifyMaintenance();
    timers.advance(seconds(14));
    EXPECT_TRUE(mode.isActive());
    timers.advance(seconds(1));
    EXPECT_FALSE(mode.isActive());
    EXPECT_EQ(told, (QList<bool>{true, false}));
    EXPECT_EQ(health.checks, 3);
    EXPECT_EQ(timers.pendingCount(), 0);
    EXPECT_EQ(mode.elapsedSinceStart(), std::nullopt);
}

TEST_F(MaintenanceTest, OtherSuccessfulStatusesDoNotCount) {
    health.answer = [](int) { return 204; };
    mode.notifyMaintenance();
    timers.advance(seconds(60));
    EXPECT_TRUE(mode.isActive());
    EXPECT_EQ(health.checks, 12);
}

TEST_F(MaintenanceTest, GivesUpAfterTenMinutesAndStartsAfreshOnTheNextReply) {
    mode.notifyMaintenance();
    timers.advance(seconds(600));
    EXPECT_TRUE(mode.isActive());
    timers.advance(seconds(5));
    EXPECT_FALSE(mode.isActive());
    EXPECT_EQ(health.checks, 120);  // no request once the ten minutes are over

    timers.advance(seconds(30));
    mode.notifyMaintenance();
    EXPECT_EQ(mode.elapsedSinceStart(), Milliseconds(0));
    EXPECT_EQ(told, (QList<bool>{true, false, true}));
}

TEST_F(MaintenanceTest, DismissingEndsOnceAndStopsThePoll) {
    mode.notifyMaintenance();
    mode.dismiss();
    mode.dismiss();
    EXPECT_EQ(told, (QList<bool>{true, false}));
    timers.advance(seconds(30));
    EXPECT_EQ(health.checks, 0);
    // Without a listener the mode still runs.
    mode.setOnMaintenanceChanged({});
    mode.notifyMaintenance();
    timers.advance(seconds(5));
    EXPECT_EQ(health.checks, 1);
}

TEST_F(MaintenanceTest, TheOverlayOffersRetryThirtySecondsAfterTheStart) {
    mode.notifyMaintenance();
    timers.advance(seconds(10));
    QWidget window;
    window.resize(800, 600);
    MaintenanceOverlay overlay(maintenance, &window, &timers);
    EXPECT_EQ(overlay.geometry(), window.rect());
    EXPECT_FALSE(overlay.showsRetry());
    EXPECT_EQ(overlay.titleText(), QStringLiteral("System Update in Progress"));
    EXPECT_EQ(overlay.descriptionText(), QStringLiteral("We're applying improvements. This only takes a few seconds."));
    timers.advance(seconds(19));
    EXPECT_FALSE(overlay.showsRetry());
    timers.advance(seconds(1));
    EXPECT_TRUE(overlay.showsRetry());
    EXPECT_EQ(overlay.descriptionText(),
              QStringLiteral("This is taking longer than expected. Tap below to try again."));
    overlay.retryButton()->click();
    EXPECT_FALSE(mode.isActive());
}

TEST_F(MaintenanceTest, AnOverlayShownLateOffersRetryAtOnce) {
    mode.notifyMaintenance();
    timers.advance(seconds(40));
    MaintenanceOverlay overlay(maintenance, nullptr, &timers);
    EXPECT_TRUE(overlay.showsRetry());
    EXPECT_EQ(overlay.retryButton()->text(), QStringLiteral("Try again"));
}

TEST_F(MaintenanceTest, AnOverlayGoneBeforeItsTimerLeavesNothingBehind) {
    mode.notifyMaintenance();
    const int poll = timers.pendingCount();
    {
        MaintenanceOverlay overlay(maintenance, nullptr, &timers);
        EXPECT_EQ(timers.pendingCount(), poll + 1);
    }
    EXPECT_EQ(timers.pendingCount(), poll);
}

// One answer of a fixed status to whatever the client asks, on 127.0.0.1.
class FixedStatusServer : public QTcpServer {
public:
    explicit FixedStatusServer(int status) : status_(status) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                requests << socket->readAll();
                const QByteArray reply =
                    "HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                socket->write(reply);
                socket->disconnectFromHost();
            });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    QList<QByteArray> requests;

private:
    int status_;
};

TEST(MaintenanceHealthRequest, AsksTheBackendHealthAddressWithoutSessionHeaders) {
    FixedStatusServer server(200);
    const QByteArray previous = qgetenv("CALVORA_API_BASE_URL");
    qputenv("CALVORA_API_BASE_URL", server.base().toUtf8());
    const int status = runTask(MaintenanceModeManager::askBackendHealth(), {.timeLimit = Milliseconds(4000)});
    qputenv("CALVORA_API_BASE_URL", previous);
    EXPECT_EQ(status, 200);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /system/health HTTP/1.1"));
    EXPECT_FALSE(server.requests[0].toLower().contains("authorization"));
}

TEST(AppStateTrackerTest, TellsForegroundAndBackgroundToTheBackendClient) {
    BackendClientHooks hooks;
    const auto appState = std::make_shared<AppStateTracker>();
    connectShellToBackendClient(hooks, appState, nullptr);
    AppStateTracker& tracker = *appState;
    tracker.markBackground();
    EXPECT_FALSE(tracker.isForeground());
    EXPECT_EQ(hooks.appState(), QStringLiteral("background"));
    tracker.markForeground();
    EXPECT_EQ(hooks.appState(), QStringLiteral("foreground"));
    hooks.notifyMaintenance();  // no mode to start: nothing happens
}

// Each container has its own mode: a 503 told to one container's backend client starts that
// container's mode, on its timers, and the other's stays off. The overlay ends the mode it
// was given.
TEST(MaintenanceWiring, EachContainerHasItsOwnMode) {
    // The backend stays down; no request leaves the test.
    const Override downBackend = maintenanceModeManagerProvider.overrideWith([](Ref ref) {
        return std::make_shared<MaintenanceModeManager>(ref.container().timers(),
                                                        []() -> QCoro::Task<int> { co_return 503; });
    });
    ManualTimerSource firstTimers;
    ManualTimerSource secondTimers;
    ProviderContainer first({.overrides = {downBackend}, .timers = &firstTimers});
    ProviderContainer second({.overrides = {downBackend}, .timers = &secondTimers});
    for (ProviderContainer* container : {&first, &second}) {
        connectShellToBackendClient(*container->read(backendClientHooksProvider),
                                    container->read(appStateTrackerProvider),
                                    container->read(maintenanceModeManagerProvider));
    }
    const auto firstMode = first.read(maintenanceModeManagerProvider);
    const auto secondMode = second.read(maintenanceModeManagerProvider);
    ASSERT_NE(firstMode, secondMode);

    first.read(backendClientHooksProvider)->notifyMaintenance();
    EXPECT_TRUE(firstMode->isActive());
    EXPECT_FALSE(secondMode->isActive());
    EXPECT_EQ(firstTimers.pendingCount(), 1) << "the poll runs on its container's timers";
    EXPECT_EQ(secondTimers.pendingCount(), 0);

    second.read(backendClientHooksProvider)->notifyMaintenance();
    firstTimers.advance(seconds(40));
    MaintenanceOverlay overlay(secondMode, nullptr, &secondTimers);
    EXPECT_FALSE(overlay.showsRetry()) << "the second mode began just now";
    secondTimers.advance(seconds(30));
    ASSERT_TRUE(overlay.showsRetry());
    overlay.retryButton()->click();
    EXPECT_FALSE(secondMode->isActive());
    EXPECT_TRUE(firstMode->isActive());
}

}  // namespace
}  // namespace calvora
