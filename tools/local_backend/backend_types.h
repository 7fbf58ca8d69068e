#pragma once

// Plain request and reply values of the local backend. They keep the HTTP server's own
// types out of every header except the server's, so handlers and tests stay light.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

#include "core/json/json.h"

namespace calvora::local_backend {

enum class HttpMethod { Get, Head, Post, Put, Patch, Delete, Other };

HttpMethod httpMethodFromName(const QByteArray& name);
QString httpMethodName(HttpMethod method);
bool isMutatingMethod(HttpMethod method);

// A file part of a multipart body.
struct UploadedFile {
    QString fieldName;
    QString fileName;
    QByteArray contentType;
    QByteArray content;
};

// What arrives at the server, before routing.
struct RawRequest {
    QByteArray method;
    QByteArray encodedPath;  // path as sent, percent-encoded, without the query
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// A decoded request as handlers see it.
struct BackendRequest {
    HttpMethod method = HttpMethod::Other;  // after the "_method" override
    QString path;                           // below the base path, e.g. "/clients/5"
    QStringList segments;                   // decoded path segments, empty ones dropped
    QList<QPair<QString, QString>> query;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    Json body;                              // JSON body or form fields; null when there is none
    QList<UploadedFile> files;

    bool hasQuery(const QString& key) const;
    QString queryValue(const QString& key) const;
    QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
    // The body as an object; an absent body is an empty object, anything else a 422.
    Json bodyObject() const;
};

struct BackendReply {
    int status = 200;
    Json body;  // sent as JSON unless rawBody is set
    QByteArray rawBody;
    QByteArray contentType;  // for rawBody
    // Whether the connection closes after this reply: when a request's framing is broken,
    // the bytes after it on the connection are no trustworthy next request.
    bool closeConnection = false;

    static BackendReply json(int status, Json body);
    // {"success": true, "data": data}
    static BackendReply record(Json data, int status = 200);
    // {"success": true, "message": text}
    static BackendReply success(const QString& message, int status = 200);
    // {"message", "error_code", "errors"}
    static BackendReply error(int status, const QString& message, const QString& errorCode,
                              Json errors = Json::object());
    static BackendReply file(QByteArray content, QByteArray contentType);
    // A body that is JSON text already.
    static BackendReply jsonText(int status, const std::string& text);

    QByteArray serializedBody() const;
    QByteArray serializedContentType() const;
};

// Thrown by handlers for every reply that is not a success; the dispatcher turns it into
// the error envelope and rolls back what the request wrote.
class BackendError : public std::runtime_error {
public:
    BackendError(int status, QString message, QString errorCode, Json errors = Json::object());

    int status() const { return status_; }
    const QString& message() const { return message_; }
    const QString& errorCode() const { return errorCode_; }
    const Json& errors() const { return errors_; }
    BackendReply toReply() const;

    static BackendError notFound(const QString& message = QStringLiteral("Resource not found."));
    static BackendError unauthenticated(const QString& message = QStringLiteral("Unauthenticated."));
    static BackendError forbidden(const QString& message, const QString& errorCode);
    static BackendError conflict(const QString& message, const QString& errorCode = QStringLiteral("conflict"));
    // 422 with {"field": [message]}.
    static BackendError invalidField(const QString& field, const QString& message);
    static BackendError invalid(const QString& message, const QString& errorCode = QStringLiteral("validation_failed"));

private:
    int status_;
    QString message_;
    QString errorCode_;
    Json errors_;
};

// Current time as the ISO UTC text the client reads ("2024-05-01T12:34:56.123456Z").
QString isoUtcNow();
std::string toStd(const QString& text);
QString fromStd(const std::string& text);

}  // namespace calvora::local_backend
