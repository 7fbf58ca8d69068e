#include "app/startup/app_retry_policy.h"

#include "core/errors/app_exception.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/network/network_exception.h"
#include "core/state/provider_container.h"

#include <utility>

namespace calvora {

HttpFailureFacts inspectAppFailure(const std::exception_ptr& error) {
    HttpFailureFacts facts;
    if (!error) {
        return facts;
    }
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException& failure) {
        if (failure.response()) {
            facts.status = failure.response()->statusCode;
            const QString retryAfter = failure.response()->headers.value(QStringLiteral("retry-after"));
            if (failure.response()->headers.contains(QStringLiteral("retry-after"))) {
                facts.retryAfter = retryAfter;
            }
        }
    } catch (const AppException& failure) {
        facts.status = failure.statusCode();
    } catch (...) {
        return inspectHttpFailure(error);
    }
    return facts;
}

RetryPolicy appRetryPolicy(std::function<bool()> maintenanceActive) {
    if (!maintenanceActive) {
        maintenanceActive = [] { return false; };
    }
    RetryPolicy transient = transientFailureRetry(&inspectAppFailure);
    return [transient = std::move(transient), maintenanceActive = std::move(maintenanceActive)](
               int retryCount, const std::exception_ptr& error) -> std::optional<Milliseconds> {
        if (maintenanceActive()) {
            const HttpFailureFacts facts = inspectAppFailure(error);
            if (facts.status && *facts.status >= 500 && *facts.status <= 599) {
                return std::nullopt;
            }
        }
        return transient(retryCount, error);
    };
}

void useAppMaintenance(ContainerOptions& options, std::shared_ptr<MaintenanceModeManager> maintenance) {
    options.retry = appRetryPolicy([weak = std::weak_ptr<const MaintenanceModeManager>(maintenance)] {
        const auto mode = weak.lock();
        return mode && mode->isActive();
    });
    options.overrides.push_back(maintenanceModeManagerProvider.overrideWithValue(std::move(maintenance)));
}

}  // namespace calvora
