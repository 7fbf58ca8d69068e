// Password recovery, confirmation of the e-mail address and the request to delete the
// account. Reset and confirmation links go to the mail outbox beside the database (see
// mail_outbox.h); their tokens are stored only as SHA-256, are good for one use, and a
// reset link lasts an hour.
#include <QDateTime>
#include <QSqlQuery>
#include <QUrl>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/credentials.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/mail_outbox.h"

namespace calvora::local_backend {

namespace {

constexpr qint64 kResetLinkSeconds = 60 * 60;
constexpr qint64 kConfirmationLinkSeconds = 24 * 60 * 60;
constexpr qint64 kDeletionGraceDays = 30;

void ensureRecoveryTables(BackendDatabase& db) {
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS account_links ("
                       " token_hash TEXT PRIMARY KEY,"
                       " kind TEXT NOT NULL,"
                       " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                       " expires_at TEXT NOT NULL)"));
}

// The same form as isoUtcNow ("…T12:34:56.123000Z"), so stored times compare as text.
QString isoUtcIn(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// A new one-use link token of `kind` for the user; earlier ones of that kind end.
QString issueAccountLink(BackendDatabase& db, const QString& kind, qint64 userId, qint64 lifetimeSeconds) {
    ensureRecoveryTables(db);
    db.exec(QStringLiteral("DELETE FROM account_links WHERE kind = ? AND user_id = ?"), {kind, userId});
    const QString token = newSessionToken();
    db.exec(QStringLiteral("INSERT INTO account_links (token_hash, kind, user_id, expires_at) VALUES (?, ?, ?, ?)"),
            {tokenDigest(token), kind, userId, isoUtcIn(lifetimeSeconds)});
    return token;
}

// The user a valid link names; the link is used up.
std::optional<qint64> redeemAccountLink(BackendDatabase& db, const QString& kind, const QString& token) {
    ensureRecoveryTables(db);
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT user_id, expires_at FROM account_links WHERE token_hash = ? AND kind = ?"),
                {tokenDigest(token), kind});
    if (!query.next())
        return std::nullopt;
    const qint64 userId = query.value(0).toLongLong();
    const bool expired = query.value(1).toString() <= isoUtcNow();
    db.exec(QStringLiteral("DELETE FROM account_links WHERE token_hash = ?"), {tokenDigest(token)});
    if (expired)
        return std::nullopt;
    return userId;
}

QString apiRoot(const RouteContext& context) {
    QString root = context.services.uploadsBaseUrl;
    if (root.endsWith(QStringLiteral("/uploads")))
        root.chop(int(QStringLiteral("/uploads").size()));
    return root;
}

bool emailConfirmed(AccountStore& accounts, qint64 userId) {
    const Json data = accounts.userFields(userId);
    const auto it = data.find("email_verified_at");
    return it != data.end() && it->is_string() && !it->get<std::string>().empty();
}

BackendReply recoveryForgotPassword(RouteContext& context) {
    const QString email = requiredEmail(context.request.bodyObject(), "email");
    AccountStore& accounts = *context.services.accounts;
    // The same answer whether or not the address is known.
    if (const auto userId = accounts.userIdByEmail(email)) {
        const QString token =
            issueAccountLink(*context.services.db, QStringLiteral("password_reset"), *userId, kResetLinkSeconds);
        const QString address = accounts.userEmail(*userId);
        const QString link = QStringLiteral("tovrel://reset-password/%1?email=%2")
                                 .arg(token, QString::fromLatin1(QUrl::toPercentEncoding(address)));
        sendOutboxMail(*context.services.db, QStringLiteral("password_reset"), address,
                       QStringLiteral("Reset your password"), token, link);
    }
    return BackendReply::success(QStringLiteral("If the address is registered, a password reset link has been sent."));
}

BackendReply recoveryResetPassword(RouteContext& context) {
    const Json body = context.request.bodyObject();
    const QString email = requiredEmail(body, "email");
    const QString token = requiredText(body, "token", 256);
    const QString password = requiredNewPassword(body, "password", "password_confirmation");
    AccountStore& accounts = *context.services.accounts;
    const auto owner = accounts.userIdByEmail(email);
    const auto userId = redeemAccountLink(*context.services.db, QStringLiteral("password_reset"), token);
    if (!owner || !userId || *owner != *userId) {
        throw BackendError::invalidField(QStringLiteral("email"),
                                         QStringLiteral("This password reset link is invalid or has expired."));
    }
    accounts.setPassword(*userId, password);
    // Every session of the old password ends.
    context.services.db->exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ?"), {*userId});
    return BackendReply::success(QStringLiteral("Your password has been reset."));
}

BackendReply recoveryVerificationStatus(RouteContext& context) {
    AccountStore& accounts = *context.services.accounts;
    Json reply = Json::object();
    reply["email"] = toStd(accounts.userEmail(context.caller.userId));
    reply["email_verified"] = emailConfirmed(accounts, context.caller.userId);
    return BackendReply::json(200, reply);
}

BackendReply recoverySendVerification(RouteContext& context) {
    AccountStore& accounts = *context.services.accounts;
    Json reply = Json::object();
    if (emailConfirmed(accounts, context.caller.userId)) {
        reply["already_verified"] = true;
        reply["message"] = "Your e-mail address is already confirmed.";
        return BackendReply::json(200, reply);
    }
    const QString token = issueAccountLink(*context.services.db, QStringLiteral("email_confirmation"),
                                           context.caller.userId, kConfirmationLinkSeconds);
    const QString address = accounts.userEmail(context.caller.userId);
    sendOutboxMail(*context.services.db, QStringLiteral("email_confirmation"), address,
                   QStringLiteral("Confirm your e-mail address"), token,
                   apiRoot(context) + QStringLiteral("/email/verify/") + token);
    reply["already_verified"] = false;
    reply["message"] = "A confirmation link has been sent.";
    return BackendReply::json(200, reply);
}

BackendReply recoveryConfirmEmail(RouteContext& context) {
    const auto userId = redeemAccountLink(*context.services.db, QStringLiteral("email_confirmation"),
                                          context.param(QStringLiteral("token")));
    if (!userId)
        throw BackendError::notFound(QStringLiteral("This confirmation link is invalid or has expired."));
    Json changes = Json::object();
    changes["email_verified_at"] = toStd(isoUtcNow());
    context.services.accounts->updateUserFields(*userId, changes);
    return BackendReply::success(QStringLiteral("Your e-mail address is confirmed."));
}

BackendReply recoveryRequestDeletion(RouteContext& context) {
    Json changes = Json::object();
    changes["deletion_requested_at"] = toStd(isoUtcNow());
    context.services.accounts->updateUserFields(context.caller.userId, changes);
    Json data = Json::object();
    data["deletion_scheduled_at"] = toStd(isoUtcIn(kDeletionGraceDays * 24 * 60 * 60));
    return BackendReply::record(std::move(data));
}

BackendReply recoveryCancelDeletion(RouteContext& context) {
    Json changes = Json::object();
    changes["deletion_requested_at"] = nullptr;
    context.services.accounts->updateUserFields(context.caller.userId, changes);
    return BackendReply::success(QStringLiteral("The deletion of your account is cancelled."));
}

}  // namespace

void registerAccountRecoveryHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Post, QStringLiteral("/auth/forgot-password"), Access::Public, recoveryForgotPassword);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/reset-password"), Access::Public, recoveryResetPassword);
    registry.add(HttpMethod::Get, QStringLiteral("/email/verification-status"), Access::SignedIn,
                 recoveryVerificationStatus);
    registry.add(HttpMethod::Get, QStringLiteral("/email/refresh"), Access::SignedIn, recoveryVerificationStatus);
    registry.add(HttpMethod::Post, QStringLiteral("/email/send-verification"), Access::SignedIn,
                 recoverySendVerification);
    registry.add(HttpMethod::Get, QStringLiteral("/email/verify/{token}"), Access::Public, recoveryConfirmEmail);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/request-deletion"), Access::SignedIn, recoveryRequestDeletion);
    registry.add(HttpMethod::Post, QStringLiteral("/auth/cancel-deletion"), Access::SignedIn, recoveryCancelDeletion);
}

}  // namespace calvora::local_backend
