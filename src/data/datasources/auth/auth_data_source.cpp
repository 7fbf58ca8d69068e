#include "data/datasources/auth/auth_data_source.h"

#include "core/json/json_read_error.h"
#include "core/json/record.h"
#include "core/network/auth_interceptor.h"
#include "data/models/company/company_enums.h"

#include <QDebug>

#include <utility>

namespace calvora {

namespace {

const Json& requiredObjectMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("A value must be provided."),
                            QString::fromLatin1(key));
    }
    if (!found->is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("Expected a JSON object."),
                            QString::fromLatin1(key));
    }
    return *found;
}

// Exactly true; anything else (absent, "true", 1) is false.
bool exactlyTrue(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// A text member, or an empty text when it is absent or not a text.
QString textMemberOrEmpty(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return QString();
    }
    return QString::fromStdString(found->get<std::string>());
}

std::optional<QString> textMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

std::string wireUserType(UserType type) {
    return std::string(enumToJsonText(type));
}

void appendRegionalSettings(Json& body, const Json& settings) {
    if (!settings.is_object()) {
        return;
    }
    for (const char* key : {"locale", "timezone", "currency", "measurement_unit"}) {
        const auto found = settings.find(key);
        if (found != settings.end() && !found->is_null()) {
            body[key] = *found;
        }
    }
}

QString firstErrorText(const Json& errors) {
    const Json& first = errors.begin().value();
    const Json& message = first.front();
    return message.is_string() ? QString::fromStdString(message.get<std::string>())
                               : QString::fromStdString(message.dump());
}

AuthUser readUserObject(const Json& payload) {
    const Json& user = requiredObjectMember(payload, "user");
    try {
        return readRecord<AuthUser>(user);
    } catch (JsonReadError& error) {
        error.prependKey(QStringLiteral("user"));
        throw;
    }
}

}  // namespace

AuthDataSource::AuthDataSource(std::shared_ptr<ApiClient> api, RegionalSettingsDetector detectRegional)
    : api_(std::move(api)), detectRegional_(std::move(detectRegional)) {
}

QCoro::Task<Json> AuthDataSource::detectRegionalSettings(RegionalSettingsDetector detector) {
    if (!detector) {
        co_return Json::object();
    }
    Json settings = Json::object();
    try {
        QCoro::Task<Json> detecting = detector();
        settings = co_await detecting;
    } catch (const std::exception& error) {
        qWarning() << "[Auth] Regional settings not detected:" << error.what();
        settings = Json::object();
    }
    co_return settings.is_object() ? settings : Json::object();
}

Json AuthDataSource::unwrap(const Json& body) {
    if (!body.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("The reply is not a JSON object."));
    }
    const auto data = body.find("data");
    if (body.contains("success") && data != body.end() && data->is_object()) {
        return *data;
    }
    return body;
}

std::unique_ptr<AppException> AuthDataSource::mapDioError(const NetworkException& failure) const {
    const int status = failure.statusCode();
    const Json body = failure.response() ? failure.response()->data : Json();
    if (status == 401) {
        const std::optional<QString> message = body.is_object() ? textMember(body, "message") : std::nullopt;
        return std::make_unique<UnauthorizedException>(message.value_or(QString::fromLatin1(kInvalidCredentials)));
    }
    if (status == 422 && body.is_object()) {
        const auto errors = body.find("errors");
        if (errors != body.end() && errors->is_object() && !errors->empty()) {
            const Json& first = errors->begin().value();
            if (first.is_array() && !first.empty()) {
                return std::make_unique<AppException>(firstErrorText(*errors),
                                                      AppExceptionDetails{.statusCode = 422, .errors = *errors});
            }
        }
        if (const std::optional<QString> message = textMember(body, "message")) {
            return std::make_unique<AppException>(*message, AppExceptionDetails{.statusCode = 422});
        }
    }
    if (status == 429) {
        const std::optional<QString> message = body.is_object() ? textMember(body, "message") : std::nullopt;
        return std::make_unique<AppException>(message.value_or(QString::fromLatin1(kTooManyAttempts)),
                                              AppExceptionDetails{.statusCode = 429});
    }
    return AppException::fromDioException(failure);
}

QCoro::Task<AuthUserStatus> AuthDataSource::getCurrentUser(std::optional<QString> bearerToken) const {
    return apiCall(Request<AuthUserStatus>([this, bearerToken]() -> QCoro::Task<AuthUserStatus> {
        HttpOptions options;
        if (bearerToken) {
            options.extra.insert(QString::fromLatin1(AuthInterceptor::kBearerTokenExtra), *bearerToken);
        }
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/auth/user"), nullptr, options);
        const Response reply = co_await reading;
        const Json payload = unwrap(reply.data);
        AuthUserStatus status;
        status.user = readUserObject(payload);
        status.needsUserType = exactlyTrue(payload, "needs_user_type");
        status.needsName = exactlyTrue(payload, "needs_name");
        status.needsSettingsConfirmation = exactlyTrue(payload, "needs_settings_confirmation");
        co_return status;
    }));
}

QCoro::Task<Json> AuthDataSource::getSettings() const {
    return apiCall(Request<Json>([this]() -> QCoro::Task<Json> {
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/auth/settings"));
        const Response reply = co_await reading;
        Json settings = requiredObjectMember(unwrap(reply.data), "settings");
        co_return settings;
    }));
}

QCoro::Task<Json> AuthDataSource::updateSettings(Json settings) const {
    return apiCall(Request<Json>([this, settings]() -> QCoro::Task<Json> {
        QCoro::Task<Response> writing = api_->put(QStringLiteral("/auth/settings"), settings);
        const Response reply = co_await writing;
        Json stored = requiredObjectMember(unwrap(reply.data), "settings");
        co_return stored;
    }));
}

QCoro::Task<AuthResponse> AuthDataSource::login(QString email, QString password) const {
    try {
        QCoro::Task<AuthResponse> calling =
            apiCall(Request<AuthResponse>([this, email, password]() -> QCoro::Task<AuthResponse> {
                Json body = Json::object();
                body["email"] = email.toStdString();
                body["password"] = password.toStdString();
                body["platform"] = kPlatform;
                QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/login"), body);
                const Response reply = co_await posting;
                const Json payload = unwrap(reply.data);
                AuthResponse response;
                response.message = textMember(payload, "message").value_or(QStringLiteral("Login successful"));
                response.user = readUserObject(payload);
                response.token = textMemberOrEmpty(payload, "token");
                // A sign-in without a token is no session: the user would look signed in while
                // every request is refused.
                if (response.token.isEmpty()) {
                    throw AppException(QString::fromLatin1(kAuthenticationError));
                }
                co_return response;
            }));
        AuthResponse response = co_await calling;
        co_return response;
    } catch (const AppException&) {
        throw;
    } catch (const std::exception& error) {
        qWarning() << "[Auth] Sign-in reply not understood:" << error.what();
    }
    throw AppException(QString::fromLatin1(kAuthenticationError));
}

QCoro::Task<AuthResponse> AuthDataSource::registerUser(QString name, QString email, QString password,
                                                       QString passwordConfirmation, UserType userType) const {
    QCoro::Task<Json> detecting = detectRegionalSettings(detectRegional_);
    const Json regional = co_await detecting;
    QCoro::Task<AuthResponse> calling = apiCall(Request<AuthResponse>(
        [this, name, email, password, passwordConfirmation, userType, regional]() -> QCoro::Task<AuthResponse> {
            Json body = Json::object();
            body["name"] = name.toStdString();
            body["email"] = email.toStdString();
            body["password"] = password.toStdString();
            body["password_confirmation"] = passwordConfirmation.toStdString();
            body["user_type"] = wireUserType(userType);
            appendRegionalSettings(body, regional);
            QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/register"), body);
            const Response reply = co_await posting;
            AuthResponse response = readRecord<AuthResponse>(unwrap(reply.data));
            if (response.token.isEmpty()) {
                throw AppException(QString::fromLatin1(kNoSessionToken));
            }
            co_return response;
        }));
    AuthResponse response = co_await calling;
    co_return response;
}

QCoro::Task<SocialAuthResult> AuthDataSource::socialLogin(QString idToken, QString nonce) const {
    QCoro::Task<Json> detecting = detectRegionalSettings(detectRegional_);
    const Json regional = co_await detecting;
    QCoro::Task<SocialAuthResult> calling =
        apiCall(Request<SocialAuthResult>([this, idToken, nonce, regional]() -> QCoro::Task<SocialAuthResult> {
            Json body = Json::object();
            body["provider"] = "apple";
            body["id_token"] = idToken.toStdString();
            body["nonce"] = nonce.toStdString();
            body["platform"] = kPlatform;
            appendRegionalSettings(body, regional);
            QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/social/login"), body);
            const Response reply = co_await posting;
            const Json payload = unwrap(reply.data);
            SocialAuthResult result;
            result.response.token = textMemberOrEmpty(payload, "token");
            result.response.user = readUserObject(payload);
            result.needsUserType = exactlyTrue(payload, "needs_user_type");
            result.needsName = exactlyTrue(payload, "needs_name");
            result.needsSettingsConfirmation = exactlyTrue(payload, "needs_settings_confirmation");
            result.response.needsUserType = result.needsUserType;
            result.response.needsName = result.needsName;
            if (result.response.token.isEmpty()) {
                throw AppException(QString::fromLatin1(kNoSessionToken));
            }
            co_return result;
        }));
    SocialAuthResult result = co_await calling;
    co_return result;
}

QCoro::Task<> AuthDataSource::logout() const {
    try {
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/logout"));
        co_await posting;
    } catch (const NetworkException& error) {
        qInfo().noquote() << "API logout error (ignored): " + error.message();
    } catch (const std::exception& error) {
        qInfo().noquote() << "Logout error: " + QString::fromUtf8(error.what());
    } catch (...) {
        qInfo().noquote() << "Logout error: unknown failure";
    }
}

QCoro::Task<AuthUser> AuthDataSource::updateProfile(QString email, QString name, std::optional<QString> phone,
                                                    std::optional<QString> avatar) const {
    return apiCall(Request<AuthUser>([this, email, name, phone, avatar]() -> QCoro::Task<AuthUser> {
        Json body = Json::object();
        body["name"] = name.toStdString();
        body["email"] = email.toStdString();
        if (phone) {
            body["phone"] = phone->toStdString();
        }
        if (avatar) {
            body["avatar"] = avatar->toStdString();
        }
        QCoro::Task<Response> writing = api_->put(QStringLiteral("/auth/profile"), body);
        const Response reply = co_await writing;
        const Json payload = unwrap(reply.data);
        const auto user = payload.find("user");
        if (user != payload.end() && user->is_object()) {
            co_return readRecord<AuthUser>(*user);
        }
        co_return readRecord<AuthUser>(payload);
    }));
}

QCoro::Task<AuthUser> AuthDataSource::updateUserType(UserType userType) const {
    return apiCall(Request<AuthUser>([this, userType]() -> QCoro::Task<AuthUser> {
        Json body = Json::object();
        body["user_type"] = wireUserType(userType);
        QCoro::Task<Response> writing = api_->put(QStringLiteral("/auth/user-type"), body);
        const Response reply = co_await writing;
        co_return readUserObject(unwrap(reply.data));
    }));
}

QCoro::Task<AuthUser> AuthDataSource::skipUserType() const {
    return apiCall(Request<AuthUser>([this]() -> QCoro::Task<AuthUser> {
        Json body = Json::object();
        body["skip_settings"] = true;
        QCoro::Task<Response> writing = api_->put(QStringLiteral("/auth/user-type"), body);
        const Response reply = co_await writing;
        co_return readUserObject(unwrap(reply.data));
    }));
}

QCoro::Task<> AuthDataSource::forgotPassword(QString email) const {
    return apiCall(Request<>([this, email]() -> QCoro::Task<> {
        Json body = Json::object();
        body["email"] = email.toStdString();
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/forgot-password"), body);
        co_await posting;
    }));
}

QCoro::Task<> AuthDataSource::resetPassword(QString email, QString password, QString passwordConfirmation,
                                            QString token) const {
    return apiCall(Request<>([this, email, password, passwordConfirmation, token]() -> QCoro::Task<> {
        Json body = Json::object();
        body["email"] = email.toStdString();
        body["token"] = token.toStdString();
        body["password"] = password.toStdString();
        body["password_confirmation"] = passwordConfirmation.toStdString();
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/reset-password"), body);
        co_await posting;
    }));
}

QCoro::Task<> AuthDataSource::changePassword(QString currentPassword, QString newPassword,
                                             QString newPasswordConfirmation) const {
    return apiCall(Request<>([this, currentPassword, newPassword, newPasswordConfirmation]() -> QCoro::Task<> {
        Json body = Json::object();
        body["current_password"] = currentPassword.toStdString();
        body["new_password"] = newPassword.toStdString();
        body["new_password_confirmation"] = newPasswordConfirmation.toStdString();
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/change-password"), body);
        co_await posting;
    }));
}

QCoro::Task<Json> AuthDataSource::requestAccountDeletion() const {
    return apiCall(Request<Json>([this]() -> QCoro::Task<Json> {
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/request-deletion"));
        const Response reply = co_await posting;
        if (reply.data.is_object()) {
            const auto data = reply.data.find("data");
            if (data != reply.data.end() && data->is_object()) {
                co_return *data;
            }
        }
        co_return Json::object();
    }));
}

QCoro::Task<> AuthDataSource::cancelAccountDeletion() const {
    return apiCall(Request<>([this]() -> QCoro::Task<> {
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/auth/cancel-deletion"));
        co_await posting;
    }));
}

}  // namespace calvora
