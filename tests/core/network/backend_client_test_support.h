#pragma once

// Shared pieces of the backend client tests: fresh services of the client per test, a memory
// credential store, and a backend client on a scripted server.

#include "core/network/api_mutation_events.h"
#include "core/network/backend_client_hooks.h"
#include "core/network/backend_http_client.h"
#include "core/network/timezone_header_cache.h"
#include "core/network/token_invalidation_manager.h"
#include "core/network/unexpected_error_manager.h"
#include "core/storage/secure_storage.h"
#include "scripted_http_server.h"

#include <QCoreApplication>

#include <memory>

namespace calvora::testing {

using namespace std::chrono_literals;

inline std::shared_ptr<SecureStorage> memoryStorage() {
    return std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
}

// What one test's client shares with the rest of the program: new objects for each test,
// the token gate and the report gate on `clock`.
struct BackendTestServices {
    explicit BackendTestServices(TimerSource& clock = TimerSource::system())
        : tokens(std::make_shared<TokenInvalidationManager>(clock)),
          unexpectedErrors(std::make_shared<UnexpectedErrorManager>(clock)) {}
    BackendTestServices(const BackendTestServices&) = delete;
    BackendTestServices& operator=(const BackendTestServices&) = delete;

    BackendClientServices client() const {
        return {.storage = storage,
                .tokens = tokens,
                .hooks = hooks,
                .mutations = mutations,
                .unexpectedErrors = unexpectedErrors,
                .timezone = timezone};
    }

    std::shared_ptr<SecureStorage> storage = memoryStorage();
    std::shared_ptr<TokenInvalidationManager> tokens;
    std::shared_ptr<BackendClientHooks> hooks = std::make_shared<BackendClientHooks>();
    std::shared_ptr<ApiMutationEvents> mutations = std::make_shared<ApiMutationEvents>();
    std::shared_ptr<UnexpectedErrorManager> unexpectedErrors;
    std::shared_ptr<TimezoneHeaderCache> timezone = std::make_shared<TimezoneHeaderCache>();
};

// The program's client set-up on the scripted server's "/api/v1", with short time-outs so a
// fault shows as a failed test rather than a hung one.
inline std::shared_ptr<HttpClient> backendClientFor(const ScriptedHttpServer& server,
                                                    const BackendTestServices& services,
                                                    TimerSource* timers = nullptr) {
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = server.baseUrl() + QStringLiteral("/api/v1");
    options.connectTimeout = 5s;
    options.sendTimeout = 5s;
    options.receiveTimeout = 5s;
    return createBackendHttpClient(services.client(), options, timers);
}

// Lets queued deliveries (mutation events, detached work) run.
inline void drainEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace calvora::testing
