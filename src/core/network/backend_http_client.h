#pragma once

// The one HTTP client of the backend and its providers.
//
//   auto api = container.read(apiClientProvider);          // std::shared_ptr<ApiClient>
//   const Response reply = co_await api->get(path);
//
// The client: base URL apiBaseUrl() (ends in "/api/v1"), 30 s for each time-out, JSON in
// both directions, and its links in this order: AuthInterceptor (token and context
// headers; 401, 503 and unexpected server errors), UploadResilienceInterceptor (multipart
// time-outs and retries), and the mutation feed (ApiMutationEvents). A status outside
// 200-299 fails with NetworkException of kind BadResponse; nothing is mapped here — data
// sources map failures through BaseDataSource, other code through
// AppException::fromTransportError.

#include "core/network/api_client.h"
#include "core/network/http_client.h"
#include "core/state/providers.h"

#include <memory>

namespace calvora {

class ApiMutationEvents;
class SecureStorage;
class TimerSource;
class TimezoneHeaderCache;
class TokenInvalidationManager;
class UnexpectedErrorManager;
struct BackendClientHooks;

// What the client's links share with the rest of the program.
struct BackendClientServices {
    // The credential store the 401 handling reads "auth_token" and "user_id" from.
    std::shared_ptr<SecureStorage> storage{};
    std::shared_ptr<TokenInvalidationManager> tokens{};
    std::shared_ptr<const BackendClientHooks> hooks{};
    std::shared_ptr<ApiMutationEvents> mutations{};
    std::shared_ptr<UnexpectedErrorManager> unexpectedErrors{};
    // The "X-Timezone" value.
    std::shared_ptr<const TimezoneHeaderCache> timezone{};
};

// The container's services for the client (secureStorageProvider,
// tokenInvalidationManagerProvider, backendClientHooksProvider, apiMutationEventsProvider,
// unexpectedErrorManagerProvider, timezoneHeaderCacheProvider).
BackendClientServices backendClientServices(Ref& ref);

// A client with the links above. `timers` paces the upload retries.
std::shared_ptr<HttpClient> createBackendHttpClient(BackendClientServices services,
                                                    HttpClientOptions options = backendHttpClientOptions(),
                                                    TimerSource* timers = nullptr);

// The path a successful change publishes: the path as the caller gave it, without the
// client's base URL and without a query.
QString mutationEventPath(const QString& baseUrl, const QString& path);

// The link that publishes successful changes (every method but GET and HEAD) on `events`.
std::shared_ptr<Interceptor> makeMutationEventInterceptor(std::shared_ptr<ApiMutationEvents> events);

// The shared client, built once and kept for the whole run.
inline const Provider<std::shared_ptr<HttpClient>> httpClientProvider{
    "httpClientProvider", [](Ref ref) { return createBackendHttpClient(backendClientServices(ref)); }};

// The wrapper every data source is given.
inline const Provider<std::shared_ptr<ApiClient>> apiClientProvider{
    "apiClientProvider", [](Ref ref) { return std::make_shared<ApiClient>(ref.watch(httpClientProvider)); }};

}  // namespace calvora
