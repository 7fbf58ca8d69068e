#pragma once

// Users, companies, memberships and sign-in sessions of the local backend.
#include <QString>

#include <optional>

#include "core/json/json.h"
#include "local_backend/backend_types.h"

namespace calvora::local_backend {

class BackendDatabase;
class RecordStore;

// Who sent a request, as its bearer token says.
struct Caller {
    qint64 userId = 0;
    qint64 companyId = 0;  // 0 when the user has no current company or is blocked there
    QString role;          // role in the current company
    // The current company when the membership there is blocked: nothing of that company is
    // reachable through companyId, and the requests that need it answer 403.
    qint64 blockedCompanyId = 0;
};

struct NewUser {
    QString email;
    QString password;
    QString name;
    QString userType;  // empty when not chosen yet
    Json settings = Json::object();
};

class AccountStore {
public:
    AccountStore(BackendDatabase& db, RecordStore& records, int passwordIterations);

    static constexpr int kMinPasswordLength = 8;

    // Throws BackendError (422) for an e-mail already taken.
    qint64 createUser(const NewUser& user);
    std::optional<qint64> userIdByEmail(const QString& email);
    // The user when the password matches; takes as long for an unknown e-mail.
    std::optional<qint64> authenticate(const QString& email, const QString& password);
    bool passwordMatches(qint64 userId, const QString& password);
    void setPassword(qint64 userId, const QString& password);

    // A new token for the user; the previous session of the user ends.
    QString startSession(qint64 userId);
    void endSession(const QString& token);
    std::optional<Caller> callerForToken(const QString& token);

    // The user as the client reads it, with the membership of the current company.
    Json userJson(qint64 userId);
    // "needs_user_type", "needs_name", "needs_settings_confirmation".
    Json userFlags(qint64 userId);
    Json userFields(qint64 userId);
    void updateUserFields(qint64 userId, const Json& changes);
    QString userEmail(qint64 userId);
    void setUserEmail(qint64 userId, const QString& email);

    Json settings(qint64 userId);
    // Merges a partial update (nested objects merged, null resets to the default).
    Json updateSettings(qint64 userId, const Json& patch);
    static Json defaultSettings();
    // Throws BackendError (422) when a known settings key has a value of the wrong kind.
    static void validateSettings(const Json& patch);

    qint64 createCompany(qint64 ownerUserId, const Json& fields);
    std::optional<Json> companyJson(qint64 companyId);
    Json updateCompany(qint64 companyId, const Json& changes);
    // The membership's role, blocked or not; nullopt for a company the user is not in.
    std::optional<QString> roleIn(qint64 userId, qint64 companyId);
    bool isBlockedIn(qint64 userId, qint64 companyId);
    // The 403 of every request in a company where the caller's membership is blocked.
    static BackendError blockedMembershipError();
    void setCurrentCompany(qint64 userId, qint64 companyId);
    // [{"id", "name", "trade_name", "logo", "role", "is_current"}]
    Json userCompanies(qint64 userId);

private:
    Json membershipJson(qint64 userId, qint64 companyId);

    BackendDatabase& db_;
    RecordStore& records_;
    int passwordIterations_;
};

}  // namespace calvora::local_backend
