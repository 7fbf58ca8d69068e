#pragma once

#include "core/async/timer_source.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

// Tells the backend how long the program is in use (not the sign-in session): a usage
// session opens when a signed-in user is present, beats every 60 s while open, and closes
// when the user leaves or the program goes to the background. Best effort: nothing here
// ever fails towards the caller.
//
// The root view calls startSession when the session becomes signed in and on resume while
// signed in, and endSession on sign-out and when the program is paused, hidden or detached.
class SessionTrackingService : public std::enable_shared_from_this<SessionTrackingService> {
public:
    static constexpr Milliseconds kHeartbeatInterval{60000};
    static constexpr Milliseconds kEndWait{4000};
    // The platform the backend knows the desktop program by.
    // The desktop this program runs on; the backend keeps it per session.
    static constexpr auto kPlatform = "linux";

    // Make it through std::make_shared: its timers and requests hold it weakly or strongly.
    explicit SessionTrackingService(std::shared_ptr<ApiClient> api, TimerSource& timers = TimerSource::system());
    ~SessionTrackingService();
    SessionTrackingService(const SessionTrackingService&) = delete;
    SessionTrackingService& operator=(const SessionTrackingService&) = delete;

    // POST "/sessions/start" unless a session is open or being opened; a reply with a
    // "session_id" (in its "data" object or at its top) opens the session and starts the
    // heartbeat.
    QCoro::Task<> startSession();
    // Closes the open session locally at once, then POSTs its end, waiting at most 4 s.
    QCoro::Task<> endSession();

    bool isActive() const { return active_; }
    const std::optional<QString>& sessionId() const { return sessionId_; }

    // Stops the heartbeat without telling the backend (the provider's disposal). For good:
    // a start whose reply comes later opens nothing and starts no timer, since the timer
    // source and the program around the service may be gone by then.
    void stopHeartbeat();

private:
    void scheduleHeartbeat();
    QCoro::Task<> beat(QString sessionId);

    std::shared_ptr<ApiClient> api_;
    TimerSource& timers_;
    std::optional<QString> sessionId_;
    bool active_ = false;
    bool starting_ = false;
    bool stopped_ = false;
    // Moves on at every end: a start whose reply comes after an end does not reopen.
    quint64 generation_ = 0;
    TimerHandle heartbeat_;
};

// The one usage-session service, over the shared ApiClient.
inline const Provider<std::shared_ptr<SessionTrackingService>> sessionTrackingServiceProvider{
    "sessionTrackingServiceProvider", [](Ref ref) {
        auto service = std::make_shared<SessionTrackingService>(ref.watch(apiClientProvider));
        ref.onDispose([service] { service->stopHeartbeat(); });
        return service;
    }};

}  // namespace calvora
