#pragma once

#include "core/async/timer_source.h"

#include <QString>

#include <functional>
#include <optional>

namespace calvora {

// The session token as the HTTP client sends it, and the gate through which a rejected
// token ends the session. Process-wide state in memory only, used on the UI thread.
//
// Fed by the session layer:
//   - the session repository calls setToken when it restores the stored session or saves a
//     new token, and clearToken when it clears the stored token;
//   - the session holder calls markAuthenticated after a session is restored or begins,
//     markLoggingOut when sign-out starts and finishLoggingOut when it has ended, and
//     registers setOnInvalidated: it then ends an impersonation if one runs, else signs the
//     user out as "session replaced". It ignores the call when nobody is signed in.
//   - setOnTokenAdopted tells it that the client took a newer stored token after a 401.
//
// Within 5 s of markAuthenticated (the grace period) a rejected token never ends the
// session: requests sent just before a new token was saved may still be answered 401.
class TokenInvalidationManager {
public:
    using Clock = TimerSource::TimePoint;
    static constexpr Milliseconds kGracePeriod{5000};

    TokenInvalidationManager() = delete;

    static std::optional<QString> cachedToken();
    // Always none while the token is none.
    static std::optional<QString> cachedUserId();
    static std::optional<Clock> authenticatedAt();
    static bool isLoggingOut();

    static void setToken(const std::optional<QString>& token, const std::optional<QString>& userId);
    static void clearToken();
    static void markAuthenticated();
    static void markLoggingOut();
    static void finishLoggingOut();
    static bool isInGracePeriod();

    // Unless a sign-out runs or the grace period holds: clears the token and calls the
    // registered callback.
    static void notifyInvalidation();
    // setToken with a newer stored token of the same user, then the adoption callback.
    static void adoptToken(const QString& token, const std::optional<QString>& userId);

    static void setOnInvalidated(std::function<void()> callback);
    static void setOnTokenAdopted(std::function<void(const QString& token)> callback);

    // Where "now" comes from; null restores the system clock. For tests.
    static void setTimeSource(TimerSource* source);
    // Back to the state at program start (callbacks and time source included). For tests.
    static void resetForTests();
};

}  // namespace calvora
