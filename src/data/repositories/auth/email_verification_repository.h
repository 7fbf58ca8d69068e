#pragma once

// Whether the signed-in user's e-mail address is confirmed, and sending the confirmation
// mail again. Calls the client directly: a failure reaches the caller as the client's
// NetworkException, unmapped. Replies are read from the whole body.
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/auth/auth_records.h"

#include <memory>

namespace calvora {

class EmailVerificationRepository {
public:
    explicit EmailVerificationRepository(std::shared_ptr<ApiClient> api);

    // GET "/email/verification-status".
    QCoro::Task<EmailVerificationStatus> getStatus() const;
    // GET "/email/refresh".
    QCoro::Task<EmailVerificationStatus> refresh() const;
    // POST "/email/send-verification" with an empty object.
    QCoro::Task<SendVerificationResult> sendVerificationEmail() const;

    // "email" (empty when absent or not a text) and "email_verified" (exactly true).
    static EmailVerificationStatus statusFromJson(const Json& body);
    static SendVerificationResult sendResultFromJson(const Json& body);

private:
    std::shared_ptr<ApiClient> api_;
};

inline const Provider<std::shared_ptr<EmailVerificationRepository>> emailVerificationRepositoryProvider{
    "emailVerificationRepositoryProvider",
    [](Ref ref) { return std::make_shared<EmailVerificationRepository>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
