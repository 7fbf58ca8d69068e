#include "core/network/network_exception.h"

namespace calvora {

NetworkException::NetworkException(NetworkErrorKind kind, QString message, RequestOptions requestOptions,
                                   std::optional<Response> response)
    : kind_(kind),
      message_(std::move(message)),
      requestOptions_(std::make_shared<const RequestOptions>(std::move(requestOptions))),
      response_(std::move(response)),
      what_(message_.toUtf8()) {
}

QString networkErrorKindName(NetworkErrorKind kind) {
    switch (kind) {
        case NetworkErrorKind::ConnectionTimeout:
            return QStringLiteral("connectionTimeout");
        case NetworkErrorKind::SendTimeout:
            return QStringLiteral("sendTimeout");
        case NetworkErrorKind::ReceiveTimeout:
            return QStringLiteral("receiveTimeout");
        case NetworkErrorKind::BadCertificate:
            return QStringLiteral("badCertificate");
        case NetworkErrorKind::BadResponse:
            return QStringLiteral("badResponse");
        case NetworkErrorKind::Cancel:
            return QStringLiteral("cancel");
        case NetworkErrorKind::ConnectionError:
            return QStringLiteral("connectionError");
        case NetworkErrorKind::Unknown:
            break;
    }
    return QStringLiteral("unknown");
}

}  // namespace calvora
