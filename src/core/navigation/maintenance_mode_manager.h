#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "core/async/timer_source.h"

namespace calvora {

// Maintenance mode: the backend answered 503 while it restarts. The first 503 turns the
// mode on (one listener, the root view, shows the maintenance overlay) and starts a health
// poll every 5 s; the first health reply with status 200 turns it off again, and so does
// the retry button or the end of 10 minutes. Further 503 replies while it is on change
// nothing; after it ends the next 503 starts it afresh.
//
// Process-wide and static, UI thread only.
class MaintenanceModeManager {
public:
    static constexpr Milliseconds kPollInterval{5000};
    static constexpr Milliseconds kGiveUpAfter{10 * 60 * 1000};
    static constexpr Milliseconds kHealthTimeout{5000};

    // Asks the backend's health address; the reply's status, or an exception when there
    // was no reply (no connection, time-out, an error status).
    using HealthCheck = std::function<QCoro::Task<int>()>;

    MaintenanceModeManager() = delete;

    // The HTTP client calls this on every 503 reply.
    static void notifyMaintenance();
    // Ends the mode at once (the overlay's retry button); nothing when it is off.
    static void dismiss();

    static bool isActive();
    // Time since the mode began; none while it is off.
    static std::optional<Milliseconds> elapsedSinceStart();

    // The single listener, told true when the mode begins and false when it ends.
    static void setOnMaintenanceChanged(std::function<void(bool active)> listener);

    // One health check (the poll runs it every 5 s without waiting for the previous one).
    static QCoro::Task<> checkHealth();

    // GET <backend base URL>/system/health with a plain client of its own: 5 s to connect,
    // 5 s to receive, none of the session's headers.
    static QCoro::Task<int> askBackendHealth();

    // Where time and health answers come from; null / empty restore the defaults.
    static void setTimeSource(TimerSource* source);
    static void setHealthCheck(HealthCheck check);
    // Back to the state at program start (listener, time source and check included).
    static void resetForTests();
};

}  // namespace calvora
