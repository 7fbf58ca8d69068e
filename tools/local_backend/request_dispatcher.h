#pragma once

// From a raw HTTP request to a reply: base path, body decoding, the "_method" override,
// routing, the bearer token, one transaction per write, and every failure turned into the
// error envelope. Knows nothing of the HTTP server, so tests can drive it directly.
#include "local_backend/backend_types.h"

namespace calvora::local_backend {

class HandlerRegistry;
struct BackendServices;

inline constexpr qint64 kDefaultMaxBodyBytes = 32LL * 1024 * 1024;

class RequestDispatcher {
public:
    RequestDispatcher(BackendServices& services, const HandlerRegistry& registry,
                      qint64 maxBodyBytes = kDefaultMaxBodyBytes)
        : services_(services), registry_(registry), maxBodyBytes_(maxBodyBytes) {}

    static QString basePath() { return QStringLiteral("/api/v1"); }

    BackendReply dispatch(const RawRequest& raw);

private:
    BackendServices& services_;
    const HandlerRegistry& registry_;
    qint64 maxBodyBytes_;
};

}  // namespace calvora::local_backend
