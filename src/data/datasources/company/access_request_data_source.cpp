#include "data/datasources/company/access_request_data_source.h"

#include "core/constants/api_constants.h"

#include <utility>

namespace calvora {

namespace {

std::optional<QString> accessReplyMessage(const Json& body) {
    if (!body.is_object()) {
        return std::nullopt;
    }
    const auto message = body.find("message");
    if (message == body.end() || !message->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(message->get<std::string>());
}

}  // namespace

AccessRequestDataSource::AccessRequestDataSource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

QCoro::Task<std::optional<QString>> AccessRequestDataSource::requestAccess(std::optional<QString> permission) const {
    return apiCall(Request<std::optional<QString>>([this, permission]() -> QCoro::Task<std::optional<QString>> {
        Json body = Json::object();
        if (permission && !permission->isEmpty()) {
            body["permission"] = permission->toStdString();
        }
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/access-requests"), body);
        const Response reply = co_await posting;
        co_return accessReplyMessage(reply.data);
    }));
}

QCoro::Task<std::optional<QString>> AccessRequestDataSource::decide(QString accessRequestId, bool approve) const {
    return apiCall(
        Request<std::optional<QString>>([this, accessRequestId, approve]() -> QCoro::Task<std::optional<QString>> {
            Json body = {{"approve", approve}};
            // The id is one path segment, encoded, so it cannot reach another endpoint.
            const QString path =
                QStringLiteral("/access-requests/") + pathSegment(accessRequestId) + QStringLiteral("/decide");
            QCoro::Task<Response> posting = api_->post(path, body);
            const Response reply = co_await posting;
            co_return accessReplyMessage(reply.data);
        }));
}

}  // namespace calvora
