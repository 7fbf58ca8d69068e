#include "core/network/backend_http_client.h"

#include "core/async/timer_source.h"
#include "core/network/api_mutation_events.h"
#include "core/network/auth_interceptor.h"
#include "core/network/backend_client_hooks.h"
#include "core/network/upload_resilience_interceptor.h"
#include "core/storage/secure_storage.h"

namespace calvora {

std::shared_ptr<SecureStorage> backendSecureStorage() {
    const auto& source = BackendClientHooks::instance().secureStorage;
    if (source) {
        if (std::shared_ptr<SecureStorage> storage = source()) {
            return storage;
        }
    }
    static const std::shared_ptr<SecureStorage> fallback = SecureStorage::createWithKeychain();
    return fallback;
}

QString mutationEventPath(const QString& baseUrl, const QString& requestPath) {
    QString path = requestPath;
    if (!baseUrl.isEmpty() && path.startsWith(baseUrl, Qt::CaseInsensitive)) {
        path = path.mid(baseUrl.size());
        if (!path.isEmpty() && !path.startsWith(QLatin1Char('/'))) {
            path.prepend(QLatin1Char('/'));
        }
    }
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0) {
        path.truncate(query);
    }
    return path;
}

std::shared_ptr<Interceptor> makeMutationEventInterceptor() {
    return std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onResponse = [](Response response) -> QCoro::Task<ResponseStep> {
            const QString method = response.method.toUpper();
            if (method != QLatin1String("GET") && method != QLatin1String("HEAD")) {
                ApiMutationEvents::publish(mutationEventPath(response.baseUrl, response.path));
            }
            co_return ResponseStep::next(std::move(response));
        },
    });
}

std::shared_ptr<HttpClient> createBackendHttpClient(std::shared_ptr<SecureStorage> storage, HttpClientOptions options,
                                                    TimerSource* timers) {
    auto client = std::make_shared<HttpClient>(std::move(options));
    client->addInterceptor(std::make_shared<AuthInterceptor>(std::move(storage)));
    client->addInterceptor(std::make_shared<UploadResilienceInterceptor>(
        client, timers ? *timers : TimerSource::system()));
    client->addInterceptor(makeMutationEventInterceptor());
    return client;
}

}  // namespace calvora
