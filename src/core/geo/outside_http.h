#pragma once

// The HTTP client for public services outside the backend (geocoding, postal codes). It
// has no interceptors, so nothing of the backend session (token, facility, position) ever
// reaches a third party.
#include "core/async/timer_source.h"
#include "core/network/http_client.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

// The process-wide client for outside services, created on first use.
std::shared_ptr<HttpClient> outsideHttpClient();

// The reply of one outside GET: its status and body.
struct OutsideReply {
    int statusCode = 0;
    QByteArray body;
};

// One GET of an absolute address on `client`, ended after `limit` in all (the request is
// then cancelled). A status outside 200-299 is a reply, not a failure; transport failures
// and the time limit throw (NetworkException, TimeoutError).
QCoro::Task<OutsideReply> outsideGet(std::shared_ptr<HttpClient> client, QString url, Json queryParameters,
                                     HttpHeaders headers, Milliseconds limit, TimerSource& timers);

}  // namespace calvora
