#include "data/repositories/auth/auth_repository.h"

#include "core/errors/app_exception.h"
#include "core/json/json_read_error.h"
#include "core/json/record.h"
#include "core/network/token_invalidation_manager.h"

#include <utility>

namespace calvora {

namespace {

QString keyText(const char* key) {
    return QString::fromLatin1(key);
}

bool hasText(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

}  // namespace

AuthRepository::AuthRepository(std::shared_ptr<AuthDataSource> dataSource, std::shared_ptr<SecureStorage> storage,
                               std::shared_ptr<TokenInvalidationManager> tokens)
    : dataSource_(std::move(dataSource)),
      storage_(std::move(storage)),
      tokens_(tokens ? std::move(tokens) : std::make_shared<TokenInvalidationManager>()) {
}

QCoro::Task<> AuthRepository::write(QString key, QString value) {
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<SecureWriteResult> writing = storage->write(key, value);
    const SecureWriteResult result = co_await writing;
    if (!result) {
        // The value is never part of the message.
        throw AppException(
            QStringLiteral("The session could not be kept in the credential store: %1").arg(result.error));
    }
}

QCoro::Task<> AuthRepository::storeSession(QString token, std::optional<QString> userId) {
    if (token.isEmpty()) {
        throw AppException(QString::fromLatin1(AuthDataSource::kNoSessionToken));
    }
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<> writingToken = write(keyText(kTokenKey), token);
    co_await writingToken;
    std::optional<QString> ownerId = userId;
    if (hasText(userId)) {
        QCoro::Task<> writingUser = write(keyText(kUserIdKey), *userId);
        co_await writingUser;
    } else {
        // Whose token this is stays as stored until the caller names the user.
        QCoro::Task<std::optional<QString>> readingUser = storage->read(keyText(kUserIdKey));
        ownerId = co_await readingUser;
    }
    tokens_->setToken(token, ownerId);
}

QCoro::Task<> AuthRepository::clearToken() {
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<> removingToken = storage->remove(keyText(kTokenKey));
    co_await removingToken;
    QCoro::Task<> removingUser = storage->remove(keyText(kUserIdKey));
    co_await removingUser;
    QCoro::Task<> clearingImpersonation = clearImpersonationSession();
    co_await clearingImpersonation;
    tokens_->clearToken();
}

QCoro::Task<AuthResponse> AuthRepository::login(QString email, QString password) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthResponse> calling = source->login(email, password);
    AuthResponse response = co_await calling;
    QCoro::Task<> clearing = clearImpersonationSession();
    co_await clearing;
    QCoro::Task<> storing = storeSession(response.token, response.user.id);
    co_await storing;
    co_return response;
}

QCoro::Task<AuthResponse> AuthRepository::registerUser(QString name, QString email, QString password,
                                                       QString passwordConfirmation, UserType userType) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthResponse> calling = source->registerUser(name, email, password, passwordConfirmation, userType);
    AuthResponse response = co_await calling;
    QCoro::Task<> clearing = clearImpersonationSession();
    co_await clearing;
    QCoro::Task<> storing = storeSession(response.token, response.user.id);
    co_await storing;
    co_return response;
}

QCoro::Task<SocialAuthResult> AuthRepository::socialLogin(QString idToken, QString nonce) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<SocialAuthResult> calling = source->socialLogin(idToken, nonce);
    SocialAuthResult result = co_await calling;
    QCoro::Task<> clearing = clearImpersonationSession();
    co_await clearing;
    QCoro::Task<> storing = storeSession(result.response.token, result.response.user.id);
    co_await storing;
    co_return result;
}

QCoro::Task<> AuthRepository::logout() {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<> signingOut = source->logout();
    co_await signingOut;
    QCoro::Task<> clearing = clearToken();
    co_await clearing;
}

QCoro::Task<AuthUserStatus> AuthRepository::getCurrentUser() {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthUserStatus> reading = source->getCurrentUser();
    AuthUserStatus status = co_await reading;
    co_return status;
}

QCoro::Task<AuthUserStatus> AuthRepository::getUserOfToken(QString token) {
    if (token.isEmpty()) {
        throw AppException(QString::fromLatin1(AuthDataSource::kNoSessionToken));
    }
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthUserStatus> reading = source->getCurrentUser(token);
    AuthUserStatus status = co_await reading;
    co_return status;
}

QCoro::Task<UserSettings> AuthRepository::getSettings() {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<Json> reading = source->getSettings();
    const Json settings = co_await reading;
    co_return readRecord<UserSettings>(settings);
}

QCoro::Task<Json> AuthRepository::updateSettingsRaw(Json settings) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<Json> writing = source->updateSettings(std::move(settings));
    Json stored = co_await writing;
    co_return stored;
}

QCoro::Task<AuthUser> AuthRepository::updateProfile(QString email, QString name, std::optional<QString> phone,
                                                    std::optional<QString> avatar) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthUser> writing = source->updateProfile(email, name, phone, avatar);
    AuthUser user = co_await writing;
    co_return user;
}

QCoro::Task<AuthUser> AuthRepository::updateUserType(UserType userType) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthUser> writing = source->updateUserType(userType);
    AuthUser user = co_await writing;
    co_return user;
}

QCoro::Task<AuthUser> AuthRepository::skipUserType() {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<AuthUser> writing = source->skipUserType();
    AuthUser user = co_await writing;
    co_return user;
}

QCoro::Task<> AuthRepository::forgotPassword(QString email) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<> sending = source->forgotPassword(email);
    co_await sending;
}

QCoro::Task<> AuthRepository::resetPassword(QString email, QString password, QString passwordConfirmation,
                                            QString token) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<> resetting = source->resetPassword(email, password, passwordConfirmation, token);
    co_await resetting;
}

QCoro::Task<> AuthRepository::changePassword(QString currentPassword, QString newPassword,
                                             QString newPasswordConfirmation) {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<> changing = source->changePassword(currentPassword, newPassword, newPasswordConfirmation);
    co_await changing;
}

QCoro::Task<DateTime> AuthRepository::requestAccountDeletion() {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<Json> requesting = source->requestAccountDeletion();
    const Json data = co_await requesting;
    const auto scheduled = data.find("deletion_scheduled_at");
    if (scheduled == data.end() || !scheduled->is_string()) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("A date-time text must be provided."),
                            QStringLiteral("deletion_scheduled_at"));
    }
    const QString text = QString::fromStdString(scheduled->get<std::string>());
    const std::optional<DateTime> when = DateTime::parseIso(text);
    if (!when) {
        throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("Not a date-time: %1").arg(text),
                            QStringLiteral("deletion_scheduled_at"));
    }
    co_return *when;
}

QCoro::Task<> AuthRepository::cancelAccountDeletion() {
    const std::shared_ptr<AuthDataSource> source = dataSource_;
    QCoro::Task<> cancelling = source->cancelAccountDeletion();
    co_await cancelling;
}

QCoro::Task<> AuthRepository::saveToken(QString token) {
    QCoro::Task<> storing = storeSession(token, std::nullopt);
    co_await storing;
}

QCoro::Task<> AuthRepository::saveUserId(QString userId) {
    if (userId.isEmpty()) {
        co_return;
    }
    QCoro::Task<> writing = write(keyText(kUserIdKey), userId);
    co_await writing;
    const std::optional<QString> token = tokens_->cachedToken();
    if (token) {
        tokens_->setToken(token, userId);
    }
}

QCoro::Task<std::optional<QString>> AuthRepository::getToken() {
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<std::optional<QString>> reading = storage->read(keyText(kTokenKey));
    std::optional<QString> token = co_await reading;
    co_return token;
}

QCoro::Task<bool> AuthRepository::isAuthenticated() {
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<std::optional<QString>> readingToken = storage->read(keyText(kTokenKey));
    const std::optional<QString> token = co_await readingToken;
    QCoro::Task<std::optional<QString>> readingUser = storage->read(keyText(kUserIdKey));
    const std::optional<QString> userId = co_await readingUser;
    // An empty stored token cannot authenticate anything: it counts as none.
    if (!hasText(token)) {
        tokens_->setToken(std::nullopt, std::nullopt);
        co_return false;
    }
    tokens_->setToken(token, userId);
    co_return true;
}

QCoro::Task<> AuthRepository::clearStoredSession() {
    QCoro::Task<> clearing = clearToken();
    co_await clearing;
}

QCoro::Task<std::optional<ImpersonationSession>> AuthRepository::readImpersonationSession() {
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<std::optional<QString>> readingToken = storage->read(keyText(kImpersonationAdminTokenKey));
    const std::optional<QString> adminToken = co_await readingToken;
    QCoro::Task<std::optional<QString>> readingName = storage->read(keyText(kImpersonationUserNameKey));
    const std::optional<QString> userName = co_await readingName;
    if (!hasText(adminToken)) {
        co_return std::nullopt;
    }
    ImpersonationSession session;
    session.adminToken = *adminToken;
    session.userName = userName.value_or(QString());
    co_return session;
}

QCoro::Task<> AuthRepository::saveImpersonationSession(QString adminToken, QString userName) {
    QCoro::Task<> writingToken = write(keyText(kImpersonationAdminTokenKey), adminToken);
    co_await writingToken;
    QCoro::Task<> writingName = write(keyText(kImpersonationUserNameKey), userName);
    co_await writingName;
}

QCoro::Task<> AuthRepository::clearImpersonationSession() {
    const std::shared_ptr<SecureStorage> storage = storage_;
    QCoro::Task<> removingToken = storage->remove(keyText(kImpersonationAdminTokenKey));
    co_await removingToken;
    QCoro::Task<> removingName = storage->remove(keyText(kImpersonationUserNameKey));
    co_await removingName;
}

}  // namespace calvora
