#include "core/state/retry_policy.h"

#include "core/state/provider_errors.h"

#include <QRegularExpression>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace calvora {

HttpFailureFacts inspectHttpFailure(const std::exception_ptr& error) {
    HttpFailureFacts facts;
    if (!error) {
        return facts;
    }
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailureInfo& info) {
        facts.status = info.httpStatus();
        facts.retryAfter = info.httpHeader(QStringLiteral("retry-after"));
    } catch (...) {
    }
    return facts;
}

bool isProgrammingError(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::logic_error&) {
        return true;
    } catch (const std::bad_cast&) {
        return true;
    } catch (const std::bad_typeid&) {
        return true;
    } catch (const std::bad_optional_access&) {
        return true;
    } catch (const std::bad_variant_access&) {
        return true;
    } catch (const std::bad_function_call&) {
        return true;
    } catch (const std::bad_weak_ptr&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<Milliseconds> defaultRetry(int retryCount, const std::exception_ptr& error) {
    constexpr int maxRetries = 10;
    constexpr Milliseconds minDelay(200);
    constexpr Milliseconds maxDelay(6400);
    if (retryCount < 0 || retryCount >= maxRetries) {
        return std::nullopt;
    }
    if (isDependencyFailure(error) || isProgrammingError(error)) {
        return std::nullopt;
    }
    // 200 ms * 2^retryCount, held to 6.4 s (reached at the sixth retry).
    const auto factor = std::int64_t(1) << std::min(retryCount, 20);
    return std::min(minDelay * factor, maxDelay);
}

std::optional<Milliseconds> rateLimitRetry(int retryCount, const std::optional<QString>& retryAfter) {
    if (retryCount >= 2) {
        return std::nullopt;
    }
    qint64 seconds = 30;
    if (retryAfter) {
        // A whole number as the server wrote it: a date or anything else counts as missing.
        static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
        if (wholeNumber.match(*retryAfter).hasMatch()) {
            bool ok = false;
            const qint64 parsed = retryAfter->toLongLong(&ok);
            if (ok) {
                seconds = parsed;
            }
        }
    }
    seconds = std::clamp<qint64>(seconds, 1, 60);
    return Milliseconds(seconds * 1000);
}

RetryPolicy transientFailureRetry(HttpFailureInspector inspect) {
    return
        [inspect = std::move(inspect)](int retryCount, const std::exception_ptr& error) -> std::optional<Milliseconds> {
            const HttpFailureFacts facts = inspect ? inspect(error) : HttpFailureFacts{};
            if (facts.status) {
                const int status = *facts.status;
                if (status == 429) {
                    return rateLimitRetry(retryCount, facts.retryAfter);
                }
                if (status >= 400 && status <= 499 && status != 408) {
                    return std::nullopt;
                }
            }
            return defaultRetry(retryCount, error);
        };
}

RetryPolicy noRetry() {
    return [](int, const std::exception_ptr&) -> std::optional<Milliseconds> { return std::nullopt; };
}

}  // namespace calvora
