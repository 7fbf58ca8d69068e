#include "core/network/backend_http_client.h"

#include "core/async/timer_source.h"
#include "core/network/api_mutation_events.h"
#include "core/network/auth_interceptor.h"
#include "core/network/backend_client_hooks.h"
#include "core/network/timezone_header_cache.h"
#include "core/network/token_invalidation_manager.h"
#include "core/network/unexpected_error_manager.h"
#include "core/network/upload_resilience_interceptor.h"
#include "core/storage/secure_storage_provider.h"

namespace calvora {

BackendClientServices backendClientServices(Ref& ref) {
    return BackendClientServices{
        .storage = ref.watch(secureStorageProvider),
        .tokens = ref.watch(tokenInvalidationManagerProvider),
        .hooks = ref.watch(backendClientHooksProvider),
        .mutations = ref.watch(apiMutationEventsProvider),
        .unexpectedErrors = ref.watch(unexpectedErrorManagerProvider),
        .timezone = ref.watch(timezoneHeaderCacheProvider),
    };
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

std::shared_ptr<Interceptor> makeMutationEventInterceptor(std::shared_ptr<ApiMutationEvents> events) {
    return std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onResponse = [events](Response response) -> QCoro::Task<ResponseStep> {
            const QString method = response.method.toUpper();
            if (events && method != QLatin1String("GET") && method != QLatin1String("HEAD")) {
                events->publish(mutationEventPath(response.baseUrl, response.path));
            }
            co_return ResponseStep::next(std::move(response));
        },
    });
}

std::shared_ptr<HttpClient> createBackendHttpClient(BackendClientServices services, HttpClientOptions options,
                                                    TimerSource* timers) {
    auto client = std::make_shared<HttpClient>(std::move(options));
    client->addInterceptor(std::make_shared<AuthInterceptor>(AuthInterceptor::Services{
        .storage = std::move(services.storage),
        .tokens = std::move(services.tokens),
        .hooks = std::move(services.hooks),
        .unexpectedErrors = std::move(services.unexpectedErrors),
        .timezone = std::move(services.timezone),
    }));
    client->addInterceptor(
        std::make_shared<UploadResilienceInterceptor>(client, timers ? *timers : TimerSource::system()));
    client->addInterceptor(makeMutationEventInterceptor(std::move(services.mutations)));
    return client;
}

}  // namespace calvora
