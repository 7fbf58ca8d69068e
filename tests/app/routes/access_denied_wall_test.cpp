#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>

#include "core/async/detach.h"
#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "presentation/common/routing/access_denied_wall.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "support/qt_printers.h"

namespace calvora {
namespace {

// Holds a coroutine until the test opens it.
class Hold {
public:
    struct Awaiter {
        Hold* hold;
        bool await_ready() const noexcept { return hold->open_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { hold->waiter_ = waiter; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    void open() {
        open_ = true;
        if (auto waiter = std::exchange(waiter_, {})) {
            waiter.resume();
        }
    }

private:
    bool open_ = false;
    std::coroutine_handle<> waiter_;
};

struct Recorded {
    QStringList permissionsAsked;
    QStringList successes;
    int errors = 0;
    int refreshes = 0;
};

AccessWallServices recordingServices(const std::shared_ptr<Recorded>& log, Hold* hold, std::optional<QString> reply,
                                     bool failRequest = false, bool failRefresh = false) {
    AccessWallServices services;
    services.requestAccess = [log, hold, reply,
                              failRequest](QString permission) -> QCoro::Task<std::optional<QString>> {
        log->permissionsAsked << permission;
        if (hold) {
            co_await hold->wait();
        }
        if (failRequest) {
            throw std::runtime_error("403");
        }
        co_return reply;
    };
    services.refreshPermissions = [log, hold, failRefresh]() -> QCoro::Task<> {
        ++log->refreshes;
        if (hold) {
            co_await hold->wait();
        }
        if (failRefresh) {
            throw std::runtime_error("offline");
        }
    };
    services.showSuccess = [log](QWidget*, const QString& message) { log->successes << message; };
    services.showError = [log](QWidget*, std::exception_ptr) { ++log->errors; };
    return services;
}

TEST(AccessDeniedWallTest, NamesWhatIsDenied) {
    AccessDeniedWall named(QStringLiteral("Reports"), QStringLiteral("reports.view"), AccessWallServices{});
    EXPECT_EQ(named.messageText(), QStringLiteral("You don't have permission to access Reports."));
    AccessDeniedWall general(std::nullopt, QStringLiteral("reports.view"), AccessWallServices{});
    EXPECT_EQ(general.messageText(), QStringLiteral("You don't have permission to access this resource."));
}

TEST(AccessDeniedWallTest, TwoQuickPressesSendOneRequest) {
    auto log = std::make_shared<Recorded>();
    Hold hold;
    AccessDeniedWall wall(std::nullopt, QStringLiteral("team.view"), recordingServices(log, &hold, std::nullopt));
    wall.requestButton()->click();
    EXPECT_TRUE(wall.isRequesting());
    EXPECT_FALSE(wall.requestButton()->isEnabled());
    EXPECT_EQ(wall.requestButton()->text(), QStringLiteral("Sending..."));
    detach(wall.requestAccess());
    hold.open();
    EXPECT_EQ(log->permissionsAsked, QStringList{QStringLiteral("team.view")});
    EXPECT_EQ(log->successes, QStringList{QStringLiteral("Request sent to your administrators.")});
    EXPECT_FALSE(wall.isRequesting());
    EXPECT_EQ(wall.requestButton()->text(), QStringLiteral("Request Access"));
}

TEST(AccessDeniedWallTest, ShowsTheServersMessageOrItsError) {
    auto log = std::make_shared<Recorded>();
    AccessDeniedWall answered(std::nullopt, QStringLiteral("x"),
                              recordingServices(log, nullptr, QStringLiteral("Your admin was told")));
    runTask(answered.requestAccess());
    EXPECT_EQ(log->successes, QStringList{QStringLiteral("Your admin was told")});

    AccessDeniedWall failing(std::nullopt, QStringLiteral("x"), recordingServices(log, nullptr, std::nullopt, true));
    runTask(failing.requestAccess());
    EXPECT_EQ(log->errors, 1);
    EXPECT_FALSE(failing.isRequesting());
}

TEST(AccessDeniedWallTest, APermissionCheckThatFailsClearsTheBusyStateAndPassesTheFailureOn) {
    auto log = std::make_shared<Recorded>();
    Hold hold;
    AccessDeniedWall wall(std::nullopt, QStringLiteral("x"), recordingServices(log, &hold, std::nullopt, false, true));
    bool failed = false;
    // The lambda is named: its coroutine reads the captures through it after the call returns.
    auto check = [&]() -> QCoro::Task<> {
        try {
            co_await wall.refreshPermissions();
        } catch (const std::runtime_error&) {
            failed = true;
        }
    };
    auto checking = check();
    EXPECT_TRUE(wall.isChecking());
    EXPECT_EQ(wall.refreshButton()->text(), QStringLiteral("Checking..."));
    runTask(wall.refreshPermissions());  // ignored while checking
    EXPECT_EQ(log->refreshes, 1);
    hold.open();
    runTask(std::move(checking));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(wall.isChecking());
    EXPECT_EQ(wall.refreshButton()->text(), QStringLiteral("Check Permissions"));
}

// A wall without services of its own uses its container's: a test (or start-up) override
// reaches it, and a wall of another container keeps that one's.
TEST(AccessDeniedWallTest, AWallUsesTheServicesOfItsContainer) {
    auto log = std::make_shared<Recorded>();
    ProviderContainer container{ContainerOptions{
        .overrides = {accessWallServicesProvider.overrideWithValue(
            std::make_shared<const AccessWallServices>(recordingServices(log, nullptr, QStringLiteral("Asked"))))}}};
    QWidget window;
    attachContainer(&window, container);
    auto* wall = new AccessDeniedWall(std::nullopt, QStringLiteral("reports.view"), &window);
    runTask(wall->requestAccess());
    runTask(wall->refreshPermissions());
    EXPECT_EQ(log->permissionsAsked, QStringList{QStringLiteral("reports.view")});
    EXPECT_EQ(log->successes, QStringList{QStringLiteral("Asked")});
    EXPECT_EQ(log->refreshes, 1);

    // Another container's defaults make no request: the failure goes to its own messages.
    auto otherLog = std::make_shared<Recorded>();
    AccessWallServices reportingOnly;
    reportingOnly.showError = [otherLog](QWidget*, std::exception_ptr) { ++otherLog->errors; };
    ProviderContainer other{ContainerOptions{.overrides = {accessWallServicesProvider.overrideWithValue(
                                                 std::make_shared<const AccessWallServices>(reportingOnly))}}};
    QWidget otherWindow;
    attachContainer(&otherWindow, other);
    auto* otherWall = new AccessDeniedWall(std::nullopt, QStringLiteral("reports.view"), &otherWindow);
    runTask(otherWall->requestAccess());
    EXPECT_EQ(otherLog->errors, 1);
    EXPECT_EQ(log->permissionsAsked.size(), 1);
}

TEST(AccessDeniedWallTest, GoesBackOrToTheDashboard) {
    std::vector<RouteEntry> routes;
    for (const char* path : {"/dashboard", "/reports", "/settings"}) {
        RouteEntry entry;
        entry.path = QString::fromLatin1(path);
        entry.builder = [](const RouteState& state) -> QWidget* {
            if (state.fullPath == QLatin1String("/dashboard")) {
                return new QLabel;
            }
            return new AccessDeniedWall(std::nullopt, QStringLiteral("reports.view"), AccessWallServices{});
        };
        routes.push_back(entry);
    }
    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    config.initialLocation = QStringLiteral("/settings");
    Router router(std::move(config));
    RouterView view(&router);
    router.push(QStringLiteral("/reports"));
    qobject_cast<AccessDeniedWall*>(view.currentPage())->backButton()->click();
    EXPECT_EQ(router.location(), QStringLiteral("/settings"));
    qobject_cast<AccessDeniedWall*>(view.currentPage())->backButton()->click();
    EXPECT_EQ(router.location(), QStringLiteral("/dashboard"));
}

}  // namespace
}  // namespace calvora
