#include "session/services/session_tracking_service.h"

#include "core/async/detach.h"
#include "core/async/timeout.h"
#include "core/constants/api_constants.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <QSysInfo>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcUsageSession, "calvora.session.usage")

// Logging stays out of the coroutines' own frames.
void logUsageSession(const char* what, const char* detail = "") {
    qCDebug(lcUsageSession) << "[UsageSession]" << what << detail;
}

Json textOrNull(const QString& text) {
    return text.isEmpty() ? Json() : Json(text.toStdString());
}

// The session record of a start reply: its "data" object when there is one, else the reply.
std::optional<QString> sessionIdOf(const Json& reply) {
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const auto data = reply.find("data");
    const Json& record = data != reply.end() && data->is_object() ? *data : reply;
    const auto id = record.find("session_id");
    if (id == record.end()) {
        return std::nullopt;
    }
    if (id->is_string()) {
        return QString::fromStdString(id->get<std::string>());
    }
    if (id->is_number_integer() || id->is_number_unsigned()) {
        return QString::fromStdString(id->dump());
    }
    return std::nullopt;
}

// A heartbeat refused because the backend no longer knows the session.
bool isSessionGone(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        const QString text = QString::fromUtf8(thrown.what());
        return text.contains(QLatin1String("404")) || text.contains(QLatin1String("not found"));
    } catch (...) {
        return false;
    }
}

}  // namespace

SessionTrackingService::SessionTrackingService(std::shared_ptr<ApiClient> api, TimerSource& timers)
    : api_(std::move(api)), timers_(timers) {
}

SessionTrackingService::~SessionTrackingService() {
    heartbeat_.cancel();
}

QCoro::Task<> SessionTrackingService::startSession() {
    if (active_ || starting_ || stopped_) {
        co_return;
    }
    // Kept alive until the reply is handled.
    const std::shared_ptr<SessionTrackingService> self = shared_from_this();
    starting_ = true;
    const quint64 generation = generation_;
    const Json body = {{"platform", kPlatform},
                       {"device_name", textOrNull(QSysInfo::machineHostName())},
                       {"app_version", textOrNull(QCoreApplication::applicationVersion())}};
    std::optional<QString> id;
    try {
        const QString path = QStringLiteral("/sessions/start");
        QCoro::Task<Response> starting = api_->post(path, body);
        const Response reply = co_await starting;
        id = sessionIdOf(reply.data);
    } catch (const std::exception& error) {
        logUsageSession("start failed:", error.what());
    }
    starting_ = false;
    if (!id) {
        co_return;
    }
    if (generation != generation_ || stopped_) {
        // The user left while the session was being opened: close it again at once.
        const QString path = ApiConstants::sessionEnd(*id);
        detach(api_->post(path), "closing a usage session opened after its end");
        co_return;
    }
    sessionId_ = id;
    active_ = true;
    scheduleHeartbeat();
}

QCoro::Task<> SessionTrackingService::endSession() {
    ++generation_;
    if (!active_ || !sessionId_) {
        co_return;
    }
    const std::shared_ptr<SessionTrackingService> self = shared_from_this();
    heartbeat_.cancel();
    const QString id = *sessionId_;
    sessionId_.reset();
    active_ = false;
    try {
        const QString path = ApiConstants::sessionEnd(id);
        QCoro::Task<Response> ending = withTimeout(api_->post(path), kEndWait, "Usage session end timed out", timers_);
        co_await ending;
    } catch (const std::exception& error) {
        logUsageSession("end failed:", error.what());
    }
}

void SessionTrackingService::stopHeartbeat() {
    stopped_ = true;
    heartbeat_.cancel();
}

void SessionTrackingService::scheduleHeartbeat() {
    heartbeat_.cancel();
    if (stopped_) {
        return;
    }
    const std::weak_ptr<SessionTrackingService> weak = weak_from_this();
    heartbeat_ = timers_.start(kHeartbeatInterval, [weak] {
        const std::shared_ptr<SessionTrackingService> self = weak.lock();
        if (!self || !self->active_) {
            return;
        }
        self->scheduleHeartbeat();
        if (self->sessionId_) {
            detach(self->beat(*self->sessionId_), "usage session heartbeat");
        }
    });
}

QCoro::Task<> SessionTrackingService::beat(QString sessionId) {
    const std::shared_ptr<SessionTrackingService> self = shared_from_this();
    std::exception_ptr failure;
    try {
        const QString path = ApiConstants::sessionHeartbeat(sessionId);
        QCoro::Task<Response> beating = api_->post(path);
        co_await beating;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the session this beat was for: a newer one may have opened meanwhile.
    if (failure && isSessionGone(failure) && sessionId_ == sessionId) {
        logUsageSession("the backend no longer knows the session");
        heartbeat_.cancel();
        sessionId_.reset();
        active_ = false;
    }
}

}  // namespace calvora
