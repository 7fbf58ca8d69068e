#pragma once

#include "core/json/json.h"
#include "core/network/http_headers.h"
#include "core/network/request_options.h"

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
    // The request as it was finally sent, after every request step.
    RequestOptions requestOptions{};
};

}  // namespace calvora
