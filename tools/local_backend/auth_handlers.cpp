// Sign-in, the signed-in user's own records, and the choice of the current company.
#include "local_backend/account_store.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace calvora::local_backend {

namespace {

const QStringList& authUserTypes() {
    static const QStringList types = {QStringLiteral("fabricator"), QStringLiteral("professional"),
                                      QStringLiteral("homeowner")};
    return types;
}

std::optional<QString> authUserType(const Json& body) {
    const auto type = optionalText(body, "user_type", 32);
    if (type && !authUserTypes().contains(*type)) {
        throw BackendError::invalidField(QStringLiteral("user_type"),
                                         QStringLiteral("The selected user type is invalid."));
    }
    return type;
}

// The reply of a new session: {"message", "user", "token", "needs_*"}.
BackendReply authSessionReply(AccountStore& accounts, qint64 userId, const QString& token, const QString& message,
                              int status) {
    Json data = Json::object();
    data["message"] = toStd(message);
    data["user"] = accounts.userJson(userId);
    data["token"] = toStd(token);
    const Json flags = accounts.userFlags(userId);
    for (auto it = flags.begin(); it != flags.end(); ++it)
        data[it.key()] = it.value();
    return BackendReply::record(std::move(data), status);
}

BackendReply authUserReply(AccountStore& accounts, qint64 userId) {
    Json data = Json::object();
    data["user"] = accounts.userJson(userId);
    const Json flags = accounts.userFlags(userId);
    for (auto it = flags.begin(); it != flags.end(); ++it)
        data[it.key()] = it.value();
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
    if (!userId)
        throw BackendError::unauthenticated(QStringLiteral("Invalid email or password."));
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
        if (const auto value = optionalText(body, key, 64))
            user.settings[key] = toStd(*value);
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
        if (!type)
            throw BackendError::invalidField(QStringLiteral("user_type"),
                                             QStringLiteral("The user type field is required."));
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
        throw BackendError::invalidField(QStringLiteral("current_password"),
                                         QStringLiteral("The current password is incorrect."));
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
        throw BackendError::forbidden(QStringLiteral("You are not a member of this company."),
                                      QStringLiteral("not_in_company"));
    }
    if (accounts.isBlockedIn(context.caller.userId, companyId))
        throw AccountStore::blockedMembershipError();
    accounts.setCurrentCompany(context.caller.userId, companyId);
    return BackendReply::success(QStringLiteral("Current company changed."));
}

// ---- the stand-in for Google's browser sign-in --------------------------------------------
// The program opens "/auth/social/google/redirect?redirect_to=<its loopback callback>" in the
// browser. There is no Google here: the page asks for the e-mail and password of an account
// of this backend, which stands for "the Google account", links Google to that account and
// returns to the callback with a new session token of that account, as the real backend
// does for the Google account's user (whoever it is).

// Only the program's own listener on this computer may receive a token.
QUrl googleRedirectTarget(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString host = url.host().toLower();
    const bool loopback =
        host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
    if (!url.isValid() || url.scheme() != QLatin1String("http") || !loopback || url.port() <= 0) {
        throw BackendError::invalidField(QStringLiteral("redirect_to"),
                                         QStringLiteral("The redirect address must be on this computer."));
    }
    return url;
}

QUrl googleReturnUrl(QUrl target, const QList<QPair<QString, QString>>& items) {
    QUrlQuery query(target);
    for (const auto& [key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    target.setQuery(query);
    return target;
}

BackendReply googleHtml(int status, const QString& body) {
    BackendReply reply = BackendReply::file(
        (QStringLiteral(
             "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sign in with Google (local stand-in)</title>"
             "</head><body style=\"font-family:sans-serif;max-width:420px;margin:48px auto\">") +
         body + QStringLiteral("</body></html>\n"))
            .toUtf8(),
        "text/html; charset=utf-8");
    reply.status = status;
    return reply;
}

BackendReply googleSignInForm(const QUrl& target, const QString& problem, int status) {
    const QString cancel = googleReturnUrl(target, {{QStringLiteral("error"), QStringLiteral("access_denied")}})
                               .toString(QUrl::FullyEncoded);
    QString body = QStringLiteral(
        "<h1>Sign in with Google</h1><p>Local stand-in: the e-mail and password of an account of "
        "this backend stand for the Google account.</p>");
    if (!problem.isEmpty())
        body += QStringLiteral("<p style=\"color:#b00020\">%1</p>").arg(problem.toHtmlEscaped());
    body += QStringLiteral(
                "<form method=\"post\" action=\"callback\">"
                "<input type=\"hidden\" name=\"redirect_to\" value=\"%1\">"
                "<p><label>E-mail <input type=\"email\" name=\"email\" required></label></p>"
                "<p><label>Password <input type=\"password\" name=\"password\" required></label></p>"
                "<p><button type=\"submit\">Continue</button> <a href=\"%2\">Cancel</a></p></form>")
                .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), cancel.toHtmlEscaped());
    return googleHtml(status, body);
}

BackendReply authGoogleRedirect(RouteContext& context) {
    return googleSignInForm(googleRedirectTarget(context.request.queryValue(QStringLiteral("redirect_to"))), QString(),
                            200);
}

BackendReply authGoogleCallback(RouteContext& context) {
    const Json body = context.request.bodyObject();
    const QUrl target = googleRedirectTarget(optionalText(body, "redirect_to", 2048).value_or(QString()));
    AccountStore& accounts = *context.services.accounts;
    const QString email = optionalText(body, "email", 320).value_or(QString());
    const QString password = optionalText(body, "password", 1024).value_or(QString());
    const auto userId = accounts.authenticate(email, password);
    if (!userId)
        return googleSignInForm(target, QStringLiteral("Invalid email or password."), 401);
    Json linked = Json::object();
    linked["google_connected"] = true;
    accounts.updateUserFields(*userId, linked);
    const QString token = accounts.startSession(*userId);
    const QString name = QString::fromStdString(accounts.userJson(*userId).value("name", std::string()));
    const QString back = googleReturnUrl(target, {{QStringLiteral("token"), token},
                                                  {QStringLiteral("user_id"), QString::number(*userId)},
                                                  {QStringLiteral("name"), name}})
                             .toString(QUrl::FullyEncoded)
                             .toHtmlEscaped();
    return googleHtml(200, QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=%1\">"
                                          "<p>Signed in. <a href=\"%1\">Return to the app</a></p>")
                               .arg(back));
}

}  // namespace

void registerAuthHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Get, QStringLiteral("/auth/social/google/redirect"), Access::Public, authGoogleRedirect);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/social/google/callback"), Access::Public, authGoogleCallback);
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
