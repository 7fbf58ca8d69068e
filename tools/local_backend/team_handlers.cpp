// The people of a company: members (a membership and the member's own settings),
// invitations by e-mail, the signed-in user's own pending invitations and their
// acceptance, and the per-day exceptions to a member's work hours.
//
// A member's id is the row id of the membership. Managing members and invitations takes
// the role "owner" or "admin" in that company; only the owner hands the ownership on.
// Invitation links go to the mail outbox (mail_outbox.h); their tokens are stored only as
// SHA-256. The invitee's own list of pending invitations issues a fresh token for each
// invitation, so that the invitee can accept from inside the program as well.
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/credentials.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/mail_outbox.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

constexpr qint64 kInvitationSeconds = 7 * 24 * 60 * 60;
constexpr qint64 kMaxOverrideDays = 366;
const char* const kOverrideCollection = "member-day-overrides";

// The member's own settings kept beside the membership, and how each must look.
const char* const kMemberDetailKeys[] = {
    "facility_id",
    "facility_ids",
    "department_id",
    "work_hours",
    "clock_reviewer_id",
    "require_clock_photo",
    "require_clock_justification",
    "time_clock_only",
};

const QStringList& teamRoles() {
    static const QStringList roles = {QStringLiteral("owner"),
                                      QStringLiteral("admin"),
                                      QStringLiteral("member"),
                                      QStringLiteral("fabricator"),
                                      QStringLiteral("sales"),
                                      QStringLiteral("finance"),
                                      QStringLiteral("facility_manager"),
                                      QStringLiteral("accountant")};
    return roles;
}

// The members' own settings ("member_details") are part of the main schema, since every
// request reads the blocked flag there.
void ensureTeamTables(BackendDatabase& db) {
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS team_invitations ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " company_id INTEGER NOT NULL REFERENCES companies(id) ON DELETE CASCADE,"
                       " email TEXT NOT NULL COLLATE NOCASE,"
                       " role TEXT NOT NULL,"
                       " data TEXT NOT NULL,"
                       " invited_by INTEGER,"
                       " created_at TEXT NOT NULL,"
                       " expires_at TEXT NOT NULL)"));
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS team_invitation_tokens ("
                       " token_hash TEXT PRIMARY KEY,"
                       " invitation_id INTEGER NOT NULL REFERENCES team_invitations(id) ON DELETE CASCADE)"));
}

Json parseStoredTeamObject(const QVariant& value) {
    const QByteArray text = value.toByteArray();
    Json parsed = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

QString storedTeamText(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The same form as isoUtcNow ("…T12:34:56.123000Z"), so stored times compare as text.
QString isoUtcAfter(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// The caller's role in the company of the path; a company the caller is not in does not exist.
QString teamCallerRole(RouteContext& context, qint64* companyId) {
    *companyId = context.idParam(QStringLiteral("companyId"));
    const auto role = context.services.accounts->roleIn(context.caller.userId, *companyId);
    if (!role)
        throw BackendError::notFound();
    return *role;
}

qint64 managedCompanyId(RouteContext& context) {
    qint64 companyId = 0;
    const QString role = teamCallerRole(context, &companyId);
    if (role != QLatin1String("owner") && role != QLatin1String("admin")) {
        throw BackendError::forbidden(QStringLiteral("Only the owner or an administrator may manage the team."),
                                      QStringLiteral("permission_denied"));
    }
    ensureTeamTables(*context.services.db);
    return companyId;
}

QString requiredTeamRole(const Json& body) {
    const QString role = requiredText(body, "role", 64);
    if (!teamRoles().contains(role) || role == QLatin1String("owner")) {
        throw BackendError::invalidField(QStringLiteral("role"), QStringLiteral("The selected role is invalid."));
    }
    return role;
}

Json permissionMap(const Json& body) {
    const auto it = body.find("permissions");
    if (it == body.end() || it->is_null())
        return Json::object();
    if (!it->is_object()) {
        throw BackendError::invalidField(QStringLiteral("permissions"),
                                         QStringLiteral("The permissions must be an object."));
    }
    Json permissions = Json::object();
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (!entry->is_boolean()) {
            throw BackendError::invalidField(QStringLiteral("permissions"),
                                             QStringLiteral("Each permission must be true or false."));
        }
        permissions[entry.key()] = *entry;
    }
    return permissions;
}

// The detail keys the body gives (null included, which clears).
Json memberDetailChanges(const Json& body) {
    Json details = Json::object();
    for (const char* key : kMemberDetailKeys) {
        if (body.contains(key))
            details[key] = body[key];
    }
    return details;
}

Json memberDetails(BackendDatabase& db, qint64 userId, qint64 companyId) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT data FROM member_details WHERE user_id = ? AND company_id = ?"),
                              {userId, companyId});
    return query.next() ? parseStoredTeamObject(query.value(0)) : Json::object();
}

void mergeMemberDetails(BackendDatabase& db, qint64 userId, qint64 companyId, const Json& changes) {
    Json details = memberDetails(db, userId, companyId);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        details[it.key()] = it.value();
    db.exec(QStringLiteral("INSERT INTO member_details (user_id, company_id, data) VALUES (?, ?, ?)"
                           " ON CONFLICT(user_id, company_id) DO UPDATE SET data = excluded.data"),
            {userId, companyId, storedTeamText(details)});
}

struct MembershipRow {
    qint64 id = 0;
    qint64 userId = 0;
    qint64 companyId = 0;
    QString role;
    Json permissions;
    QString createdAt;
};

std::optional<MembershipRow> membershipRow(BackendDatabase& db, qint64 companyId, qint64 memberId) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT rowid, user_id, company_id, role, permissions, created_at"
                                             " FROM memberships WHERE rowid = ? AND company_id = ?"),
                              {memberId, companyId});
    if (!query.next())
        return std::nullopt;
    MembershipRow row;
    row.id = query.value(0).toLongLong();
    row.userId = query.value(1).toLongLong();
    row.companyId = query.value(2).toLongLong();
    row.role = query.value(3).toString();
    row.permissions = query.value(4).isNull() ? Json() : parseStoredTeamObject(query.value(4));
    row.createdAt = query.value(5).toString();
    return row;
}

MembershipRow requiredMember(RouteContext& context, qint64 companyId) {
    const auto row = membershipRow(*context.services.db, companyId, context.idParam(QStringLiteral("memberId")));
    if (!row)
        throw BackendError::notFound(QStringLiteral("Team member not found."));
    return *row;
}

Json memberJson(RouteContext& context, const MembershipRow& row) {
    AccountStore& accounts = *context.services.accounts;
    const Json details = memberDetails(*context.services.db, row.userId, row.companyId);
    const Json fields = accounts.userFields(row.userId);
    Json member = Json::object();
    member["id"] = row.id;
    member["user_id"] = row.userId;
    member["company_id"] = row.companyId;
    member["role"] = toStd(row.role);
    member["is_active"] = true;
    member["time_clock_only"] = details.value("time_clock_only", false) == true;
    member["is_blocked"] = details.value("is_blocked", false) == true;
    member["blocked_at"] = details.contains("blocked_at") ? details["blocked_at"] : Json();
    member["accepted_at"] = toStd(row.createdAt);
    member["is_pending"] = false;
    for (const char* key : kMemberDetailKeys) {
        if (std::string(key) != "time_clock_only")
            member[key] = details.contains(key) ? details[key] : Json();
    }
    if (!member["facility_ids"].is_array())
        member["facility_ids"] = Json::array();
    member["permissions"] = row.permissions.is_object() ? row.permissions : Json::object();
    Json user = Json::object();
    user["id"] = row.userId;
    user["name"] = fields.value("name", std::string());
    user["email"] = toStd(accounts.userEmail(row.userId));
    user["phone"] = fields.contains("phone") ? fields["phone"] : Json();
    user["avatar"] = fields.contains("avatar") ? fields["avatar"] : Json();
    member["user"] = std::move(user);
    member["created_at"] = toStd(row.createdAt);
    return member;
}

void addMembership(BackendDatabase& db, qint64 userId, qint64 companyId, const QString& role, const Json& permissions) {
    db.exec(QStringLiteral(
                "INSERT INTO memberships (user_id, company_id, role, permissions, created_at) VALUES (?, ?, ?, ?, ?)"),
            {userId, companyId, role, storedTeamText(permissions), isoUtcNow()});
}

MembershipRow membershipOf(BackendDatabase& db, qint64 userId, qint64 companyId) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT rowid FROM memberships WHERE user_id = ? AND company_id = ?"),
                              {userId, companyId});
    if (!query.next())
        throw BackendError::notFound(QStringLiteral("Team member not found."));
    return *membershipRow(db, companyId, query.value(0).toLongLong());
}

Json invitationJson(const QSqlQuery& query) {
    Json invitation = Json::object();
    invitation["id"] = query.value(0).toLongLong();
    invitation["company_id"] = query.value(1).toLongLong();
    invitation["email"] = toStd(query.value(2).toString());
    invitation["role"] = toStd(query.value(3).toString());
    invitation["invited_by"] = query.value(4).isNull() ? Json() : Json(query.value(4).toString().toStdString());
    invitation["created_at"] = toStd(query.value(5).toString());
    invitation["expires_at"] = toStd(query.value(6).toString());
    return invitation;
}

const QString kInvitationColumns =
    QStringLiteral("id, company_id, email, role, invited_by, created_at, expires_at, data");

Json invitationById(BackendDatabase& db, qint64 companyId, qint64 invitationId) {
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT %1 FROM team_invitations WHERE id = ? AND company_id = ?").arg(kInvitationColumns),
        {invitationId, companyId});
    if (!query.next())
        throw BackendError::notFound(QStringLiteral("Invitation not found."));
    return invitationJson(query);
}

QString issueInvitationToken(BackendDatabase& db, qint64 invitationId) {
    const QString token = newSessionToken();
    db.exec(QStringLiteral("INSERT INTO team_invitation_tokens (token_hash, invitation_id) VALUES (?, ?)"),
            {tokenDigest(token), invitationId});
    return token;
}

void mailInvitation(RouteContext& context, qint64 invitationId, const QString& email, qint64 companyId) {
    const QString token = issueInvitationToken(*context.services.db, invitationId);
    const auto company = context.services.accounts->companyJson(companyId);
    const QString companyName = company ? QString::fromStdString(company->value("name", std::string())) : QString();
    sendOutboxMail(*context.services.db, QStringLiteral("team_invitation"), email,
                   QStringLiteral("You are invited to join %1").arg(companyName), token,
                   QStringLiteral("tovrel://invitations/%1/accept").arg(token));
}

// ---- members ------------------------------------------------------------------------

BackendReply teamListMembers(RouteContext& context) {
    qint64 companyId = 0;
    teamCallerRole(context, &companyId);
    ensureTeamTables(*context.services.db);
    QSqlQuery query = context.services.db->exec(
        QStringLiteral("SELECT rowid FROM memberships WHERE company_id = ? ORDER BY rowid"), {companyId});
    Json members = Json::array();
    while (query.next()) {
        members.push_back(
            memberJson(context, *membershipRow(*context.services.db, companyId, query.value(0).toLongLong())));
    }
    Json reply = Json::object();
    reply["data"] = std::move(members);
    return BackendReply::json(200, reply);
}

BackendReply teamInvite(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const Json body = context.request.bodyObject();
    const QString email = requiredEmail(body, "email");
    const QString role = requiredTeamRole(body);
    const Json permissions = permissionMap(body);
    const Json details = memberDetailChanges(body);
    BackendDatabase& db = *context.services.db;
    AccountStore& accounts = *context.services.accounts;
    Json data = Json::object();
    if (const auto userId = accounts.userIdByEmail(email)) {
        if (accounts.roleIn(*userId, companyId)) {
            throw BackendError::invalidField(QStringLiteral("email"),
                                             QStringLiteral("This person is already a member of the team."));
        }
        addMembership(db, *userId, companyId, role, permissions);
        mergeMemberDetails(db, *userId, companyId, details);
        data["type"] = "added";
        data["member"] = memberJson(context, membershipOf(db, *userId, companyId));
        Json reply = Json::object();
        reply["success"] = true;
        reply["message"] = "Team member added.";
        reply["data"] = std::move(data);
        return BackendReply::json(201, reply);
    }
    Json stored = Json::object();
    stored["permissions"] = permissions;
    stored["details"] = details;
    QSqlQuery insert =
        db.exec(QStringLiteral(
                    "INSERT INTO team_invitations (company_id, email, role, data, invited_by, created_at, expires_at)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {companyId, email, role, storedTeamText(stored), context.caller.userId, isoUtcNow(),
                 isoUtcAfter(kInvitationSeconds)});
    const qint64 invitationId = insert.lastInsertId().toLongLong();
    mailInvitation(context, invitationId, email, companyId);
    data["type"] = "invited";
    data["invitation"] = invitationById(db, companyId, invitationId);
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Invitation sent.";
    reply["data"] = std::move(data);
    return BackendReply::json(201, reply);
}

BackendReply teamCreateWithUser(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const Json body = context.request.bodyObject();
    NewUser user;
    user.name = requiredText(body, "name").trimmed();
    user.email = requiredEmail(body, "email");
    user.password = requiredNewPassword(body, "password", nullptr);
    const QString role = requiredTeamRole(body);
    AccountStore& accounts = *context.services.accounts;
    const qint64 userId = accounts.createUser(user);
    if (const auto phone = optionalText(body, "phone", 64)) {
        Json changes = Json::object();
        changes["phone"] = toStd(*phone);
        accounts.updateUserFields(userId, changes);
    }
    BackendDatabase& db = *context.services.db;
    addMembership(db, userId, companyId, role, permissionMap(body));
    mergeMemberDetails(db, userId, companyId, memberDetailChanges(body));
    accounts.setCurrentCompany(userId, companyId);
    Json data = Json::object();
    data["member"] = memberJson(context, membershipOf(db, userId, companyId));
    return BackendReply::record(std::move(data), 201);
}

BackendReply teamUpdateMember(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    const Json body = context.request.bodyObject();
    BackendDatabase& db = *context.services.db;
    AccountStore& accounts = *context.services.accounts;
    if (body.contains("role") && !body["role"].is_null()) {
        const QString role = QString::fromStdString(body["role"].is_string() ? body["role"].get<std::string>() : "");
        if (role != row.role) {
            if (row.role == QLatin1String("owner")) {
                throw BackendError::invalidField(
                    QStringLiteral("role"),
                    QStringLiteral("The owner's role changes only by handing on the ownership."));
            }
            db.exec(QStringLiteral("UPDATE memberships SET role = ? WHERE rowid = ?"),
                    {requiredTeamRole(body), row.id});
        }
    }
    if (body.contains("permissions")) {
        db.exec(QStringLiteral("UPDATE memberships SET permissions = ? WHERE rowid = ?"),
                {storedTeamText(permissionMap(body)), row.id});
    }
    Json userChanges = Json::object();
    if (body.contains("name"))
        userChanges["name"] = toStd(requiredText(body, "name").trimmed());
    for (const char* key : {"phone", "avatar"}) {
        if (body.contains(key)) {
            const auto value = optionalText(body, key, 2048);
            userChanges[key] = value ? Json(toStd(*value)) : Json();
        }
    }
    if (!userChanges.empty())
        accounts.updateUserFields(row.userId, userChanges);
    if (body.contains("email"))
        accounts.setUserEmail(row.userId, requiredEmail(body, "email"));
    if (body.contains("password"))
        accounts.setPassword(row.userId, requiredNewPassword(body, "password", nullptr));
    mergeMemberDetails(db, row.userId, companyId, memberDetailChanges(body));
    Json data = Json::object();
    data["member"] = memberJson(context, *membershipRow(db, companyId, row.id));
    return BackendReply::record(std::move(data));
}

BackendReply teamRemoveMember(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    if (row.role == QLatin1String("owner")) {
        throw BackendError::forbidden(QStringLiteral("The owner cannot be removed."),
                                      QStringLiteral("permission_denied"));
    }
    BackendDatabase& db = *context.services.db;
    db.exec(QStringLiteral("DELETE FROM memberships WHERE rowid = ?"), {row.id});
    db.exec(QStringLiteral("DELETE FROM member_details WHERE user_id = ? AND company_id = ?"), {row.userId, companyId});
    db.exec(QStringLiteral("UPDATE users SET current_company_id = NULL WHERE id = ? AND current_company_id = ?"),
            {row.userId, companyId});
    return BackendReply::success(QStringLiteral("Team member removed."));
}

BackendReply teamSetBlocked(RouteContext& context, bool blocked) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    if (row.role == QLatin1String("owner")) {
        throw BackendError::forbidden(QStringLiteral("The owner cannot be blocked."),
                                      QStringLiteral("permission_denied"));
    }
    BackendDatabase& db = *context.services.db;
    Json changes = Json::object();
    changes["is_blocked"] = blocked;
    changes["blocked_at"] = blocked ? Json(toStd(isoUtcNow())) : Json();
    mergeMemberDetails(db, row.userId, companyId, changes);
    // A blocked member's session ends at once.
    if (blocked)
        db.exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ?"), {row.userId});
    Json data = Json::object();
    data["member"] = memberJson(context, row);
    return BackendReply::record(std::move(data));
}

BackendReply teamBlockMember(RouteContext& context) {
    return teamSetBlocked(context, true);
}

BackendReply teamUnblockMember(RouteContext& context) {
    return teamSetBlocked(context, false);
}

BackendReply teamTransferOwnership(RouteContext& context) {
    qint64 companyId = 0;
    if (teamCallerRole(context, &companyId) != QLatin1String("owner")) {
        throw BackendError::forbidden(QStringLiteral("Only the owner may hand on the ownership."),
                                      QStringLiteral("permission_denied"));
    }
    ensureTeamTables(*context.services.db);
    const MembershipRow row = requiredMember(context, companyId);
    BackendDatabase& db = *context.services.db;
    db.exec(QStringLiteral("UPDATE memberships SET role = 'admin' WHERE user_id = ? AND company_id = ?"),
            {context.caller.userId, companyId});
    db.exec(QStringLiteral("UPDATE memberships SET role = 'owner' WHERE rowid = ?"), {row.id});
    Json data = Json::object();
    data["member"] = memberJson(context, *membershipRow(db, companyId, row.id));
    return BackendReply::record(std::move(data));
}

BackendReply teamApplyPermissionsToDepartment(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    BackendDatabase& db = *context.services.db;
    const Json department = memberDetails(db, row.userId, companyId).value("department_id", Json());
    qint64 updated = 0;
    if (!department.is_null()) {
        const QString departmentText = department.is_string() ? QString::fromStdString(department.get<std::string>())
                                                              : QString::fromStdString(department.dump());
        QSqlQuery query =
            db.exec(QStringLiteral("SELECT user_id, data FROM member_details WHERE company_id = ? AND user_id <> ?"),
                    {companyId, row.userId});
        QList<qint64> colleagues;
        while (query.next()) {
            const Json other = parseStoredTeamObject(query.value(1)).value("department_id", Json());
            const QString otherText = other.is_string() ? QString::fromStdString(other.get<std::string>())
                                                        : QString::fromStdString(other.dump());
            if (!other.is_null() && otherText == departmentText)
                colleagues.append(query.value(0).toLongLong());
        }
        for (qint64 colleague : colleagues) {
            const MembershipRow target = membershipOf(db, colleague, companyId);
            if (target.role == QLatin1String("owner"))
                continue;
            db.exec(QStringLiteral("UPDATE memberships SET permissions = ? WHERE rowid = ?"),
                    {storedTeamText(row.permissions.is_object() ? row.permissions : Json::object()), target.id});
            ++updated;
        }
    }
    Json data = Json::object();
    data["updated"] = updated;
    return BackendReply::record(std::move(data));
}

// ---- invitations --------------------------------------------------------------------

BackendReply teamListInvitations(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    QSqlQuery query = context.services.db->exec(
        QStringLiteral("SELECT %1 FROM team_invitations WHERE company_id = ? AND expires_at > ? ORDER BY id")
            .arg(kInvitationColumns),
        {companyId, isoUtcNow()});
    Json invitations = Json::array();
    while (query.next())
        invitations.push_back(invitationJson(query));
    Json reply = Json::object();
    reply["data"] = std::move(invitations);
    return BackendReply::json(200, reply);
}

BackendReply teamCancelInvitation(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const Json invitation =
        invitationById(*context.services.db, companyId, context.idParam(QStringLiteral("invitationId")));
    context.services.db->exec(QStringLiteral("DELETE FROM team_invitation_tokens WHERE invitation_id = ?"),
                              {invitation["id"].get<qint64>()});
    context.services.db->exec(QStringLiteral("DELETE FROM team_invitations WHERE id = ?"),
                              {invitation["id"].get<qint64>()});
    return BackendReply::success(QStringLiteral("Invitation cancelled."));
}

BackendReply teamResendInvitation(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const Json invitation =
        invitationById(*context.services.db, companyId, context.idParam(QStringLiteral("invitationId")));
    const qint64 invitationId = invitation["id"].get<qint64>();
    context.services.db->exec(QStringLiteral("UPDATE team_invitations SET expires_at = ? WHERE id = ?"),
                              {isoUtcAfter(kInvitationSeconds), invitationId});
    mailInvitation(context, invitationId, QString::fromStdString(invitation["email"].get<std::string>()), companyId);
    return BackendReply::success(QStringLiteral("Invitation sent again."));
}

BackendReply teamMyPendingInvitations(RouteContext& context) {
    BackendDatabase& db = *context.services.db;
    ensureTeamTables(db);
    AccountStore& accounts = *context.services.accounts;
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT i.id, i.company_id, i.role, i.expires_at, i.invited_by FROM team_invitations i"
                               " WHERE i.email = ? AND i.expires_at > ? ORDER BY i.id"),
                {accounts.userEmail(context.caller.userId), isoUtcNow()});
    struct Pending {
        qint64 id, companyId;
        QString role, expiresAt;
        qint64 invitedBy;
    };
    QList<Pending> pending;
    while (query.next()) {
        pending.append({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toLongLong()});
    }
    Json invitations = Json::array();
    for (const Pending& item : pending) {
        const auto company = accounts.companyJson(item.companyId);
        Json entry = Json::object();
        entry["id"] = item.id;
        entry["token"] = toStd(issueInvitationToken(db, item.id));
        entry["role"] = toStd(item.role);
        entry["expires_at"] = toStd(item.expiresAt);
        Json companyInfo = Json::object();
        companyInfo["id"] = item.companyId;
        companyInfo["name"] = company ? company->value("name", std::string()) : std::string();
        companyInfo["trade_name"] = company && company->contains("trade_name") ? (*company)["trade_name"] : Json();
        entry["company"] = std::move(companyInfo);
        Json inviter = Json::object();
        inviter["name"] =
            item.invitedBy > 0 ? accounts.userFields(item.invitedBy).value("name", std::string()) : std::string();
        entry["inviter"] = std::move(inviter);
        invitations.push_back(std::move(entry));
    }
    Json data = Json::object();
    data["invitations"] = std::move(invitations);
    return BackendReply::record(std::move(data));
}

BackendReply teamAcceptInvitation(RouteContext& context) {
    BackendDatabase& db = *context.services.db;
    ensureTeamTables(db);
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT i.id, i.company_id, i.email, i.role, i.data, i.expires_at FROM team_invitation_tokens t"
                       " JOIN team_invitations i ON i.id = t.invitation_id WHERE t.token_hash = ?"),
        {tokenDigest(context.param(QStringLiteral("token")))});
    if (!query.next() || query.value(5).toString() <= isoUtcNow()) {
        throw BackendError::notFound(QStringLiteral("This invitation is invalid or has expired."));
    }
    const qint64 invitationId = query.value(0).toLongLong();
    const qint64 companyId = query.value(1).toLongLong();
    const QString email = query.value(2).toString();
    const QString role = query.value(3).toString();
    const Json stored = parseStoredTeamObject(query.value(4));
    AccountStore& accounts = *context.services.accounts;
    // Only the person invited may accept.
    if (accounts.userEmail(context.caller.userId).compare(email, Qt::CaseInsensitive) != 0) {
        throw BackendError::forbidden(QStringLiteral("This invitation is for another e-mail address."),
                                      QStringLiteral("invitation_other_user"));
    }
    if (!accounts.roleIn(context.caller.userId, companyId)) {
        addMembership(db, context.caller.userId, companyId, role, stored.value("permissions", Json::object()));
        mergeMemberDetails(db, context.caller.userId, companyId, stored.value("details", Json::object()));
    } else if (accounts.isBlockedIn(context.caller.userId, companyId)) {
        // An old invitation does not lift a block, nor make that company the current one.
        throw AccountStore::blockedMembershipError();
    }
    db.exec(QStringLiteral("DELETE FROM team_invitation_tokens WHERE invitation_id = ?"), {invitationId});
    db.exec(QStringLiteral("DELETE FROM team_invitations WHERE id = ?"), {invitationId});
    accounts.setCurrentCompany(context.caller.userId, companyId);
    return BackendReply::success(QStringLiteral("Invitation accepted."));
}

// ---- day overrides ------------------------------------------------------------------

QDate requiredDay(const Json& body, const char* key) {
    const QDate day = QDate::fromString(requiredText(body, key, 10), Qt::ISODate);
    if (!day.isValid()) {
        throw BackendError::invalidField(
            QString::fromLatin1(key),
            QStringLiteral("The %1 must be a date (yyyy-MM-dd).").arg(QString::fromLatin1(key)));
    }
    return day;
}

QList<Json> overridesOf(RouteContext& context, qint64 companyId, std::optional<qint64> memberId) {
    RecordListQuery query;
    query.all = true;
    if (memberId)
        query.filters.append({QStringLiteral("team_member_id"), QString::number(*memberId)});
    const RecordPage page = context.services.records->list(QString::fromLatin1(kOverrideCollection), companyId, query);
    QList<Json> overrides;
    for (const std::string& item : page.items)
        overrides.append(Json::parse(item));
    return overrides;
}

Json upsertOverride(RouteContext& context, qint64 companyId, qint64 memberId, const QDate& day, const Json& fields) {
    Json record = fields;
    record["team_member_id"] = memberId;
    record["date"] = toStd(day.toString(Qt::ISODate));
    for (const Json& existing : overridesOf(context, companyId, memberId)) {
        if (existing.value("date", std::string()) == record["date"].get<std::string>()) {
            return *context.services.records->update(QString::fromLatin1(kOverrideCollection), companyId,
                                                     existing["id"].get<qint64>(), record);
        }
    }
    return context.services.records->insert(QString::fromLatin1(kOverrideCollection), companyId, record);
}

BackendReply teamListDayOverrides(RouteContext& context) {
    qint64 companyId = 0;
    teamCallerRole(context, &companyId);
    const QString start = context.request.queryValue(QStringLiteral("start_date"));
    const QString end = context.request.queryValue(QStringLiteral("end_date"));
    Json overrides = Json::array();
    for (const Json& item : overridesOf(context, companyId, std::nullopt)) {
        const QString date = QString::fromStdString(item.value("date", std::string()));
        if ((start.isEmpty() || date >= start) && (end.isEmpty() || date <= end))
            overrides.push_back(item);
    }
    Json reply = Json::object();
    reply["data"] = std::move(overrides);
    return BackendReply::json(200, reply);
}

BackendReply teamUpsertDayOverride(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    const Json body = context.request.bodyObject();
    const QDate day = requiredDay(body, "date");
    Json fields = Json::object();
    fields["enabled"] = body.value("enabled", true) == true;
    for (const char* key : {"start", "end", "lunch_start", "lunch_end"}) {
        const auto value = optionalText(body, key, 5);
        fields[key] = value ? Json(toStd(*value)) : Json();
    }
    Json data = Json::object();
    data["override"] = upsertOverride(context, companyId, row.id, day, fields);
    return BackendReply::record(std::move(data));
}

BackendReply teamBulkDayOverrides(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    const Json body = context.request.bodyObject();
    const QDate start = requiredDay(body, "start_date");
    const QDate end = requiredDay(body, "end_date");
    if (end < start || start.daysTo(end) >= kMaxOverrideDays) {
        throw BackendError::invalidField(QStringLiteral("end_date"),
                                         QStringLiteral("The period must run forward and last at most a year."));
    }
    Json fields = Json::object();
    fields["enabled"] = body.value("enabled", false) == true;
    Json written = Json::array();
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        written.push_back(upsertOverride(context, companyId, row.id, day, fields));
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["data"] = std::move(written);
    return BackendReply::json(200, reply);
}

BackendReply teamDeleteDayOverride(RouteContext& context) {
    const qint64 companyId = managedCompanyId(context);
    const MembershipRow row = requiredMember(context, companyId);
    const std::string date = toStd(context.param(QStringLiteral("date")));
    for (const Json& existing : overridesOf(context, companyId, row.id)) {
        if (existing.value("date", std::string()) == date) {
            context.services.records->remove(QString::fromLatin1(kOverrideCollection), companyId,
                                             existing["id"].get<qint64>());
            return BackendReply::success(QStringLiteral("Deleted."));
        }
    }
    throw BackendError::notFound();
}

}  // namespace

void registerTeamHandlers(HandlerRegistry& registry) {
    const QString team = QStringLiteral("/companies/{companyId}/team");
    const QString member = team + QStringLiteral("/{memberId}");
    registry.add(HttpMethod::Get, team, Access::SignedIn, teamListMembers);
    registry.add(HttpMethod::Post, team, Access::SignedIn, teamInvite);
    registry.add(HttpMethod::Post, team + QStringLiteral("/create-with-user"), Access::SignedIn, teamCreateWithUser);
    registry.add(HttpMethod::Put, member, Access::SignedIn, teamUpdateMember);
    registry.add(HttpMethod::Delete, member, Access::SignedIn, teamRemoveMember);
    registry.add(HttpMethod::Patch, member + QStringLiteral("/block"), Access::SignedIn, teamBlockMember);
    registry.add(HttpMethod::Patch, member + QStringLiteral("/unblock"), Access::SignedIn, teamUnblockMember);
    registry.add(HttpMethod::Post, member + QStringLiteral("/transfer-ownership"), Access::SignedIn,
                 teamTransferOwnership);
    registry.add(HttpMethod::Post, member + QStringLiteral("/apply-permissions-to-department"), Access::SignedIn,
                 teamApplyPermissionsToDepartment);
    registry.add(HttpMethod::Get, team + QStringLiteral("/day-overrides"), Access::SignedIn, teamListDayOverrides);
    registry.add(HttpMethod::Post, member + QStringLiteral("/day-overrides"), Access::SignedIn, teamUpsertDayOverride);
    registry.add(HttpMethod::Post, member + QStringLiteral("/day-overrides/bulk"), Access::SignedIn,
                 teamBulkDayOverrides);
    registry.add(HttpMethod::Delete, member + QStringLiteral("/day-overrides/{date}"), Access::SignedIn,
                 teamDeleteDayOverride);
    const QString invitations = QStringLiteral("/companies/{companyId}/invitations");
    registry.add(HttpMethod::Get, invitations, Access::SignedIn, teamListInvitations);
    registry.add(HttpMethod::Delete, invitations + QStringLiteral("/{invitationId}"), Access::SignedIn,
                 teamCancelInvitation);
    registry.add(HttpMethod::Post, invitations + QStringLiteral("/{invitationId}/resend"), Access::SignedIn,
                 teamResendInvitation);
    registry.add(HttpMethod::Post, QStringLiteral("/invitations/{token}/accept"), Access::SignedIn,
                 teamAcceptInvitation);
    registry.add(HttpMethod::Get, QStringLiteral("/user/pending-invitations"), Access::SignedIn,
                 teamMyPendingInvitations);
}

}  // namespace calvora::local_backend
