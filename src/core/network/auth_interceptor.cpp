#include "core/network/auth_interceptor.h"

#include "core/async/detach.h"
#include "core/network/backend_client_hooks.h"
#include "core/network/timezone_header_cache.h"
#include "core/network/token_invalidation_manager.h"
#include "core/network/unexpected_error_manager.h"
#include "core/storage/secure_storage.h"

#include <QUrl>

#include <cmath>

namespace calvora {

namespace {

int defaultPortOf(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

bool sameServer(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPortOf(a)) == b.port(defaultPortOf(b));
}

bool hasText(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

void setIfPresent(HttpHeaders& headers, const char* name, const std::optional<QString>& value) {
    if (value) {
        headers.set(QLatin1String(name), AuthInterceptor::headerSafe(*value));
    }
}

// Sign-in and registration answer 401 for a wrong password; that says nothing about the
// session.
bool isSignInPath(const QString& path) {
    return path.contains(QLatin1String("/auth/login")) || path.contains(QLatin1String("/auth/register")) ||
           path.contains(QLatin1String("/auth/social/login"));
}

std::optional<QString> authorizationOf(const RequestOptions& options) {
    if (!options.headers.contains(QStringLiteral("Authorization"))) {
        return std::nullopt;
    }
    return options.headers.value(QStringLiteral("Authorization"));
}

UnexpectedErrorContext unexpectedErrorContextOf(const NetworkException& error) {
    const RequestOptions& request = error.requestOptions();
    UnexpectedErrorContext context;
    context.method = request.method;
    context.path = request.path;
    context.statusCode = error.statusCode();
    // Only a JSON body can be shown in a ticket; forms and raw bytes (files) stay out.
    if (request.data.isJson() && !isRequestBodyLeftOutOfReports(request.path)) {
        context.requestData = request.data.sharedJson();
    }
    if (error.response() && !error.response()->data.is_null()) {
        context.responseData = error.response()->data;
    }
    if (!error.message().isEmpty()) {
        context.errorMessage = error.message();
    }
    return context;
}

}  // namespace

AuthInterceptor::AuthInterceptor(Services services)
    : storage_(std::move(services.storage)),
      tokens_(services.tokens ? std::move(services.tokens) : std::make_shared<TokenInvalidationManager>()),
      hooks_(services.hooks ? std::move(services.hooks) : std::make_shared<const BackendClientHooks>()),
      unexpectedErrors_(std::move(services.unexpectedErrors)),
      timezone_(std::move(services.timezone)) {
}

QString AuthInterceptor::headerSafe(const QString& text) {
    QString safe = text;
    for (QChar& unit : safe) {
        if (unit.unicode() < 0x20 || unit.unicode() > 0x7E) {
            unit = QLatin1Char('-');
        }
    }
    return safe;
}

bool AuthInterceptor::isBackendServer(const RequestOptions& options) {
    if (options.baseUrl.isEmpty()) {
        return false;
    }
    const QUrl base(options.baseUrl);
    return base.isValid() && !base.host().isEmpty() && sameServer(options.uri(), base);
}

bool AuthInterceptor::storedTokenSupersedes(const std::optional<QString>& rejected,
                                            const std::optional<QString>& stored) {
    return hasText(stored) && stored != rejected;
}

bool AuthInterceptor::sameUser(const std::optional<QString>& cachedUserId, const std::optional<QString>& storedUserId) {
    return hasText(cachedUserId) && storedUserId && *cachedUserId == *storedUserId;
}

QCoro::Task<RequestStep> AuthInterceptor::onRequest(RequestOptions options) {
    const BackendClientHooks& hooks = *hooks_;
    HttpHeaders& headers = options.headers;
    const bool ownServer = isBackendServer(options);

    const QString ownToken = options.extra.value(QString::fromLatin1(kBearerTokenExtra)).toString();
    const std::optional<QString> token = ownToken.isEmpty() ? tokens_->cachedToken() : ownToken;
    if (ownServer && hasText(token)) {
        headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    }
    if (hooks.currentScreen) {
        setIfPresent(headers, "X-Screen", hooks.currentScreen());
    }
    if (hooks.currentRoute) {
        setIfPresent(headers, "X-Screen-Route", hooks.currentRoute());
    }
    const QString appState = hooks.appState ? hooks.appState() : QString();
    headers.set(QStringLiteral("X-App-State"), appState.isEmpty() ? QStringLiteral("foreground") : appState);
    if (hooks.activeFacilityId) {
        const std::optional<QString> facility = hooks.activeFacilityId();
        if (hasText(facility)) {
            headers.set(QStringLiteral("X-Facility-Id"), *facility);
        }
    }
    if (ownServer && hooks.lastPosition) {
        const std::optional<LastKnownPosition> position = hooks.lastPosition();
        if (position && std::isfinite(position->latitude) && std::isfinite(position->longitude)) {
            headers.set(QStringLiteral("X-Latitude"), QString::number(position->latitude, 'f', 7));
            headers.set(QStringLiteral("X-Longitude"), QString::number(position->longitude, 'f', 7));
            if (position->accuracy && std::isfinite(*position->accuracy)) {
                headers.set(QStringLiteral("X-Accuracy"), QString::number(*position->accuracy, 'f', 2));
            }
        }
    }
    if (hooks.localeHeader && !headers.contains(QStringLiteral("Accept-Language"))) {
        const std::optional<QString> locale = hooks.localeHeader();
        if (hasText(locale)) {
            headers.set(QStringLiteral("Accept-Language"), *locale);
        }
    }
    const std::optional<QString> timezone = timezone_ ? timezone_->timezone() : std::nullopt;
    if (hasText(timezone) && !headers.contains(QStringLiteral("X-Timezone"))) {
        headers.set(QStringLiteral("X-Timezone"), *timezone);
    }
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ErrorStep> AuthInterceptor::onError(NetworkException error) {
    const RequestOptions& request = error.requestOptions();
    const int status = error.statusCode();

    const bool ownToken = !request.extra.value(QString::fromLatin1(kBearerTokenExtra)).toString().isEmpty();
    if (status == 401 && !ownToken && !isSignInPath(request.path) && isBackendServer(request)) {
        const std::optional<QString> authorization = authorizationOf(request);
        if (authorization && !tokens_->isInGracePeriod()) {
            detach(resolveRejectedToken(authorization), "resolving a rejected session token");
        }
    }

    if (status == 503) {
        const auto notifyMaintenance = hooks_->notifyMaintenance;
        if (notifyMaintenance) {
            notifyMaintenance();
        }
    }

    const Json responseBody = error.response() ? error.response()->data : Json();
    if (unexpectedErrors_ && isReportableServerError(status, request.path, responseBody)) {
        unexpectedErrors_->notify(unexpectedErrorContextOf(error));
    }

    co_return ErrorStep::next(std::move(error));
}

QCoro::Task<> AuthInterceptor::resolveRejectedToken(std::optional<QString> authorization) {
    std::optional<QString> rejected = authorization;
    if (rejected) {
        const qsizetype at = rejected->indexOf(QLatin1String("Bearer "));
        if (at >= 0) {
            rejected->remove(at, 7);
        }
    }
    // Held for the whole task: the interceptor may go away meanwhile.
    const std::shared_ptr<SecureStorage> storage = storage_;
    const std::shared_ptr<TokenInvalidationManager> tokens = tokens_;
    const QString tokenKey = QString::fromLatin1(kTokenKey);
    const QString userIdKey = QString::fromLatin1(kUserIdKey);
    // Each awaited task is bound first (a temporary inside co_await is unsafe with GCC 12).
    QCoro::Task<std::optional<QString>> readingToken = storage->read(tokenKey);
    const std::optional<QString> stored = co_await readingToken;

    if (storedTokenSupersedes(rejected, stored)) {
        QCoro::Task<std::optional<QString>> readingUserId = storage->read(userIdKey);
        const std::optional<QString> storedUserId = co_await readingUserId;
        if (sameUser(tokens->cachedUserId(), storedUserId)) {
            tokens->adoptToken(*stored, storedUserId);
        } else {
            tokens->notifyInvalidation();
        }
        co_return;
    }
    // Nothing newer is stored: the stored session is the rejected one. It goes even when a
    // sign-out or the grace period holds the invalidation back.
    QCoro::Task<> removingToken = storage->remove(tokenKey);
    co_await removingToken;
    QCoro::Task<> removingUserId = storage->remove(userIdKey);
    co_await removingUserId;
    tokens->notifyInvalidation();
}

}  // namespace calvora
