#pragma once

// The signed-in user (AuthUser) and the backend's reply to sign-in and registration
// (AuthResponse).
//
// The session token: AuthResponse is the only record that holds it. Its text form leaves
// the token out, so logging a reply (or a record holding one) never shows it. Keep the
// token in the secure credential store only: never write an AuthResponse, or its JSON, to
// the plain preference store, the key-value cache or a log line. AuthUser holds no token
// and may be cached.
#include "core/json/record.h"
#include "data/models/company/auth_company.h"
#include "data/models/company/company_enums.h"

#include <QString>

#include <optional>

namespace calvora {

// The account kind of any JSON value: null gives fabricator; otherwise the value's text
// form compared exactly: "fabricator", "professional", "homeowner", and "client" (an older
// name of homeowner); anything else gives fabricator. Never fails.
UserType userTypeFromString(const Json& value);

struct AuthUser {
    QString id = QStringLiteral("null");
    QString name;
    QString email;
    UserType userType = UserType::fabricator;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<DateTime> emailVerifiedAt;
    std::optional<DateTime> createdAt;
    bool hasGoogleConnected = false;
    bool hasAppleConnected = false;
    bool isAdmin = false;        // an administrator of the whole platform, not the company role
    Boxed<AuthCompany> company;  // none for a user without a company
    std::optional<DateTime> deletionRequestedAt;

    CALVORA_RECORD_FUNCTIONS(AuthUser);
    static constexpr std::string_view recordName = "AuthUser";
    // Three keys are written in camelCase, as the backend's own clients send them; the
    // reader takes both spellings (snake_case first), so a written user reads back equal.
    static constexpr auto fields() {
        using R = AuthUser;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("email", &R::email).required(),
            field("user_type", &R::userType, userTypeFromString).orKey("userType").writeKey("userType"),
            field("phone", &R::phone),
            field("avatar", &R::avatar),
            field("email_verified_at", &R::emailVerifiedAt).orKey("emailVerifiedAt").writeKey("emailVerifiedAt"),
            field("created_at", &R::createdAt).orKey("createdAt").writeKey("createdAt"),
            field("has_google_connected", &R::hasGoogleConnected),
            field("has_apple_connected", &R::hasAppleConnected),
            field("is_admin", &R::isAdmin),
            field("company", &R::company),
            field("deletion_requested_at", &R::deletionRequestedAt),
        };
    }
};

struct AuthResponse {
    std::optional<QString> message;
    AuthUser user;
    QString token;  // secret: left out of the text form
    bool needsUserType = false;
    bool needsName = false;

    CALVORA_RECORD_FUNCTIONS(AuthResponse);
    static constexpr std::string_view recordName = "AuthResponse";
    static constexpr auto fields() {
        using R = AuthResponse;
        return std::tuple{
            field("message", &R::message),
            field("user", &R::user).required(),
            field("token", &R::token).required().omitFromText(),
            field("needs_user_type", &R::needsUserType).orKey("needsUserType").writeKey("needsUserType"),
            field("needs_name", &R::needsName).orKey("needsName").writeKey("needsName"),
        };
    }
};

}  // namespace calvora
