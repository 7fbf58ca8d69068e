#pragma once

#include "core/async/timer_source.h"
#include "core/state/providers.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// The session token as the HTTP client sends it, and the gate through which a rejected
// token ends the session. State in memory only, used on the UI thread; the program has one
// (tokenInvalidationManagerProvider), shared by the backend client and the session.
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

    // `clock` says what "now" is; it must outlive the manager.
    explicit TokenInvalidationManager(TimerSource& clock = TimerSource::system()) : clock_(&clock) {}
    TokenInvalidationManager(const TokenInvalidationManager&) = delete;
    TokenInvalidationManager& operator=(const TokenInvalidationManager&) = delete;

    std::optional<QString> cachedToken() const { return token_; }
    // Always none while the token is none.
    std::optional<QString> cachedUserId() const { return userId_; }
    std::optional<Clock> authenticatedAt() const { return authenticatedAt_; }
    bool isLoggingOut() const { return loggingOut_; }

    void setToken(const std::optional<QString>& token, const std::optional<QString>& userId);
    void clearToken();
    void markAuthenticated();
    void markLoggingOut();
    void finishLoggingOut();
    bool isInGracePeriod() const;

    // Unless a sign-out runs or the grace period holds: clears the token and calls the
    // registered callback.
    void notifyInvalidation();
    // setToken with a newer stored token of the same user, then the adoption callback.
    void adoptToken(const QString& token, const std::optional<QString>& userId);

    void setOnInvalidated(std::function<void()> callback);
    void setOnTokenAdopted(std::function<void(const QString& token)> callback);

private:
    TimerSource* clock_;
    std::optional<QString> token_;
    std::optional<QString> userId_;
    std::optional<Clock> authenticatedAt_;
    bool loggingOut_ = false;
    std::function<void()> onInvalidated_;
    std::function<void(const QString&)> onAdopted_;
};

// The program's one token gate, on the container's clock.
inline const Provider<std::shared_ptr<TokenInvalidationManager>> tokenInvalidationManagerProvider{
    "tokenInvalidationManagerProvider",
    [](Ref ref) { return std::make_shared<TokenInvalidationManager>(ref.container().timers()); }};

}  // namespace calvora
