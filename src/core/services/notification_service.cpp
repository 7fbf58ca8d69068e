#include "core/services/notification_service.h"

#include "core/services/services_log.h"

#include <exception>

#ifndef CALVORA_NOTIFICATION_ACTIVATOR_GUID
#define CALVORA_NOTIFICATION_ACTIVATOR_GUID ""
#endif

namespace calvora {

namespace {

std::function<void()>& timeClockReminderHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

struct NotificationService::State {
    std::shared_ptr<ApiClient> api;
    PushMessagingProvider push;
    std::shared_ptr<DesktopNotifier> notifier;
    bool pushInitialized = false;
    bool localInitialized = false;
    std::optional<QString> token;

    std::shared_ptr<PushMessagingClient> client() const {
        // Obtaining the client is where the desktop fails, before any request.
        return push ? push() : desktopPushMessaging();
    }
};

NotificationService::NotificationService(std::shared_ptr<ApiClient> api, PushMessagingProvider push,
                                         std::shared_ptr<DesktopNotifier> notifier)
    : m_state(std::make_shared<State>()) {
    m_state->api = std::move(api);
    m_state->push = std::move(push);
    m_state->notifier = notifier ? std::move(notifier) : std::make_shared<FreedesktopNotifier>();
}

NotificationService::~NotificationService() = default;

bool NotificationService::isPushInitialized() const {
    return m_state->pushInitialized;
}

std::optional<QString> NotificationService::cachedToken() const {
    return m_state->token;
}

Json NotificationService::deviceTokenRecord(const QString& token) {
    return Json{{"token", token.toStdString()}, {"platform", kPlatform}};
}

QString NotificationService::notificationActivatorGuid() {
    return QStringLiteral(CALVORA_NOTIFICATION_ACTIVATOR_GUID);
}

QCoro::Task<> NotificationService::initialize(bool askPermission) {
    const std::shared_ptr<State> state = m_state;
    if (state->pushInitialized) {
        auto sending = sendTokenToServer(state);
        co_await sending;
        co_return;
    }
    const std::shared_ptr<PushMessagingClient> client = state->client();
    if (!askPermission) {
        try {
            auto reading = client->notificationSettings();
            co_await reading;
        } catch (...) {
            co_return;
        }
    }
    state->pushInitialized = true;
    auto asking = client->requestPermission();
    co_await asking;
    auto fetching = client->token();
    std::optional<QString> token = co_await fetching;
    if (token && !token->isEmpty()) {
        state->token = token;
    }
    client->setUpListeners();
    auto sending = sendTokenToServer(state);
    co_await sending;
}

QCoro::Task<> NotificationService::sendStoredTokenToServer() {
    auto sending = sendTokenToServer(m_state);
    co_await sending;
}

QCoro::Task<> NotificationService::sendTokenToServer(std::shared_ptr<State> state) {
    if (!state->api) {
        co_return;
    }
    const std::shared_ptr<PushMessagingClient> client = state->client();
    if (!state->token) {
        try {
            auto fetching = client->token();
            std::optional<QString> token = co_await fetching;
            if (token && !token->isEmpty()) {
                state->token = token;
            }
        } catch (...) {
            // A token that cannot be fetched now is fetched at the next sign-in.
        }
    }
    if (!state->token) {
        co_return;
    }
    try {
        const std::shared_ptr<ApiClient> api = state->api;
        const QString path = QString::fromLatin1(kDeviceTokenPath);
        auto posting = api->post(path, deviceTokenRecord(*state->token));
        co_await posting;
    } catch (...) {
        logServicesDebug(QStringLiteral("Sending the device token failed"));
    }
}

QCoro::Task<> NotificationService::removeTokenFromServer() {
    const std::shared_ptr<State> state = m_state;
    const std::shared_ptr<PushMessagingClient> client = state->client();
    std::optional<QString> token = state->token;
    if (!token) {
        try {
            auto fetching = client->token();
            token = co_await fetching;
        } catch (...) {
            token.reset();
        }
    }
    if (!token || token->isEmpty() || !state->api) {
        co_return;
    }
    try {
        const std::shared_ptr<ApiClient> api = state->api;
        const QString path = QString::fromLatin1(kDeviceTokenPath);
        auto deleting = api->deleteResource(path, Json{{"token", token->toStdString()}});
        co_await deleting;
    } catch (...) {
        logServicesDebug(QStringLiteral("Removing the device token failed"));
    }
    state->pushInitialized = false;
    state->token.reset();
}

bool NotificationService::ensureLocalNotifier() {
    State& state = *m_state;
    if (state.localInitialized) {
        return true;
    }
    std::weak_ptr<State> weak = m_state;
    NotifierIdentity identity{QString::fromLatin1(kApplicationName), QString::fromLatin1(kApplicationUserModelId),
                              notificationActivatorGuid(), QString::fromLatin1(kDesktopEntry)};
    try {
        state.localInitialized = state.notifier->initialize(identity, [weak](const QString& payload) {
            if (const auto alive = weak.lock()) {
                NotificationService::handleLocalNotificationTap(payload);
            }
        });
    } catch (const std::exception& error) {
        logServicesWarning(QStringLiteral("Starting desktop notifications failed: ") + QString::fromUtf8(error.what()));
    }
    return state.localInitialized;
}

void NotificationService::showLocalNotification(int id, const QString& title, const QString& body,
                                                const Json& payload) {
    try {
        if (!ensureLocalNotifier()) {
            return;
        }
        const Json object = payload.is_object() ? payload : Json::object();
        m_state->notifier->show(id, title, body, QString::fromStdString(object.dump()));
    } catch (const std::exception& error) {
        logServicesWarning(QStringLiteral("Showing a notification failed: ") + QString::fromUtf8(error.what()));
    }
}

void NotificationService::cancelLocalNotification(int id) {
    try {
        if (m_state->localInitialized) {
            m_state->notifier->cancel(id);
        }
    } catch (const std::exception& error) {
        logServicesWarning(QStringLiteral("Cancelling a notification failed: ") + QString::fromUtf8(error.what()));
    }
}

void NotificationService::handleLocalNotificationTap(const QString& payload) {
    if (payload.isEmpty()) {
        return;
    }
    const Json decoded = Json::parse(payload.toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object()) {
        return;
    }
    const auto type = decoded.find("type");
    if (type != decoded.end() && type->is_string() && type->get<std::string>() == kTimeClockReminderType) {
        // Copied first: the hook may replace itself while it runs.
        const std::function<void()> hook = timeClockReminderHook();
        if (hook) {
            hook();
        }
    }
}

void NotificationService::setTimeClockReminderHook(std::function<void()> hook) {
    timeClockReminderHook() = std::move(hook);
}

}  // namespace calvora
