#pragma once

#include "core/state/retry_policy.h"

#include <exception>
#include <functional>

namespace calvora {

// What the retry policy learns of a failure: the HTTP status of a transport failure of the
// HTTP client (with its "retry-after" header) or of a member of the error family (which
// keeps no headers); failures that implement HttpFailureInfo answer for themselves.
HttpFailureFacts inspectAppFailure(const std::exception_ptr& error);

// The retry policy of the program's container: 429 waits for the server's "retry-after"
// (at most twice), other 4xx but 408 are final, everything else follows the container's
// default. While the backend is in maintenance (`maintenanceActive` true) server errors
// (5xx) are not retried: the maintenance health poll is already asking, and every failing
// provider retrying up to ten times would only add load to a backend that is restarting.
// `maintenanceActive` empty: the maintenance manager's own state.
RetryPolicy appRetryPolicy(std::function<bool()> maintenanceActive = {});

}  // namespace calvora
