#pragma once

#include "core/json/json.h"
#include "core/network/api_client.h"
#include "core/services/desktop_notifier.h"
#include "platform/push_messaging.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// Registers this device's push token with the backend (and removes it at sign-out),
// and shows, cancels and routes taps on local desktop notifications.
//
// On the desktop there is no push client: initialize(), sendStoredTokenToServer() and
// removeTokenFromServer() throw PushUnavailableError when they obtain it, and callers
// guard them. Backend failures of the token calls are never reported. Local
// notification failures are swallowed.
//
// The service's state is shared with its running tasks, so a task may outlive it.
class NotificationService {
public:
    static constexpr auto kApplicationName = "Calvora";
    static constexpr auto kApplicationUserModelId = "Ondrik.Tovrel";
    static constexpr auto kDesktopEntry = "calvora";
    static constexpr auto kDeviceTokenPath = "/auth/device-token";
    // The platform value of the device-token record.
    static constexpr auto kPlatform = "linux";
    static constexpr int kCheckInReminderId = 9001;
    static constexpr auto kTimeClockReminderType = "time_clock_reminder";

    // `api` null: not signed in. `push` empty: the desktop's (none). `notifier` null:
    // the freedesktop notification service. The token requests go through `api`, whose
    // connect, send and receive time-outs end a request that never answers.
    explicit NotificationService(std::shared_ptr<ApiClient> api = nullptr, PushMessagingProvider push = {},
                                 std::shared_ptr<DesktopNotifier> notifier = nullptr);
    ~NotificationService();

    QCoro::Task<> initialize(bool askPermission = false);
    QCoro::Task<> sendStoredTokenToServer();
    QCoro::Task<> removeTokenFromServer();

    void showLocalNotification(int id, const QString& title, const QString& body, const Json& payload = Json::object());
    void cancelLocalNotification(int id);

    bool isPushInitialized() const;
    std::optional<QString> cachedToken() const;

    // {"token": token, "platform": "linux"}
    static Json deviceTokenRecord(const QString& token);

    // What a tap on a local notification does with its payload text.
    static void handleLocalNotificationTap(const QString& payload);

    // The process-wide time-clock reminder hook: the app frame sets it each time it is
    // built (it opens the time-clock screen); empty removes it.
    static void setTimeClockReminderHook(std::function<void()> hook);
    // The activator GUID of this build (a build setting).
    static QString notificationActivatorGuid();

private:
    struct State;
    static QCoro::Task<> sendTokenToServer(std::shared_ptr<State> state);
    bool ensureLocalNotifier();

    std::shared_ptr<State> m_state;
};

}  // namespace calvora
