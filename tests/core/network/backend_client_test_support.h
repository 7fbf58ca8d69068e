#pragma once

// Shared pieces of the backend client tests: a clean process-wide state per test, a memory
// credential store, and a backend client on a scripted server.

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

// Everything the client keeps process-wide, back to its start-up state on both ends of a test.
class CleanBackendState {
public:
    CleanBackendState() { reset(); }
    ~CleanBackendState() { reset(); }
    CleanBackendState(const CleanBackendState&) = delete;
    CleanBackendState& operator=(const CleanBackendState&) = delete;

private:
    static void reset() {
        TokenInvalidationManager::resetForTests();
        UnexpectedErrorManager::resetForTests();
        TimezoneHeaderCache::setTimezone(QString());
        BackendClientHooks::instance() = BackendClientHooks{};
    }
};

inline std::shared_ptr<SecureStorage> memoryStorage() {
    return std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
}

// The program's client set-up on the scripted server's "/api/v1", with short time-outs so a
// fault shows as a failed test rather than a hung one.
inline std::shared_ptr<HttpClient> backendClientFor(const ScriptedHttpServer& server,
                                                    std::shared_ptr<SecureStorage> storage,
                                                    TimerSource* timers = nullptr) {
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = server.baseUrl() + QStringLiteral("/api/v1");
    options.connectTimeout = 5s;
    options.sendTimeout = 5s;
    options.receiveTimeout = 5s;
    return createBackendHttpClient(std::move(storage), options, timers);
}

// Lets queued deliveries (mutation events, detached work) run.
inline void drainEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace calvora::testing
