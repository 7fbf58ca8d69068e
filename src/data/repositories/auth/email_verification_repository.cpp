#include "data/repositories/auth/email_verification_repository.h"

#include <utility>

namespace calvora {

namespace {

bool verificationFlag(const Json& body, const char* key) {
    if (!body.is_object()) {
        return false;
    }
    const auto found = body.find(key);
    return found != body.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

EmailVerificationRepository::EmailVerificationRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

EmailVerificationStatus EmailVerificationRepository::statusFromJson(const Json& body) {
    EmailVerificationStatus status;
    if (body.is_object()) {
        const auto email = body.find("email");
        if (email != body.end() && email->is_string()) {
            status.email = QString::fromStdString(email->get<std::string>());
        }
    }
    status.emailVerified = verificationFlag(body, "email_verified");
    return status;
}

SendVerificationResult EmailVerificationRepository::sendResultFromJson(const Json& body) {
    SendVerificationResult result;
    result.alreadyVerified = verificationFlag(body, "already_verified");
    return result;
}

QCoro::Task<EmailVerificationStatus> EmailVerificationRepository::getStatus() const {
    const std::shared_ptr<ApiClient> api = api_;
    QCoro::Task<Response> reading = api->get(QStringLiteral("/email/verification-status"));
    const Response reply = co_await reading;
    co_return statusFromJson(reply.data);
}

QCoro::Task<EmailVerificationStatus> EmailVerificationRepository::refresh() const {
    const std::shared_ptr<ApiClient> api = api_;
    QCoro::Task<Response> reading = api->get(QStringLiteral("/email/refresh"));
    const Response reply = co_await reading;
    co_return statusFromJson(reply.data);
}

QCoro::Task<SendVerificationResult> EmailVerificationRepository::sendVerificationEmail() const {
    const std::shared_ptr<ApiClient> api = api_;
    Json empty = Json::object();
    QCoro::Task<Response> sending = api->post(QStringLiteral("/email/send-verification"), RequestData(empty));
    const Response reply = co_await sending;
    co_return sendResultFromJson(reply.data);
}

}  // namespace calvora
