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

void logHealthFailure() {
    qCDebug(lcMaintenance) << "[Maintenance] Health check failed, retrying...";
}

}  // namespace

MaintenanceModeManager::MaintenanceModeManager(TimerSource& timers, HealthCheck check)
    : timers_(timers), check_(std::move(check)) {
}

MaintenanceModeManager::~MaintenanceModeManager() {
    poll_.cancel();
}

void MaintenanceModeManager::tell(bool active) {
    // A copy: the listener may replace itself.
    const std::function<void(bool)> listener = listener_;
    if (!listener) {
        return;
    }
    try {
        listener(active);
    } catch (const std::exception& e) {
        qCWarning(lcMaintenance) << "[Maintenance] listener failed:" << e.what();
    }
}

void MaintenanceModeManager::schedulePoll() {
    poll_.cancel();
    poll_ = timers_.start(kPollInterval, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock() || !active_) {
            return;
        }
        // The next check is due on time, whatever this one takes.
        schedulePoll();
        detach(checkHealth(), "maintenance health check");
    });
}

void MaintenanceModeManager::notifyMaintenance() {
    if (active_) {
        return;
    }
    active_ = true;
    started_ = timers_.now();
    tell(true);
    schedulePoll();
}

void MaintenanceModeManager::dismiss() {
    if (!active_) {
        return;
    }
    active_ = false;
    started_.reset();
    poll_.cancel();
    poll_ = TimerHandle();
    tell(false);
}

std::optional<Milliseconds> MaintenanceModeManager::elapsedSinceStart() const {
    if (!started_) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<Milliseconds>(timers_.now() - *started_);
}

void MaintenanceModeManager::setOnMaintenanceChanged(std::function<void(bool active)> listener) {
    listener_ = std::move(listener);
}

QCoro::Task<> MaintenanceModeManager::checkHealth() {
    const std::optional<Milliseconds> elapsed = elapsedSinceStart();
    if (elapsed && *elapsed > kGiveUpAfter) {
        dismiss();
        co_return;
    }
    const std::weak_ptr<bool> alive = alive_;
    const HealthCheck check = check_ ? check_ : HealthCheck(&MaintenanceModeManager::askBackendHealth);
    int status = 0;
    bool answered = false;
    try {
        auto asking = check();
        status = co_await asking;
        answered = true;
    } catch (...) {
        logHealthFailure();
    }
    if (!alive.lock()) {
        co_return;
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

}  // namespace calvora
