#pragma once

#include "core/network/interceptor.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

class SecureStorage;
class TimezoneHeaderCache;
class TokenInvalidationManager;
class UnexpectedErrorManager;
struct BackendClientHooks;

// The first link of the backend client.
//
// Request step (reads memory only): "Authorization: Bearer <token>" while a token is cached
// (replacing the caller's own; a request may name its own token in `extra`, see
// kBearerTokenExtra), "X-Screen" and "X-Screen-Route" (non-ASCII made "-"),
// "X-App-State" always, "X-Facility-Id", "X-Latitude"/"X-Longitude" (7 decimals) and
// "X-Accuracy" (2 decimals), and, unless the caller set them, "Accept-Language" and
// "X-Timezone". The values come from the token gate, the hooks and the time-zone cache. The token and the position go
// to the backend's own server only (the scheme, host and port of the client's base URL): an absolute URL elsewhere gets
// neither, and keeps an "Authorization" its caller set.
//
// Error step (never waits; the failure always travels on unchanged):
//   - 401 from the backend's own server, except from sign-in and registration, on a request
//     that carried the session's token (not one of its own), outside the grace period:
//     checks in the background whether the credential store holds a newer token of the
//     same user (adopted) or not (the stored session is deleted and the session
//     invalidated). The request is not retried.
//   - 503: tells the maintenance hook.
//   - an unexpected server error: tells the report gate (see isReportableServerError;
//     sensitive request bodies are left out).
class AuthInterceptor : public Interceptor {
public:
    static constexpr auto kTokenKey = "auth_token";
    static constexpr auto kUserIdKey = "user_id";
    // The `extra` entry (a text) that sends one request with this bearer token instead of
    // the session's: a token that must be checked before the session adopts it. A 401 to
    // such a request refuses that token, not the session's.
    static constexpr auto kBearerTokenExtra = "calvora.bearerToken";

    // What the links read and tell: the credential store is required; without a token gate
    // the interceptor keeps one of its own, and a missing hooks set, time-zone cache or report
    // gate means nothing to send and no one to tell.
    struct Services {
        std::shared_ptr<SecureStorage> storage{};
        std::shared_ptr<TokenInvalidationManager> tokens{};
        std::shared_ptr<const BackendClientHooks> hooks{};
        std::shared_ptr<UnexpectedErrorManager> unexpectedErrors{};
        std::shared_ptr<const TimezoneHeaderCache> timezone{};
    };

    explicit AuthInterceptor(Services services);

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ErrorStep> onError(NetworkException error) override;

    // What the error step starts without waiting, given the rejected request's
    // "Authorization" value.
    QCoro::Task<> resolveRejectedToken(std::optional<QString> authorization);

    // Every UTF-16 code unit outside 0x20-0x7E becomes "-" (an emoji gives two).
    static QString headerSafe(const QString& text);
    // Whether the request goes to the server of the client's base URL.
    static bool isBackendServer(const RequestOptions& options);
    // A stored token that is set and differs from the rejected one.
    static bool storedTokenSupersedes(const std::optional<QString>& rejected, const std::optional<QString>& stored);
    // Both ids known and equal (the cached one not empty).
    static bool sameUser(const std::optional<QString>& cachedUserId, const std::optional<QString>& storedUserId);

private:
    std::shared_ptr<SecureStorage> storage_;
    std::shared_ptr<TokenInvalidationManager> tokens_;
    std::shared_ptr<const BackendClientHooks> hooks_;
    std::shared_ptr<UnexpectedErrorManager> unexpectedErrors_;
    std::shared_ptr<const TimezoneHeaderCache> timezone_;
};

}  // namespace calvora
