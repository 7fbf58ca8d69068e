#include "core/navigation/maintenance_mode_manager.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

#include "core/async/detach.h"
#include "core/network/api_client.h"
#include "core/network/http_client.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcMaintenance, "calvora.maintenance")

struct MaintenanceState {
    bool active = false;
    std::optional<TimerSource::TimePoint> started;
    TimerHandle poll;
    std::function<void(bool)> listener;
    TimerSource* timers = nullptr;
    MaintenanceModeManager::HealthCheck check;
};

MaintenanceState& mode() {
    static MaintenanceState state;
    return state;
}

TimerSource& timers() {
    return mode().timers ? *mode().timers : TimerSource::system();
}

void tell(bool active) {
    // A copy: the listener may replace itself.
    const std::function<void(bool)> listener = mode().listener;
    if (!listener) {
        return;
    }
    try {
        listener(active);
    } catch (const std::exception& e) {
        qCWarning(lcMaintenance) << "[Maintenance] listener failed:" << e.what();
    }
}

void logHealthFailure() {
    qCDebug(lcMaintenance) << "[Maintenance] Health check failed, retrying...";
}

void schedulePoll() {
    mode().poll.cancel();
    mode().poll = timers().start(MaintenanceModeManager::kPollInterval, [] {
        if (!mode().active) {
            return;
        }
        // The next check is due on time, whatever this one takes.
        schedulePoll();
        detach(MaintenanceModeManager::checkHealth(), "maintenance health check");
    });
}

}  // namespace

void MaintenanceModeManager::notifyMaintenance() {
    MaintenanceState& state = mode();
    if (state.active) {
        return;
    }
    state.active = true;
    state.started = timers().now();
    tell(true);
    schedulePoll();
}

void MaintenanceModeManager::dismiss() {
    MaintenanceState& state = mode();
    if (!state.active) {
        return;
    }
    state.active = false;
    state.started.reset();
    state.poll.cancel();
    state.poll = TimerHandle();
    tell(false);
}

bool MaintenanceModeManager::isActive() {
    return mode().active;
}

std::optional<Milliseconds> MaintenanceModeManager::elapsedSinceStart() {
    if (!mode().started) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<Milliseconds>(timers().now() - *mode().started);
}

void MaintenanceModeManager::setOnMaintenanceChanged(std::function<void(bool active)> listener) {
    mode().listener = std::move(listener);
}

QCoro::Task<> MaintenanceModeManager::checkHealth() {
    const std::optional<Milliseconds> elapsed = elapsedSinceStart();
    if (elapsed && *elapsed > kGiveUpAfter) {
        dismiss();
        co_return;
    }
    const HealthCheck check = mode().check ? mode().check : HealthCheck(&MaintenanceModeManager::askBackendHealth);
    int status = 0;
    bool answered = false;
    try {
        auto asking = check();
        status = co_await asking;
        answered = true;
    } catch (...) {
        logHealthFailure();
    }
    if (answered && status == 200) {
        dismiss();
    }
}

QCoro::Task<int> MaintenanceModeManager::askBackendHealth() {
    HttpClientOptions options;
    options.baseUrl = apiBaseUrl();
    options.connectTimeout = kHealthTimeout;
    options.receiveTimeout = kHealthTimeout;
    auto client = std::make_shared<HttpClient>(std::move(options));
    const QString path = QStringLiteral("/system/health");
    auto request = client->get(path);
    const Response response = co_await request;
    co_return response.statusCode;
}

void MaintenanceModeManager::setTimeSource(TimerSource* source) {
    mode().poll.cancel();
    mode().timers = source;
    if (mode().active) {
        mode().started = timers().now();
        schedulePoll();
    }
}

void MaintenanceModeManager::setHealthCheck(HealthCheck check) {
    mode().check = std::move(check);
}

void MaintenanceModeManager::resetForTests() {
    mode().poll.cancel();
    mode() = MaintenanceState{};
}

}  // namespace calvora
