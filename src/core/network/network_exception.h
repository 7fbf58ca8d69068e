#pragma once

#include "core/network/request_options.h"
#include "core/network/response.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace calvora {

enum class NetworkErrorKind {
    ConnectionTimeout,  // no connection within the connect time-out
    SendTimeout,        // the request body stopped going out for the send time-out
    ReceiveTimeout,     // the response stopped coming for the receive time-out
    BadCertificate,     // the server's TLS certificate was refused
    BadResponse,        // the server answered with a status outside 200-299
    Cancel,             // cancelled through its token, or its client was closed
    ConnectionError,    // refused, reset, host not found, network down
    Unknown,            // anything else: malformed reply, unreadable upload file, ...
};

// The one failure of the HTTP client. Carries what happened, the request, and the response
// when the server answered (for BadResponse always). The request is shared, not copied, by
// copies of the failure: error steps that send it again read it whole.
class NetworkException : public std::exception {
public:
    NetworkException(NetworkErrorKind kind, QString message, RequestOptions requestOptions,
                     std::optional<Response> response = std::nullopt);

    NetworkErrorKind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const RequestOptions& requestOptions() const { return *requestOptions_; }
    const std::optional<Response>& response() const { return response_; }
    // The response's status, or 0 without a response.
    int statusCode() const { return response_ ? response_->statusCode : 0; }

    const char* what() const noexcept override { return what_.constData(); }

private:
    NetworkErrorKind kind_;
    QString message_;
    std::shared_ptr<const RequestOptions> requestOptions_;
    std::optional<Response> response_;
    QByteArray what_;
};

// The kind's name as written in logs and tests ("receiveTimeout").
QString networkErrorKindName(NetworkErrorKind kind);

}  // namespace calvora
