#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/async/timer_source.h"
#include "core/state/providers.h"

namespace calvora {

// Maintenance mode: the backend answered 503 while it restarts. The first 503 turns the
// mode on (one listener, the root view, shows the maintenance overlay) and starts a health
// poll every 5 s; the first health reply with status 200 turns it off again, and so does
// the retry button or the end of 10 minutes. Further 503 replies while it is on change
// nothing; after it ends the next 503 starts it afresh.
//
// UI thread only.
class MaintenanceModeManager {
public:
    static constexpr Milliseconds kPollInterval{5000};
    static constexpr Milliseconds kGiveUpAfter{10 * 60 * 1000};
    static constexpr Milliseconds kHealthTimeout{5000};

    // Asks the backend's health address; the reply's status, or an exception when there
    // was no reply (no connection, time-out, an error status).
    using HealthCheck = std::function<QCoro::Task<int>()>;

    // `timers` paces the poll and measures the time in the mode and must outlive the
    // manager; `check` empty: askBackendHealth.
    explicit MaintenanceModeManager(TimerSource& timers = TimerSource::system(), HealthCheck check = {});
    ~MaintenanceModeManager();
    MaintenanceModeManager(const MaintenanceModeManager&) = delete;
    MaintenanceModeManager& operator=(const MaintenanceModeManager&) = delete;

    // The HTTP client calls this on every 503 reply.
    void notifyMaintenance();
    // Ends the mode at once (the overlay's retry button); nothing when it is off.
    void dismiss();

    bool isActive() const { return active_; }
    // Time since the mode began; none while it is off.
    std::optional<Milliseconds> elapsedSinceStart() const;

    // The single listener, told true when the mode begins and false when it ends.
    void setOnMaintenanceChanged(std::function<void(bool active)> listener);

    // One health check (the poll runs it every 5 s without waiting for the previous one).
    // A manager gone while the check waits is not touched.
    QCoro::Task<> checkHealth();

    // GET <backend base URL>/system/health with a plain client of its own: 5 s to connect,
    // 5 s to receive, none of the session's headers.
    static QCoro::Task<int> askBackendHealth();

private:
    void tell(bool active);
    void schedulePoll();

    TimerSource& timers_;
    HealthCheck check_;
    bool active_ = false;
    std::optional<TimerSource::TimePoint> started_;
    TimerHandle poll_;
    std::function<void(bool)> listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The container's one maintenance mode: the backend client's 503 handling turns it on, the
// root view's overlay shows it and the program's retry policy reads it, all through this
// provider. On the container's timers; tests override it with their own health check.
inline const Provider<std::shared_ptr<MaintenanceModeManager>> maintenanceModeManagerProvider{
    "maintenanceModeManagerProvider",
    [](Ref ref) { return std::make_shared<MaintenanceModeManager>(ref.container().timers()); }};

}  // namespace calvora
