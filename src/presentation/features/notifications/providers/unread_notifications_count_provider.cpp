#include "presentation/features/notifications/providers/unread_notifications_count_provider.h"

#include "core/network/backend_http_client.h"
#include "session/auth/auth_provider.h"

#include <optional>
#include <stdexcept>

namespace calvora {

namespace {

constexpr auto kNotificationsPath = "/notifications";

// Whose notifications are counted; none when nobody is signed in.
std::optional<QString> notificationsOwner(const AuthState& session) {
    if (!session.isAuthenticated() || !session.user) {
        return std::nullopt;
    }
    return session.user->id;
}

}  // namespace

bool isNotificationRead(const Json& entry) {
    if (!entry.is_object()) {
        throw std::runtime_error("A notification is not an object");
    }
    const auto read = entry.find("read");
    if (read != entry.end() && !read->is_null()) {
        if (!read->is_boolean()) {
            throw std::runtime_error("A notification's \"read\" is not true or false");
        }
        return read->get<bool>();
    }
    const auto readAt = entry.find("read_at");
    return readAt != entry.end() && !readAt->is_null();
}

int unreadNotificationsIn(const Json& body) {
    const Json* list = &body;
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data == body.end()) {
            throw std::runtime_error("The notification reply holds no list");
        }
        list = &*data;
    }
    if (!list->is_array()) {
        throw std::runtime_error("The notification list is not a list");
    }
    int unread = 0;
    for (const Json& entry : *list) {
        unread += isNotificationRead(entry) ? 0 : 1;
    }
    return unread;
}

QCoro::Task<int> loadUnreadNotificationsCount(Ref ref) {
    const std::optional<QString> owner = ref.watch(authProvider.select(notificationsOwner));
    if (!owner) {
        co_return 0;
    }
    const std::shared_ptr<ApiClient> api = ref.read(apiClientProvider);
    const QString path = QString::fromLatin1(kNotificationsPath);
    QCoro::Task<Response> asking = api->get(path);
    const Response reply = co_await asking;
    co_return unreadNotificationsIn(reply.data);
}

}  // namespace calvora
