#include "local_backend/backend_types.h"

#include <QDateTime>

#include <atomic>
#include <chrono>

namespace calvora::local_backend {

HttpMethod httpMethodFromName(const QByteArray& name) {
    const QByteArray upper = name.toUpper();
    if (upper == "GET")
        return HttpMethod::Get;
    if (upper == "HEAD")
        return HttpMethod::Head;
    if (upper == "POST")
        return HttpMethod::Post;
    if (upper == "PUT")
        return HttpMethod::Put;
    if (upper == "PATCH")
        return HttpMethod::Patch;
    if (upper == "DELETE")
        return HttpMethod::Delete;
    return HttpMethod::Other;
}

QString httpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return QStringLiteral("GET");
        case HttpMethod::Head:
            return QStringLiteral("HEAD");
        case HttpMethod::Post:
            return QStringLiteral("POST");
        case HttpMethod::Put:
            return QStringLiteral("PUT");
        case HttpMethod::Patch:
            return QStringLiteral("PATCH");
        case HttpMethod::Delete:
            return QStringLiteral("DELETE");
        case HttpMethod::Other:
            break;
    }
    return QStringLiteral("OTHER");
}

bool isMutatingMethod(HttpMethod method) {
    return method == HttpMethod::Post || method == HttpMethod::Put || method == HttpMethod::Patch ||
           method == HttpMethod::Delete;
}

bool BackendRequest::hasQuery(const QString& key) const {
    for (const auto& item : query) {
        if (item.first == key)
            return true;
    }
    return false;
}

QString BackendRequest::queryValue(const QString& key) const {
    for (const auto& item : query) {
        if (item.first == key)
            return item.second;
    }
    return {};
}

Json BackendRequest::bodyObject() const {
    if (body.is_null())
        return Json::object();
    if (!body.is_object()) {
        throw BackendError::invalid(QStringLiteral("The request body must be a JSON object."));
    }
    return body;
}

BackendReply BackendReply::json(int status, Json body) {
    BackendReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

BackendReply BackendReply::record(Json data, int status) {
    Json body = Json::object();
    body["success"] = true;
    body["data"] = std::move(data);
    return json(status, std::move(body));
}

BackendReply BackendReply::success(const QString& message, int status) {
    Json body = Json::object();
    body["success"] = true;
    body["message"] = toStd(message);
    return json(status, std::move(body));
}

BackendReply BackendReply::error(int status, const QString& message, const QString& errorCode, Json errors) {
    Json body = Json::object();
    body["message"] = toStd(message);
    body["error_code"] = toStd(errorCode);
    body["errors"] = errors.is_object() ? std::move(errors) : Json::object();
    return json(status, std::move(body));
}

BackendReply BackendReply::file(QByteArray content, QByteArray contentType) {
    BackendReply reply;
    reply.rawBody = std::move(content);
    reply.contentType = std::move(contentType);
    return reply;
}

BackendReply BackendReply::jsonText(int status, const std::string& text) {
    BackendReply reply;
    reply.status = status;
    reply.rawBody = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    reply.contentType = QByteArrayLiteral("application/json");
    return reply;
}

QByteArray BackendReply::serializedBody() const {
    if (!contentType.isEmpty())
        return rawBody;
    // Replacement keeps a reply well-formed even if some text slipped in with broken UTF-8.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray BackendReply::serializedContentType() const {
    return contentType.isEmpty() ? QByteArrayLiteral("application/json") : contentType;
}

BackendError::BackendError(int status, QString message, QString errorCode, Json errors)
    : std::runtime_error(message.toStdString()),
      status_(status),
      message_(std::move(message)),
      errorCode_(std::move(errorCode)),
      errors_(errors.is_object() ? std::move(errors) : Json::object()) {
}

BackendReply BackendError::toReply() const {
    return BackendReply::error(status_, message_, errorCode_, errors_);
}

BackendError BackendError::notFound(const QString& message) {
    return BackendError(404, message, QStringLiteral("not_found"));
}

BackendError BackendError::unauthenticated(const QString& message) {
    return BackendError(401, message, QStringLiteral("unauthenticated"));
}

BackendError BackendError::forbidden(const QString& message, const QString& errorCode) {
    return BackendError(403, message, errorCode);
}

BackendError BackendError::conflict(const QString& message, const QString& errorCode) {
    return BackendError(409, message, errorCode);
}

BackendError BackendError::invalidField(const QString& field, const QString& message) {
    Json errors = Json::object();
    errors[toStd(field)] = Json::array({toStd(message)});
    return BackendError(422, message, QStringLiteral("validation_failed"), std::move(errors));
}

BackendError BackendError::invalid(const QString& message, const QString& errorCode) {
    return BackendError(422, message, errorCode);
}

QString isoUtcNow() {
    using namespace std::chrono;
    // Strictly increasing within a run, so every write gets an "updated_at" of its own even
    // when two land in the same microsecond.
    static std::atomic<qint64> lastMicros{0};
    qint64 micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    qint64 previous = lastMicros.load();
    do {
        if (micros <= previous)
            micros = previous + 1;
    } while (!lastMicros.compare_exchange_weak(previous, micros));
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC);
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
           QStringLiteral("%1Z").arg(micros % 1000000, 6, 10, QLatin1Char('0'));
}

std::string toStd(const QString& text) {
    return text.toStdString();
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace calvora::local_backend
