#pragma once

// The session's way to the backend and to the credential store. The session holder
// (authProvider) is its only caller for session work; the user-settings holder reads and
// writes the user's settings through it too.
//
// The secure store holds "auth_token" (the bearer token), "user_id" (whose token it is),
// "impersonation_admin_token" (the administrator's own token, or "no-admin-session") and
// "impersonation_user_name". The store is the program's one SecureStorageService, shared
// with the backend client's 401 handling, which may delete "auth_token" and "user_id" at any
// time; the in-memory token of the token gate is always written after the store.
//
//   auto repository = container.read(authRepositoryProvider);
//   AuthResponse reply = co_await repository->login(email, password);   // token stored
#include "core/json/date_time.h"
#include "core/state/providers.h"
#include "core/network/token_invalidation_manager.h"
#include "core/storage/secure_storage_provider.h"
#include "data/datasources/auth/auth_data_source.h"
#include "data/models/company/user_settings.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

class AuthRepository {
public:
    static constexpr auto kTokenKey = "auth_token";
    static constexpr auto kUserIdKey = "user_id";
    static constexpr auto kImpersonationAdminTokenKey = "impersonation_admin_token";
    static constexpr auto kImpersonationUserNameKey = "impersonation_user_name";

    // `tokens`: the token gate the backend client reads (none: a gate of its own).
    AuthRepository(std::shared_ptr<AuthDataSource> dataSource, std::shared_ptr<SecureStorage> storage,
                   std::shared_ptr<TokenInvalidationManager> tokens = nullptr);

    // Sign-in, registration and Apple sign-in: the call, then the stored impersonation is
    // cleared, then the reply's token is stored with the user's id.
    QCoro::Task<AuthResponse> login(QString email, QString password);
    QCoro::Task<AuthResponse> registerUser(QString name, QString email, QString password, QString passwordConfirmation,
                                           UserType userType);
    QCoro::Task<SocialAuthResult> socialLogin(QString idToken, QString nonce);
    // The backend's sign-out (its failure ignored), then the stored session is cleared in
    // every case. Never fails.
    QCoro::Task<> logout();

    QCoro::Task<AuthUserStatus> getCurrentUser();
    // Whose `token` is, asked of the backend with that token; nothing is stored and the
    // session's own token is neither used nor touched. Fails as getCurrentUser does.
    QCoro::Task<AuthUserStatus> getUserOfToken(QString token);
    QCoro::Task<UserSettings> getSettings();
    QCoro::Task<Json> updateSettingsRaw(Json settings);
    QCoro::Task<AuthUser> updateProfile(QString email, QString name, std::optional<QString> phone = std::nullopt,
                                        std::optional<QString> avatar = std::nullopt);
    QCoro::Task<AuthUser> updateUserType(UserType userType);
    QCoro::Task<AuthUser> skipUserType();
    QCoro::Task<> forgotPassword(QString email);
    QCoro::Task<> resetPassword(QString email, QString password, QString passwordConfirmation, QString token);
    QCoro::Task<> changePassword(QString currentPassword, QString newPassword, QString newPasswordConfirmation);
    // When the account will be deleted ("deletion_scheduled_at", required).
    QCoro::Task<DateTime> requestAccountDeletion();
    QCoro::Task<> cancelAccountDeletion();

    // A token that came from elsewhere (a browser sign-in, an impersonation). The stored
    // user id is kept, so that the backend client can still tell a newer stored token of
    // the same user from another user's; the caller names the token's user with
    // saveUserId once it has loaded the user. An empty token is refused.
    QCoro::Task<> saveToken(QString token);
    // Names the user of the stored token (after saveToken and the user's load).
    QCoro::Task<> saveUserId(QString userId);
    QCoro::Task<std::optional<QString>> getToken();
    // Hands the stored token and user id to the backend client; true when a token that is
    // not empty is stored.
    QCoro::Task<bool> isAuthenticated();
    QCoro::Task<> clearStoredSession();

    // None when no administrator token (or an empty one) is stored.
    QCoro::Task<std::optional<ImpersonationSession>> readImpersonationSession();
    QCoro::Task<> saveImpersonationSession(QString adminToken, QString userName);
    QCoro::Task<> clearImpersonationSession();

    AuthDataSource& dataSource() const { return *dataSource_; }
    const std::shared_ptr<SecureStorage>& storage() const { return storage_; }
    const std::shared_ptr<TokenInvalidationManager>& tokens() const { return tokens_; }

private:
    QCoro::Task<> storeSession(QString token, std::optional<QString> userId);
    QCoro::Task<> clearToken();
    QCoro::Task<> write(QString key, QString value);

    std::shared_ptr<AuthDataSource> dataSource_;
    std::shared_ptr<SecureStorage> storage_;
    std::shared_ptr<TokenInvalidationManager> tokens_;
};

// The repository on the program's one credential store and token gate.
inline const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider{
    "authRepositoryProvider", [](Ref ref) {
        return std::make_shared<AuthRepository>(ref.watch(authDataSourceProvider), ref.watch(secureStorageProvider),
                                                ref.watch(tokenInvalidationManagerProvider));
    }};

}  // namespace calvora
