#include "presentation/features/messaging/providers/unread_count_provider.h"

#include "core/async/detach.h"
#include "core/navigation/app_state_tracker.h"
#include "core/network/backend_http_client.h"
#include "session/auth/auth_provider.h"

#include <QLoggingCategory>

#include <exception>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcUnreadCount, "calvora.messaging.unread")

// What the count depends on: whether messages may be read, and whose they are.
using UnreadCountKey = std::tuple<bool, QString, QString>;

UnreadCountKey unreadCountKey(const AuthState& session) {
    if (!UnreadCount::mayReadMessages(session)) {
        return {false, QString(), QString()};
    }
    return {true, session.user->id, session.company()->id};
}

QString unreadErrorText(const std::exception_ptr& error) {
    return QString::fromStdString(describeError(error));
}

// Coroutines log through this: a logging category's statement inside a coroutine frame
// trips GCC's linkage warning.
void logUnreadCountFailure(const QString& message) {
    qCWarning(lcUnreadCount).noquote() << message;
}

int unreadCountValue(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number >= 0 && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.is_string()) {
        bool ok = false;
        const int number = QString::fromStdString(value.get<std::string>()).trimmed().toInt(&ok);
        if (ok && number >= 0) {
            return number;
        }
    }
    throw std::runtime_error("The unread count is not a whole number");
}

}  // namespace

UnreadCount::~UnreadCount() {
    *alive_ = false;
    pollTimer_.cancel();
}

bool UnreadCount::mayReadMessages(const AuthState& session) {
    const AuthCompany* company = session.company();
    return session.isAuthenticated() && company && !company->deniesPermission(QStringLiteral("messages.view"));
}

int UnreadCount::countFromReply(const Json& body) {
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data != body.end() && data->is_object() && data->contains("count")) {
            return unreadCountValue((*data)["count"]);
        }
        if (body.contains("count")) {
            return unreadCountValue(body["count"]);
        }
    }
    throw std::runtime_error("The reply holds no unread count");
}

QCoro::Task<int> UnreadCount::build() {
    const UnreadCountKey key = ref().watch(authProvider.select(unreadCountKey));
    if (!std::get<0>(key)) {
        co_return 0;
    }
    ref().onDispose([this, alive = alive_] {
        if (*alive) {
            pollTimer_.cancel();
        }
    });
    schedulePoll();
    QCoro::Task<int> fetching = fetchCount();
    const int count = co_await fetching;
    co_return count;
}

QCoro::Task<> UnreadCount::refresh() {
    if (!mounted()) {
        co_return;
    }
    const std::shared_ptr<bool> alive = alive_;
    setState(AsyncValue<int>::loading());
    QCoro::Task<int> fetching = fetchCount();
    const int count = co_await fetching;
    if (*alive && mounted()) {
        setState(AsyncValue<int>::data(count));
    }
}

QCoro::Task<int> UnreadCount::fetchCount() {
    if (!mayReadMessages(ref().read(authProvider))) {
        co_return 0;
    }
    const std::shared_ptr<ApiClient> api = ref().read(apiClientProvider);
    int count = 0;
    try {
        const QString path = QString::fromLatin1(kUnreadCountPath);
        QCoro::Task<Response> asking = api->get(path);
        const Response reply = co_await asking;
        count = countFromReply(reply.data);
    } catch (...) {
        logUnreadCountFailure(QStringLiteral("UnreadCount: Error fetching count: ") +
                              unreadErrorText(std::current_exception()));
        count = 0;
    }
    co_return count;
}

void UnreadCount::schedulePoll() {
    pollTimer_ = ref().container().timers().start(kPollInterval, [this] {
        if (!mounted()) {
            return;
        }
        schedulePoll();
        detach(poll(), "unread message count poll");
    });
}

QCoro::Task<> UnreadCount::poll() {
    // A read still under way, or a program in the background, skips this turn.
    if (polling_ || !ref().read(appStateTrackerProvider)->isForeground()) {
        co_return;
    }
    const std::shared_ptr<bool> alive = alive_;
    polling_ = true;
    QCoro::Task<int> fetching = fetchCount();
    const int count = co_await fetching;
    if (!*alive) {
        co_return;
    }
    polling_ = false;
    if (!mounted()) {
        co_return;
    }
    const AsyncValue<int>& current = state();
    if (current.hasValue() && !current.isLoading() && !current.hasError() && current.value() == count) {
        co_return;
    }
    setState(AsyncValue<int>::data(count));
}

}  // namespace calvora
