#pragma once

// Every call under "/auth": sign-in, registration, Apple sign-in, sign-out, the signed-in
// user, the user's settings and profile, the user type, password recovery and change, and
// the request to delete the account.
//
//   auto source = container.read(authDataSourceProvider);
//   AuthResponse reply = co_await source->login(email, password);
//
// Replies are unwrapped alike whether the payload is the whole body or its "data" next to
// "success". Every call but logout runs through BaseDataSource::apiCall with the mapping of
// this class (mapDioError): 401 is "Invalid email or password." unless the backend said
// otherwise, 422 gives the first field message, 429 "Too many attempts. Please try again
// later.". A reply without a required key fails the call; a sign-in, registration or Apple
// sign-in reply without a session token fails too (it never makes a session).
#include "core/json/json.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/auth/auth_records.h"
#include "data/datasources/base_data_source.h"
#include "data/models/company/auth_user.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// The device's regional settings sent with a registration and an Apple sign-in: a JSON
// object with "locale", "timezone", "currency" and "measurement_unit". Without a detector
// nothing is sent and the backend keeps its defaults.
using RegionalSettingsDetector = std::function<QCoro::Task<Json>()>;

// The program's detector: none here; start-up overrides it with the locale layer's, so
// the sign-in data source of the container sends what the device suggests.
inline const Provider<RegionalSettingsDetector> regionalSettingsDetectorProvider{
    "regionalSettingsDetectorProvider", [](Ref) { return RegionalSettingsDetector{}; }};

class AuthDataSource : public BaseDataSource {
public:
    // The value of "platform" in sign-in requests.
    static constexpr auto kPlatform = "linux";
    static constexpr auto kInvalidCredentials = "Invalid email or password.";
    static constexpr auto kTooManyAttempts = "Too many attempts. Please try again later.";
    static constexpr auto kAuthenticationError = "Authentication error. Please check your credentials.";
    static constexpr auto kNoSessionToken = "The server did not return a session token.";

    explicit AuthDataSource(std::shared_ptr<ApiClient> api, RegionalSettingsDetector detectRegional = {});

    // The detector's object, or an empty object without one or when it fails.
    static QCoro::Task<Json> detectRegionalSettings(RegionalSettingsDetector detector);

    // The signed-in user. With `bearerToken` the request is made with that token instead of
    // the session's, to learn whose token it is before anything adopts it; its refusal does
    // not touch the session.
    QCoro::Task<AuthUserStatus> getCurrentUser(std::optional<QString> bearerToken = std::nullopt) const;
    QCoro::Task<Json> getSettings() const;
    QCoro::Task<Json> updateSettings(Json settings) const;
    QCoro::Task<AuthResponse> login(QString email, QString password) const;
    // Named so because `register` is a keyword of C++.
    QCoro::Task<AuthResponse> registerUser(QString name, QString email, QString password, QString passwordConfirmation,
                                           UserType userType) const;
    QCoro::Task<SocialAuthResult> socialLogin(QString idToken, QString nonce) const;
    // Never fails: the backend's answer does not matter for ending the session here.
    QCoro::Task<> logout() const;
    QCoro::Task<AuthUser> updateProfile(QString email, QString name, std::optional<QString> phone = std::nullopt,
                                        std::optional<QString> avatar = std::nullopt) const;
    QCoro::Task<AuthUser> updateUserType(UserType userType) const;
    QCoro::Task<AuthUser> skipUserType() const;
    QCoro::Task<> forgotPassword(QString email) const;
    QCoro::Task<> resetPassword(QString email, QString password, QString passwordConfirmation, QString token) const;
    QCoro::Task<> changePassword(QString currentPassword, QString newPassword, QString newPasswordConfirmation) const;
    // The reply's "data" object, or an empty object.
    QCoro::Task<Json> requestAccountDeletion() const;
    QCoro::Task<> cancelAccountDeletion() const;

    // The payload of a reply: its "data" object when it also has "success", else the whole
    // body, which must be a JSON object (JsonReadError otherwise).
    static Json unwrap(const Json& body);

protected:
    std::unique_ptr<AppException> mapDioError(const NetworkException& failure) const override;

private:
    // Requests go to apiCall wrapped in a std::function: the frame of apiCall then holds a
    // type with linkage rather than a lambda of this file.
    template <typename T = void>
    using Request = std::function<QCoro::Task<T>()>;

    std::shared_ptr<ApiClient> api_;
    RegionalSettingsDetector detectRegional_;
};

inline const Provider<std::shared_ptr<AuthDataSource>> authDataSourceProvider{
    "authDataSourceProvider", [](Ref ref) {
        return std::make_shared<AuthDataSource>(ref.watch(apiClientProvider),
                                                ref.watch(regionalSettingsDetectorProvider));
    }};

}  // namespace calvora
