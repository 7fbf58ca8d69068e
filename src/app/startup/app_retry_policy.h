#pragma once

#include "core/state/retry_policy.h"

#include <exception>
#include <functional>
#include <memory>

namespace calvora {

class MaintenanceModeManager;
struct ContainerOptions;

// What the retry policy learns of a failure: the HTTP status of a transport failure of the
// HTTP client (with its "retry-after" header) or of a member of the error family (which
// keeps no headers); failures that implement HttpFailureInfo answer for themselves.
HttpFailureFacts inspectAppFailure(const std::exception_ptr& error);

// The retry policy of the program's container: 429 waits for the server's "retry-after"
// (at most twice), other 4xx but 408 are final, everything else follows the container's
// default. While the backend is in maintenance (`maintenanceActive` true) server errors
// (5xx) are not retried: the maintenance health poll is already asking, and every failing
// provider retrying up to ten times would only add load to a backend that is restarting.
RetryPolicy appRetryPolicy(std::function<bool()> maintenanceActive);

// Gives a container `maintenance` as its maintenanceModeManagerProvider and the policy above
// reading that same mode, so the 503 handling, the overlay and the retries agree. The
// container's retry policy is fixed before the container exists, hence the manager made
// beforehand; the policy holds it weakly.
void useAppMaintenance(ContainerOptions& options, std::shared_ptr<MaintenanceModeManager> maintenance);

}  // namespace calvora
