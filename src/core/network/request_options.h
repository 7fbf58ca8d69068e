#pragma once

#include "core/json/json.h"
#include "core/network/cancel_token.h"
#include "core/network/form_data.h"
#include "core/network/http_headers.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace calvora {

// How a response body reaches the caller in `Response::data`.
// The enumerator is only ever named as ResponseType::Json, where it cannot be taken for the
// Json type; GCC's -Wshadow flags it all the same, so it is quieted for this declaration only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class ResponseType {
    Json,   // decoded when the reply says it is JSON, else the text; empty body gives null
    Text,   // the body as text
    Bytes,  // no decoding: the body stays in `Response::bytes` only
};
#pragma GCC diagnostic pop

// Unset (or zero) means no time limit.
using HttpTimeout = std::optional<std::chrono::milliseconds>;

// (bytes so far, total bytes or -1 when unknown)
using ProgressCallback = std::function<void(qint64, qint64)>;

// A request body: nothing, a JSON value (sent as JSON; null counts as nothing), raw bytes, or
// a multipart form (rebuilt at every send, so resending works).
//
// A JSON body is immutable and shared by every copy of the request: the interceptors, the
// transport, failures and reports all read the one value, however large.
class RequestData {
public:
    RequestData() = default;
    RequestData(Json json);  // NOLINT: a JSON value is the usual body
    // Braces read as JSON does: {{"name", "Ana"}} is the object {"name": "Ana"}.
    RequestData(Json::initializer_list_t init) : RequestData(Json(init)) {}  // NOLINT
    RequestData(FormData form);                                              // NOLINT
    static RequestData fromBytes(QByteArray bytes);

    bool isEmpty() const;
    bool isJson() const { return std::holds_alternative<std::shared_ptr<const Json>>(value_) && !isEmpty(); }
    bool isFormData() const { return std::holds_alternative<FormData>(value_); }
    bool isBytes() const { return std::holds_alternative<QByteArray>(value_); }

    // The JSON body, null when the body is of another kind.
    const Json& json() const;
    // The same body as a shared value (null pointer for another kind), for whoever keeps it
    // beyond the request.
    std::shared_ptr<const Json> sharedJson() const;
    // Each gives an empty value when the body is of another kind.
    FormData formData() const;
    QByteArray bytes() const;

private:
    std::variant<std::monostate, std::shared_ptr<const Json>, FormData, QByteArray> value_;
};

// Options a caller gives for one request; what it leaves unset comes from the client.
struct HttpOptions {
    QString method{};       // empty: the method of the call used
    HttpHeaders headers{};  // replace the client's headers of the same name
    std::optional<ResponseType> responseType{};
    HttpTimeout sendTimeout{};
    HttpTimeout receiveTimeout{};
    QVariantMap extra{};  // travels with the request to every interceptor, never sent
};

// Everything one request call takes besides its path. Aggregate, so calls read
// `client.post("/clients", {.data = body, .options = {.receiveTimeout = 90s}})`.
struct RequestArgs {
    RequestData data{};
    Json queryParameters{};  // a JSON object, or null for none
    HttpOptions options{};
    std::optional<CancelToken> cancelToken{};
    ProgressCallback onSendProgress{};
    ProgressCallback onReceiveProgress{};
};

// The complete request as the interceptors see and may change it, and as the transport
// sends it: the client's settings merged with the caller's.
struct RequestOptions {
    QString method = QStringLiteral("GET");
    QString baseUrl{};
    QString path{};          // as the caller gave it: relative to baseUrl, or absolute
    Json queryParameters{};  // a JSON object, or null
    HttpHeaders headers{};
    RequestData data{};
    ResponseType responseType = ResponseType::Json;
    HttpTimeout connectTimeout{};
    HttpTimeout sendTimeout{};
    HttpTimeout receiveTimeout{};
    QVariantMap extra{};
    std::optional<CancelToken> cancelToken{};
    ProgressCallback onSendProgress{};
    ProgressCallback onReceiveProgress{};
    // When set, a successful body is written to this file (replaced only once the body is
    // complete) instead of being kept in memory; an error body is kept as usual.
    QString savePath{};

    // baseUrl joined with path (an absolute path is used unchanged), then the query.
    QUrl uri() const;
};

// The query text of a parameter map: keys and values percent-encoded, in the map's order;
// booleans as "true"/"false"; lists repeat the key ("id=1&id=2"); objects nest with brackets
// ("filter[name]=x"); null gives an empty value.
QByteArray encodeQueryParameters(const Json& parameters);

}  // namespace calvora
