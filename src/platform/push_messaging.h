#pragma once

// On this desktop: there is no push client; obtaining one raises PushUnavailableError.

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace calvora {

// The platform has no push messaging client (the desktop build). Raised when the
// client is obtained, before any request is sent.
class PushUnavailableError : public std::runtime_error {
public:
    PushUnavailableError() : std::runtime_error("Push messaging is not available on this platform") {}
};

// What the platform says about showing push notifications.
struct PushNotificationSettings {
    bool authorized = false;
};

// A push messaging client: the device's token and the platform's permission.
class PushMessagingClient {
public:
    virtual ~PushMessagingClient() = default;
    virtual QCoro::Task<PushNotificationSettings> notificationSettings() = 0;
    virtual QCoro::Task<PushNotificationSettings> requestPermission() = 0;
    // The device's token, none when the platform has none yet.
    virtual QCoro::Task<std::optional<QString>> token() = 0;
    // Starts listening for token changes and messages.
    virtual void setUpListeners() = 0;
};

// Obtains the client; throws PushUnavailableError where there is none.
using PushMessagingProvider = std::function<std::shared_ptr<PushMessagingClient>()>;

// The desktop's answer: there is no client.
std::shared_ptr<PushMessagingClient> desktopPushMessaging();

}  // namespace calvora
