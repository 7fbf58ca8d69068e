// Sign-in, the signed-in user's own records, and the choice of the current company.
#include "local_backend/account_store.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"

#include <QStringList>

namespace calvora::local_backend {

namespace {

const QStringList& authUserTypes() {
    static const QStringList types = {QStringLiteral("fabricator"), QStringLiteral("professional"), QStringLiteral("homeowner")};
    return types;
}

std::optional<QString> authUserType(const Json& body) {
    const auto type = optionalText(body, "user_type", 32);
    if (type && !authUserTypes().contains(*type)) {
        throw BackendError::invalidField(QStringLiteral("user_type"), QStringLiteral("The selected user type is invalid."));
    }
    return type;
}

// The reply of a new session: {"message", "user", "token", "needs_*"}.
BackendReply authSessionReply(AccountStore& accounts, qint64 userId, const QString& token, const QString& message, int status) {
    Json data = Json::object();
    data["message"] = toStd(message);
    data["user"] = accounts.userJson(userId);
    data["token"] = toStd(token);
    const Json flags = accounts.userFlags(userId);
    for (auto it = flags.begin(); it != flags.end(); ++it) data[it.key()] = it.value();
    return BackendReply::record(std::move(data), status);
}

BackendReply authUserReply(AccountStore& accounts, qint64 userId) {
    Json data = Json::object();
    data["user"] = accounts.userJson(userId);
    const Json flags = accounts.userFlags(userId);
    for (auto it = flags.begin(); it != flags.end(); ++it) data[it.key()] = it.value();
    return BackendReply::record(std::move(data));
}

BackendReply authSettingsReply(const Json& settings) {
    Json data = Json::object();
    data["settings"] = settings;
    return BackendReply::record(std::move(data));
}

BackendReply authLogin(RouteContext& context) {
    const Json body = context.request.bodyObject();
    const QString email = requiredText(body, "email");
    const auto password = optionalText(body, "password", 1024);
    if (!password || password->isEmpty()) {
        throw BackendError::invalidField(QStringLiteral("password"), QStringLiteral("The password field is required."));
    }
    AccountStore& accounts = *context.services.accounts;
    const auto userId = accounts.authenticate(email, *password);
    if (!userId) throw BackendError::unauthenticated(QStringLiteral("Invalid email or password."));
    const QString token = accounts.startSession(*userId);
    return authSessionReply(accounts, *userId, token, QStringLiteral("Login successful"), 200);
}

BackendReply authRegister(RouteContext& context) {
    const Json body = context.request.bodyObject();
    NewUser user;
    user.name = requiredText(body, "name").trimmed();
    user.email = requiredEmail(body, "email");
    user.password = requiredNewPassword(body, "password", "password_confirmation");
    user.userType = authUserType(body).value_or(QString());
    // The regional settings the client detected.
    for (const char* key : {"locale", "timezone", "currency", "measurement_unit"}) {
        if (const auto value = optionalText(body, key, 64)) user.settings[key] = toStd(*value);
    }
    AccountStore& accounts = *context.services.accounts;
    const qint64 userId = accounts.createUser(user);
    const QString token = accounts.startSession(userId);
    return authSessionReply(accounts, userId, token, QStringLiteral("Registration successful"), 201);
}

BackendReply authLogout(RouteContext& context) {
    context.services.accounts->endSession(context.token);
    return BackendReply::success(QStringLiteral("Logged out."));
}

BackendReply authCurrentUser(RouteContext& context) {
    return authUserReply(*context.services.accounts, context.caller.userId);
}

BackendReply authShowSettings(RouteContext& context) {
    return authSettingsReply(context.services.accounts->settings(context.caller.userId));
}

BackendReply authUpdateSettings(RouteContext& context) {
    Json patch = context.request.bodyObject();
    patch.erase("_method");
    return authSettingsReply(context.services.accounts->updateSettings(context.caller.userId, patch));
}

BackendReply authUpdateProfile(RouteContext& context) {
    const Json body = context.request.bodyObject();
    AccountStore& accounts = *context.services.accounts;
    Json changes = Json::object();
    changes["name"] = toStd(requiredText(body, "name").trimmed());
    const QString email = requiredEmail(body, "email");
    for (const char* key : {"phone", "avatar"}) {
        if (body.contains(key)) {
            const auto value = optionalText(body, key, 2048);
            changes[key] = value ? Json(toStd(*value)) : Json();
        }
    }
    accounts.setUserEmail(context.caller.userId, email);
    accounts.updateUserFields(context.caller.userId, changes);
    Json data = Json::object();
    data["user"] = accounts.userJson(context.caller.userId);
    return BackendReply::record(std::move(data));
}

BackendReply authUpdateUserType(RouteContext& context) {
    const Json body = context.request.bodyObject();
    Json changes = Json::object();
    if (body.value("skip_settings", false) == true) {
        changes["user_type_skipped"] = true;
    } else {
        const auto type = authUserType(body);
        if (!type) throw BackendError::invalidField(QStringLiteral("user_type"), QStringLiteral("The user type field is required."));
        changes["user_type"] = toStd(*type);
    }
    AccountStore& accounts = *context.services.accounts;
    accounts.updateUserFields(context.caller.userId, changes);
    Json data = Json::object();
    data["user"] = accounts.userJson(context.caller.userId);
    return BackendReply::record(std::move(data));
}

BackendReply authChangePassword(RouteContext& context) {
    const Json body = context.request.bodyObject();
    const auto current = optionalText(body, "current_password", 1024);
    AccountStore& accounts = *context.services.accounts;
    if (!current || !accounts.passwordMatches(context.caller.userId, *current)) {
        throw BackendError::invalidField(QStringLiteral("current_password"), QStringLiteral("The current password is incorrect."));
    }
    const QString password = requiredNewPassword(body, "new_password", "new_password_confirmation");
    accounts.setPassword(context.caller.userId, password);
    return BackendReply::success(QStringLiteral("Password changed."));
}

BackendReply authListUserCompanies(RouteContext& context) {
    Json data = Json::object();
    data["companies"] = context.services.accounts->userCompanies(context.caller.userId);
    return BackendReply::record(std::move(data));
}

BackendReply authChooseCurrentCompany(RouteContext& context) {
    const qint64 companyId = requiredId(context.request.bodyObject(), "company_id");
    AccountStore& accounts = *context.services.accounts;
    if (!accounts.roleIn(context.caller.userId, companyId)) {
        throw BackendError::forbidden(QStringLiteral("You are not a member of this company."), QStringLiteral("not_in_company"));
    }
    accounts.setCurrentCompany(context.caller.userId, companyId);
    return BackendReply::success(QStringLiteral("Current company changed."));
}

}  // namespace

void registerAuthHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Post, QStringLiteral("/auth/login"), Access::Public, authLogin);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/register"), Access::Public, authRegister);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/logout"), Access::SignedIn, authLogout);
    registry.add(HttpMethod::Get, QStringLiteral("/auth/user"), Access::SignedIn, authCurrentUser);
    registry.add(HttpMethod::Get, QStringLiteral("/auth/settings"), Access::SignedIn, authShowSettings);
    registry.add(HttpMethod::Put, QStringLiteral("/auth/settings"), Access::SignedIn, authUpdateSettings);
    registry.add(HttpMethod::Put, QStringLiteral("/auth/profile"), Access::SignedIn, authUpdateProfile);
    registry.add(HttpMethod::Put, QStringLiteral("/auth/user-type"), Access::SignedIn, authUpdateUserType);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/change-password"), Access::SignedIn, authChangePassword);
    registry.add(HttpMethod::Get, QStringLiteral("/user/companies"), Access::SignedIn, authListUserCompanies);
    registry.add(HttpMethod::Post, QStringLiteral("/user/current-company"), Access::SignedIn, authChooseCurrentCompany);
}

}  // namespace calvora::local_backend
