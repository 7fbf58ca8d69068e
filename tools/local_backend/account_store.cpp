#include "local_backend/account_store.h"

#include <QSqlQuery>
#include <QVariant>

#include "local_backend/backend_database.h"
#include "local_backend/backend_types.h"
#include "local_backend/credentials.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

Json parseStoredObject(const QVariant& value) {
    const QByteArray text = value.toByteArray();
    Json parsed = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

QString storedText(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json textOrNull(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? *it : Json();
}

enum class CompanyFieldKind { Text, Bool, Number, Any, TextList, Object, ApprovalStatus };

struct CompanyMembershipField {
    const char* key;
    CompanyFieldKind kind;
};

// The company keys of the membership record and the kind its reader insists on; a stored
// value of another kind is left out rather than breaking the client's sign-in.
const CompanyMembershipField kCompanyMembershipFields[] = {
    {"name", CompanyFieldKind::Text},
    {"trade_name", CompanyFieldKind::Text},
    {"logo_url", CompanyFieldKind::Text},
    {"logo", CompanyFieldKind::Text},
    {"dashboard_logo_url", CompanyFieldKind::Text},
    {"is_verified", CompanyFieldKind::Bool},
    {"approval_status", CompanyFieldKind::ApprovalStatus},
    {"rejection_reason", CompanyFieldKind::Text},
    {"sent_quotes_count", CompanyFieldKind::Number},
    {"newest_unsent_draft_quote_id", CompanyFieldKind::Text},
    {"newest_unquoted_project_id", CompanyFieldKind::Text},
    {"default_project_deadline_days", CompanyFieldKind::Number},
    {"disabled_modules", CompanyFieldKind::TextList},
    {"timezone", CompanyFieldKind::Text},
    {"country", CompanyFieldKind::Text},
    {"country_code", CompanyFieldKind::Text},
    {"latitude", CompanyFieldKind::Any},
    {"longitude", CompanyFieldKind::Any},
    {"max_client_discount_percentage", CompanyFieldKind::Number},
    {"quote_number_start", CompanyFieldKind::Number},
    {"order_number_start", CompanyFieldKind::Number},
    {"invoice_number_start", CompanyFieldKind::Number},
    {"payment_number_start", CompanyFieldKind::Number},
    {"project_code_prefix", CompanyFieldKind::Text},
    {"project_code_start", CompanyFieldKind::Number},
    {"business_hours", CompanyFieldKind::Object},
};

bool companyFieldFits(const Json& value, CompanyFieldKind kind) {
    switch (kind) {
        case CompanyFieldKind::Text:
            return value.is_string();
        case CompanyFieldKind::Bool:
            return value.is_boolean();
        case CompanyFieldKind::Number:
            return value.is_number();
        case CompanyFieldKind::Any:
            return true;
        case CompanyFieldKind::Object:
            return value.is_object();
        case CompanyFieldKind::TextList:
            if (!value.is_array())
                return false;
            for (const Json& item : value) {
                if (!item.is_string())
                    return false;
            }
            return true;
        case CompanyFieldKind::ApprovalStatus:
            return value == "pending" || value == "approved" || value == "rejected";
    }
    return false;
}

enum class SettingKind { Text, Bool, Depth, Object, TextOrNull };

struct SettingField {
    const char* key;
    SettingKind kind;
};

const SettingField kSettingFields[] = {
    {"locale", SettingKind::Text},
    {"timezone", SettingKind::Text},
    {"currency", SettingKind::Text},
    {"measurement_unit", SettingKind::Text},
    {"notifications_enabled", SettingKind::Bool},
    {"email_notifications", SettingKind::Bool},
    {"push_notifications", SettingKind::Bool},
    {"notify_new_messages", SettingKind::Bool},
    {"notify_favorites", SettingKind::Bool},
    {"notification_prefs", SettingKind::Object},
    {"theme", SettingKind::Text},
    {"needs_settings_confirmation", SettingKind::Bool},
    {"auto_save_enabled", SettingKind::Bool},
    {"default_rounding", SettingKind::Text},
    {"default_counter_depth", SettingKind::Depth},
    {"time_clock_enabled", SettingKind::Bool},
    {"last_seen_changelog_version", SettingKind::TextOrNull},
    {"whats_new_enabled", SettingKind::Bool},
    {"time_format", SettingKind::Text},
    {"price_entry_mode", SettingKind::Text},
    {"detail_layout", SettingKind::Text},
    {"custom_theme", SettingKind::Object},
};

bool settingFits(const Json& value, SettingKind kind) {
    if (value.is_null())
        return true;  // null resets the key to its default
    switch (kind) {
        case SettingKind::Text:
        case SettingKind::TextOrNull:
            return value.is_string();
        case SettingKind::Bool:
            return value.is_boolean();
        case SettingKind::Depth:
            return value.is_number() || value.is_string();
        case SettingKind::Object:
            return value.is_object();
    }
    return false;
}

}  // namespace

AccountStore::AccountStore(BackendDatabase& db, RecordStore& records, int passwordIterations)
    : db_(db), records_(records), passwordIterations_(passwordIterations) {
}

qint64 AccountStore::createUser(const NewUser& user) {
    if (userIdByEmail(user.email)) {
        throw BackendError::invalidField(QStringLiteral("email"), QStringLiteral("The email has already been taken."));
    }
    validateSettings(user.settings);
    Json data = Json::object();
    data["name"] = toStd(user.name);
    data["user_type"] = user.userType.isEmpty() ? Json() : Json(toStd(user.userType));
    data["phone"] = nullptr;
    data["avatar"] = nullptr;
    data["email_verified_at"] = nullptr;
    Json settings = Json::object();
    settings.merge_patch(user.settings);
    const PasswordHash hash = hashPassword(user.password, passwordIterations_);
    const QString now = isoUtcNow();
    QSqlQuery query = db_.exec(
        QStringLiteral("INSERT INTO users (email, password_hash, password_salt, password_iterations, data, settings,"
                       " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {user.email.trimmed(), hash.key, hash.salt, hash.iterations, storedText(data), storedText(settings), now, now});
    return query.lastInsertId().toLongLong();
}

std::optional<qint64> AccountStore::userIdByEmail(const QString& email) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT id FROM users WHERE email = ?"), {email.trimmed()});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<qint64> AccountStore::authenticate(const QString& email, const QString& password) {
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT id, password_hash, password_salt, password_iterations FROM users WHERE email = ?"),
        {email.trimmed()});
    if (!query.next()) {
        // Spend the same work, so the reply time does not tell which addresses exist.
        verifyPassword(password, hashPassword(QString(), passwordIterations_));
        return std::nullopt;
    }
    const PasswordHash stored{query.value(1).toByteArray(), query.value(2).toByteArray(), query.value(3).toInt()};
    if (!verifyPassword(password, stored))
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool AccountStore::passwordMatches(qint64 userId, const QString& password) {
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT password_hash, password_salt, password_iterations FROM users WHERE id = ?"), {userId});
    if (!query.next())
        return false;
    return verifyPassword(password,
                          {query.value(0).toByteArray(), query.value(1).toByteArray(), query.value(2).toInt()});
}

void AccountStore::setPassword(qint64 userId, const QString& password) {
    const PasswordHash hash = hashPassword(password, passwordIterations_);
    db_.exec(
        QStringLiteral("UPDATE users SET password_hash = ?, password_salt = ?, password_iterations = ?, updated_at = ?"
                       " WHERE id = ?"),
        {hash.key, hash.salt, hash.iterations, isoUtcNow(), userId});
}

QString AccountStore::startSession(qint64 userId) {
    const QString token = newSessionToken();
    db_.exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ?"), {userId});
    db_.exec(QStringLiteral("INSERT INTO tokens (token_hash, user_id, created_at) VALUES (?, ?, ?)"),
             {tokenDigest(token), userId, isoUtcNow()});
    return token;
}

void AccountStore::endSession(const QString& token) {
    db_.exec(QStringLiteral("DELETE FROM tokens WHERE token_hash = ?"), {tokenDigest(token)});
}

std::optional<Caller> AccountStore::callerForToken(const QString& token) {
    if (token.isEmpty())
        return std::nullopt;
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT t.user_id, u.current_company_id, m.role,"
                       " COALESCE(json_extract(d.data, '$.is_blocked'), 0) FROM tokens t"
                       " JOIN users u ON u.id = t.user_id"
                       " LEFT JOIN memberships m ON m.user_id = u.id AND m.company_id = u.current_company_id"
                       " LEFT JOIN member_details d ON d.user_id = u.id AND d.company_id = u.current_company_id"
                       " WHERE t.token_hash = ?"),
        {tokenDigest(token)});
    if (!query.next())
        return std::nullopt;
    Caller caller;
    caller.userId = query.value(0).toLongLong();
    if (!query.value(2).isNull()) {
        if (query.value(3).toLongLong() == 1) {
            caller.blockedCompanyId = query.value(1).toLongLong();
        } else {
            caller.companyId = query.value(1).toLongLong();
            caller.role = query.value(2).toString();
        }
    }
    return caller;
}

Json AccountStore::userFields(qint64 userId) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT data FROM users WHERE id = ?"), {userId});
    if (!query.next())
        throw BackendError::notFound(QStringLiteral("User not found."));
    return parseStoredObject(query.value(0));
}

void AccountStore::updateUserFields(qint64 userId, const Json& changes) {
    Json data = userFields(userId);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data[it.key()] = it.value();
    db_.exec(QStringLiteral("UPDATE users SET data = ?, updated_at = ? WHERE id = ?"),
             {storedText(data), isoUtcNow(), userId});
}

QString AccountStore::userEmail(qint64 userId) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT email FROM users WHERE id = ?"), {userId});
    return query.next() ? query.value(0).toString() : QString();
}

void AccountStore::setUserEmail(qint64 userId, const QString& email) {
    const auto owner = userIdByEmail(email);
    if (owner && *owner != userId) {
        throw BackendError::invalidField(QStringLiteral("email"), QStringLiteral("The email has already been taken."));
    }
    db_.exec(QStringLiteral("UPDATE users SET email = ?, updated_at = ? WHERE id = ?"),
             {email.trimmed(), isoUtcNow(), userId});
}

Json AccountStore::userJson(qint64 userId) {
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT u.email, u.data, u.created_at, u.updated_at, u.current_company_id, m.role FROM users u"
                       " LEFT JOIN memberships m ON m.user_id = u.id AND m.company_id = u.current_company_id"
                       " WHERE u.id = ?"),
        {userId});
    if (!query.next())
        throw BackendError::notFound(QStringLiteral("User not found."));
    const Json data = parseStoredObject(query.value(1));
    Json user = Json::object();
    user["id"] = userId;
    user["name"] = data.value("name", std::string());
    user["email"] = toStd(query.value(0).toString());
    user["user_type"] = textOrNull(data, "user_type");
    user["phone"] = textOrNull(data, "phone");
    user["avatar"] = textOrNull(data, "avatar");
    user["email_verified_at"] = textOrNull(data, "email_verified_at");
    user["created_at"] = toStd(query.value(2).toString());
    user["updated_at"] = toStd(query.value(3).toString());
    const auto google = data.find("google_connected");
    user["has_google_connected"] = google != data.end() && google->is_boolean() && google->get<bool>();
    user["has_apple_connected"] = false;
    user["is_admin"] = false;
    user["company"] = query.value(5).isNull() ? Json() : membershipJson(userId, query.value(4).toLongLong());
    user["deletion_requested_at"] = textOrNull(data, "deletion_requested_at");
    return user;
}

Json AccountStore::userFlags(qint64 userId) {
    const Json data = userFields(userId);
    const Json type = textOrNull(data, "user_type");
    const bool typeChosen = type.is_string() && !type.get<std::string>().empty();
    const bool typeSkipped = data.value("user_type_skipped", false);
    const Json name = textOrNull(data, "name");
    Json flags = Json::object();
    flags["needs_user_type"] = !typeChosen && !typeSkipped;
    flags["needs_name"] = !name.is_string() || QString::fromStdString(name.get<std::string>()).trimmed().isEmpty();
    const Json userSettings = settings(userId);
    flags["needs_settings_confirmation"] = userSettings.value("needs_settings_confirmation", false) == true;
    return flags;
}

Json AccountStore::defaultSettings() {
    Json settings = Json::object();
    settings["locale"] = "en-US";
    settings["timezone"] = "UTC";
    settings["currency"] = "USD";
    settings["measurement_unit"] = "imperial";
    settings["notifications_enabled"] = true;
    settings["email_notifications"] = true;
    settings["push_notifications"] = true;
    settings["notify_new_messages"] = true;
    settings["notify_favorites"] = true;
    settings["notification_prefs"] = nullptr;
    settings["theme"] = "system";
    settings["needs_settings_confirmation"] = false;
    settings["auto_save_enabled"] = true;
    settings["default_rounding"] = "1/8";
    settings["default_counter_depth"] = 25.5;
    settings["time_clock_enabled"] = false;
    settings["last_seen_changelog_version"] = nullptr;
    settings["whats_new_enabled"] = true;
    settings["time_format"] = "24h";
    settings["price_entry_mode"] = "cents";
    settings["detail_layout"] = "auto";
    settings["custom_theme"] = nullptr;
    return settings;
}

void AccountStore::validateSettings(const Json& patch) {
    if (!patch.is_object())
        throw BackendError::invalid(QStringLiteral("The settings must be a JSON object."));
    for (const SettingField& field : kSettingFields) {
        const auto it = patch.find(field.key);
        if (it != patch.end() && !settingFits(*it, field.kind)) {
            throw BackendError::invalidField(
                QString::fromLatin1(field.key),
                QStringLiteral("The %1 field has the wrong type.").arg(QString::fromLatin1(field.key)));
        }
    }
}

Json AccountStore::settings(qint64 userId) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT settings FROM users WHERE id = ?"), {userId});
    if (!query.next())
        throw BackendError::notFound(QStringLiteral("User not found."));
    Json settings = defaultSettings();
    const Json stored = parseStoredObject(query.value(0));
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (!it->is_null())
            settings[it.key()] = it.value();
    }
    return settings;
}

Json AccountStore::updateSettings(qint64 userId, const Json& patch) {
    validateSettings(patch);
    QSqlQuery query = db_.exec(QStringLiteral("SELECT settings FROM users WHERE id = ?"), {userId});
    if (!query.next())
        throw BackendError::notFound(QStringLiteral("User not found."));
    Json stored = parseStoredObject(query.value(0));
    stored.merge_patch(patch);
    db_.exec(QStringLiteral("UPDATE users SET settings = ?, updated_at = ? WHERE id = ?"),
             {storedText(stored), isoUtcNow(), userId});
    return settings(userId);
}

qint64 AccountStore::createCompany(qint64 ownerUserId, const Json& fields) {
    Json data = RecordStore::storableFields(fields);
    data.erase("user_id");
    Json company = Json::object();
    company["user_id"] = ownerUserId;
    for (auto it = data.begin(); it != data.end(); ++it)
        company[it.key()] = it.value();
    const QString now = isoUtcNow();
    QSqlQuery insert = db_.exec(QStringLiteral("INSERT INTO companies (data, created_at, updated_at) VALUES (?, ?, ?)"),
                                {storedText(company), now, now});
    const qint64 companyId = insert.lastInsertId().toLongLong();
    // The owner sees every area; the two opt-in price keys are granted explicitly so the
    // owner also sees prices and costs.
    Json permissions = Json::object();
    permissions["pricing.view_prices"] = true;
    permissions["pricing.view_costs"] = true;
    db_.exec(QStringLiteral("INSERT INTO memberships (user_id, company_id, role, permissions, created_at) VALUES (?, "
                            "?, 'owner', ?, ?)"),
             {ownerUserId, companyId, storedText(permissions), now});
    setCurrentCompany(ownerUserId, companyId);
    return companyId;
}

std::optional<Json> AccountStore::companyJson(qint64 companyId) {
    QSqlQuery query =
        db_.exec(QStringLiteral("SELECT data, created_at, updated_at FROM companies WHERE id = ?"), {companyId});
    if (!query.next())
        return std::nullopt;
    const Json data = parseStoredObject(query.value(0));
    Json company = Json::object();
    company["id"] = companyId;
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it.key() != "id" && it.key() != "created_at" && it.key() != "updated_at")
            company[it.key()] = it.value();
    }
    company["created_at"] = toStd(query.value(1).toString());
    company["updated_at"] = toStd(query.value(2).toString());
    return company;
}

Json AccountStore::updateCompany(qint64 companyId, const Json& changes) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT data FROM companies WHERE id = ?"), {companyId});
    if (!query.next())
        throw BackendError::notFound();
    Json data = parseStoredObject(query.value(0));
    Json fields = RecordStore::storableFields(changes);
    fields.erase("user_id");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        data[it.key()] = it.value();
    db_.exec(QStringLiteral("UPDATE companies SET data = ?, updated_at = ? WHERE id = ?"),
             {storedText(data), isoUtcNow(), companyId});
    return *companyJson(companyId);
}

std::optional<QString> AccountStore::roleIn(qint64 userId, qint64 companyId) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT role FROM memberships WHERE user_id = ? AND company_id = ?"),
                               {userId, companyId});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool AccountStore::isBlockedIn(qint64 userId, qint64 companyId) {
    QSqlQuery query =
        db_.exec(QStringLiteral("SELECT COALESCE(json_extract(data, '$.is_blocked'), 0) FROM member_details"
                                " WHERE user_id = ? AND company_id = ?"),
                 {userId, companyId});
    return query.next() && query.value(0).toLongLong() == 1;
}

BackendError AccountStore::blockedMembershipError() {
    return BackendError::forbidden(QStringLiteral("Your access to this company has been blocked."),
                                   QStringLiteral("membership_blocked"));
}

void AccountStore::setCurrentCompany(qint64 userId, qint64 companyId) {
    db_.exec(QStringLiteral("UPDATE users SET current_company_id = ?, updated_at = ? WHERE id = ?"),
             {companyId, isoUtcNow(), userId});
}

Json AccountStore::userCompanies(qint64 userId) {
    QSqlQuery query =
        db_.exec(QStringLiteral("SELECT c.id, c.data, m.role, u.current_company_id FROM memberships m"
                                " JOIN companies c ON c.id = m.company_id JOIN users u ON u.id = m.user_id"
                                " WHERE m.user_id = ? ORDER BY c.id"),
                 {userId});
    Json companies = Json::array();
    while (query.next()) {
        const Json data = parseStoredObject(query.value(1));
        Json company = Json::object();
        company["id"] = query.value(0).toLongLong();
        company["name"] = data.value("name", std::string());
        company["trade_name"] = textOrNull(data, "trade_name");
        Json logo = textOrNull(data, "logo_url");
        if (logo.is_null())
            logo = textOrNull(data, "logo");
        company["logo"] = logo;
        company["role"] = toStd(query.value(2).toString());
        company["is_current"] = !query.value(3).isNull() && query.value(3).toLongLong() == query.value(0).toLongLong();
        companies.push_back(std::move(company));
    }
    return companies;
}

Json AccountStore::membershipJson(qint64 userId, qint64 companyId) {
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT c.data, m.role, m.permissions FROM memberships m JOIN companies c ON c.id = m.company_id"
                       " WHERE m.user_id = ? AND m.company_id = ?"),
        {userId, companyId});
    if (!query.next())
        return Json();
    const Json data = parseStoredObject(query.value(0));
    Json company = Json::object();
    company["id"] = companyId;
    for (const CompanyMembershipField& field : kCompanyMembershipFields) {
        const auto it = data.find(field.key);
        if (it != data.end() && !it->is_null() && companyFieldFits(*it, field.kind))
            company[field.key] = *it;
    }
    if (!company.contains("name"))
        company["name"] = "";
    company["saved_quotes_count"] = records_.count(QStringLiteral("quotes"), companyId);
    company["saved_projects_count"] = records_.count(QStringLiteral("projects"), companyId);
    company["user_role"] = toStd(query.value(1).toString());
    if (query.value(2).isNull()) {
        company["user_permissions"] = nullptr;
    } else {
        Json permissions = Json::object();
        const Json stored = parseStoredObject(query.value(2));
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (it->is_boolean())
                permissions[it.key()] = it.value();
        }
        company["user_permissions"] = std::move(permissions);
    }
    company["user_time_clock_only"] = false;
    return company;
}

}  // namespace calvora::local_backend
