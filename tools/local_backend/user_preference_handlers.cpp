// The signed-in user's own preferences kept on the server: for now the list of workspace
// tabs ("/me/preferences/workspace-tabs"). A preference belongs to the user, not to a
// company, and is stored as one JSON text per user and key.
//
// A stored list is always well formed: PUT accepts only {"tabs": [{"route": text,
// "label": text or null}, ...]} and keeps exactly those two fields, so a GET gives back what
// the last PUT sent. A user who never stored a list gets an empty one.
#include <QSqlQuery>
#include <QVariant>

#include "local_backend/backend_database.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"

namespace calvora::local_backend {

namespace {

const QString kWorkspaceTabsKey = QStringLiteral("workspace_tabs");
// Far more than a tab strip can show; keeps one request from storing without limit.
constexpr std::size_t kMaxStoredTabs = 200;
constexpr int kMaxRouteLength = 2048;
constexpr int kMaxLabelLength = 255;

void ensurePreferenceTable(BackendDatabase& db) {
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS user_preferences ("
                       " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                       " key TEXT NOT NULL,"
                       " value TEXT NOT NULL,"
                       " updated_at TEXT NOT NULL,"
                       " PRIMARY KEY (user_id, key))"));
}

Json storedPreference(BackendDatabase& db, qint64 userId, const QString& key) {
    ensurePreferenceTable(db);
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT value FROM user_preferences WHERE user_id = ? AND key = ?"), {userId, key});
    if (!query.next()) {
        return Json();
    }
    const QByteArray text = query.value(0).toByteArray();
    return Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
}

void storePreference(BackendDatabase& db, qint64 userId, const QString& key, const Json& value) {
    ensurePreferenceTable(db);
    db.exec(
        QStringLiteral("INSERT INTO user_preferences (user_id, key, value, updated_at) VALUES (?, ?, ?, ?)"
                       " ON CONFLICT (user_id, key) DO UPDATE SET value = excluded.value,"
                       " updated_at = excluded.updated_at"),
        {userId, key, QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace)), isoUtcNow()});
}

BackendReply workspaceTabsReply(const Json& tabs) {
    Json data = Json::object();
    data["tabs"] = tabs.is_array() ? tabs : Json::array();
    return BackendReply::record(data);
}

// The checked list of a PUT body; anything else is a 422 naming the field.
Json checkedWorkspaceTabs(const Json& body) {
    const auto tabs = body.find("tabs");
    if (tabs == body.end() || !tabs->is_array()) {
        throw BackendError::invalidField(QStringLiteral("tabs"), QStringLiteral("The tabs field must be a list."));
    }
    if (tabs->size() > kMaxStoredTabs) {
        throw BackendError::invalidField(QStringLiteral("tabs"),
                                         QStringLiteral("At most %1 tabs can be stored.").arg(kMaxStoredTabs));
    }
    Json checked = Json::array();
    for (std::size_t i = 0; i < tabs->size(); ++i) {
        const Json& entry = (*tabs)[i];
        const QString field = QStringLiteral("tabs.%1").arg(i);
        if (!entry.is_object()) {
            throw BackendError::invalidField(field, QStringLiteral("Each tab must be an object."));
        }
        const auto route = entry.find("route");
        if (route == entry.end() || !route->is_string() || route->get<std::string>().empty()) {
            throw BackendError::invalidField(field + QStringLiteral(".route"),
                                             QStringLiteral("The route field is required and must be text."));
        }
        if (fromStd(route->get<std::string>()).size() > kMaxRouteLength) {
            throw BackendError::invalidField(
                field + QStringLiteral(".route"),
                QStringLiteral("The route may not be longer than %1 characters.").arg(kMaxRouteLength));
        }
        Json label;
        if (const auto given = entry.find("label"); given != entry.end() && !given->is_null()) {
            if (!given->is_string()) {
                throw BackendError::invalidField(field + QStringLiteral(".label"),
                                                 QStringLiteral("The label must be text or null."));
            }
            if (fromStd(given->get<std::string>()).size() > kMaxLabelLength) {
                throw BackendError::invalidField(
                    field + QStringLiteral(".label"),
                    QStringLiteral("The label may not be longer than %1 characters.").arg(kMaxLabelLength));
            }
            label = *given;
        }
        Json kept = Json::object();
        kept["route"] = *route;
        kept["label"] = label;
        checked.push_back(std::move(kept));
    }
    return checked;
}

BackendReply workspaceTabsShow(RouteContext& context) {
    return workspaceTabsReply(storedPreference(*context.services.db, context.caller.userId, kWorkspaceTabsKey));
}

BackendReply workspaceTabsUpdate(RouteContext& context) {
    const Json tabs = checkedWorkspaceTabs(context.request.bodyObject());
    storePreference(*context.services.db, context.caller.userId, kWorkspaceTabsKey, tabs);
    return workspaceTabsReply(tabs);
}

}  // namespace

void registerUserPreferenceHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Get, QStringLiteral("/me/preferences/workspace-tabs"), Access::SignedIn,
                 workspaceTabsShow);
    registry.add(HttpMethod::Put, QStringLiteral("/me/preferences/workspace-tabs"), Access::SignedIn,
                 workspaceTabsUpdate);
}

}  // namespace calvora::local_backend
