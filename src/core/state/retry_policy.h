#pragma once

#include "core/async/timer_source.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace calvora {

// Decides whether a failed provider is built again, and after how long. `retryCount`
// is 0 before the first retry. No value means: stay failed.
using RetryPolicy = std::function<std::optional<Milliseconds>(int retryCount, const std::exception_ptr& error)>;

// Failures that carry an HTTP answer expose it through this interface (besides
// std::exception), so the retry policy can tell rate limits and client errors from
// transient failures without knowing the transport's types.
class HttpFailureInfo {
public:
    virtual ~HttpFailureInfo() = default;
    // The response status, none for failures without a response.
    virtual std::optional<int> httpStatus() const = 0;
    // A response header by name (case-insensitive); none when absent or when the
    // failure keeps no headers.
    virtual std::optional<QString> httpHeader(const QString& name) const {
        Q_UNUSED(name);
        return std::nullopt;
    }
};

// What the retry policy needs to know about a failure.
struct HttpFailureFacts {
    std::optional<int> status;
    std::optional<QString> retryAfter;  // the "retry-after" response header
};

// Reads the facts from a failure; the default understands HttpFailureInfo.
using HttpFailureInspector = std::function<HttpFailureFacts(const std::exception_ptr&)>;
HttpFailureFacts inspectHttpFailure(const std::exception_ptr& error);

// Up to 10 retries, 200 ms doubled each time and held to 6.4 s. Programming errors
// (std::logic_error and the std::bad_* family) and failures passed on from a provider
// that is depended on are never retried.
std::optional<Milliseconds> defaultRetry(int retryCount, const std::exception_ptr& error);

// Whether `error` is a programming error rather than a failure of the world.
bool isProgrammingError(const std::exception_ptr& error);

// A rate-limited request: at most two retries, after the server's "retry-after"
// seconds (a whole number; missing or unreadable gives 30), held to 1..60 s.
std::optional<Milliseconds> rateLimitRetry(int retryCount, const std::optional<QString>& retryAfter);

// The policy of the program's container: 429 goes to rateLimitRetry, other 4xx but
// 408 are final, everything else (408, 5xx, no status) follows defaultRetry.
RetryPolicy transientFailureRetry(HttpFailureInspector inspect = inspectHttpFailure);

// Never retries.
RetryPolicy noRetry();

}  // namespace calvora
