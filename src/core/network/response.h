#pragma once

#include "core/json/json.h"
#include "core/network/http_headers.h"

#include <QByteArray>
#include <QString>

namespace calvora {

// What the server answered to one request.
struct Response {
    int statusCode = 0;
    QString statusMessage{};
    HttpHeaders headers{};
    // The decoded body by the request's response type: the JSON value (a JSON reply), the
    // text (another reply, or response type Text), or null (empty body, or type Bytes).
    Json data{};
    // The body exactly as received, whatever the response type (empty for a download
    // written to its file).
    QByteArray bytes{};
    // Which request this answers, as it was finally sent (the request itself is not kept:
    // its body may be large). `path` as the caller gave it, relative to `baseUrl` or absolute.
    QString method{};
    QString baseUrl{};
    QString path{};
};

}  // namespace calvora
