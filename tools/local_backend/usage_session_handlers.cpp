// Usage sessions: how long the desktop program is in use. Not the sign-in session.
#include <QSqlQuery>
#include <QVariant>

#include "local_backend/backend_database.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"

namespace calvora::local_backend {

namespace {

Json usageSessionJson(BackendDatabase& db, qint64 sessionId) {
    QSqlQuery row =
        db.exec(QStringLiteral("SELECT data, started_at, last_heartbeat_at, ended_at FROM usage_sessions WHERE id = ?"),
                {sessionId});
    if (!row.next())
        throw BackendError::notFound(QStringLiteral("Session not found."));
    const QByteArray text = row.value(0).toByteArray();
    Json data = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    Json session = Json::object();
    session["id"] = sessionId;
    // The client keeps the id as text.
    session["session_id"] = std::to_string(sessionId);
    if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it)
            session[it.key()] = it.value();
    }
    session["started_at"] = toStd(row.value(1).toString());
    session["last_heartbeat_at"] = toStd(row.value(2).toString());
    session["ended_at"] = row.value(3).isNull() ? Json() : Json(toStd(row.value(3).toString()));
    return session;
}

// The caller's open session of the path, or 404: the client then forgets it.
qint64 usageOpenSessionId(RouteContext& context) {
    const qint64 sessionId = context.idParam(QStringLiteral("sessionId"));
    QSqlQuery row = context.services.db->exec(
        QStringLiteral("SELECT 1 FROM usage_sessions WHERE id = ? AND user_id = ? AND ended_at IS NULL"),
        {sessionId, context.caller.userId});
    if (!row.next())
        throw BackendError::notFound(QStringLiteral("Session not found."));
    return sessionId;
}

BackendReply usageStart(RouteContext& context) {
    const Json body = context.request.bodyObject();
    Json data = Json::object();
    for (const char* key : {"platform", "device_name", "app_version"}) {
        const auto value = optionalText(body, key, 255);
        data[key] = value ? Json(toStd(*value)) : Json();
    }
    const QString now = isoUtcNow();
    QSqlQuery insert = context.services.db->exec(
        QStringLiteral("INSERT INTO usage_sessions (user_id, company_id, data, started_at, last_heartbeat_at)"
                       " VALUES (?, ?, ?, ?, ?)"),
        {context.caller.userId, context.caller.companyId > 0 ? QVariant(context.caller.companyId) : QVariant(),
         QString::fromStdString(data.dump()), now, now});
    return BackendReply::record(usageSessionJson(*context.services.db, insert.lastInsertId().toLongLong()), 201);
}

BackendReply usageHeartbeat(RouteContext& context) {
    const qint64 sessionId = usageOpenSessionId(context);
    context.services.db->exec(QStringLiteral("UPDATE usage_sessions SET last_heartbeat_at = ? WHERE id = ?"),
                              {isoUtcNow(), sessionId});
    return BackendReply::record(usageSessionJson(*context.services.db, sessionId));
}

BackendReply usageEnd(RouteContext& context) {
    const qint64 sessionId = usageOpenSessionId(context);
    const QString now = isoUtcNow();
    context.services.db->exec(
        QStringLiteral("UPDATE usage_sessions SET last_heartbeat_at = ?, ended_at = ? WHERE id = ?"),
        {now, now, sessionId});
    return BackendReply::record(usageSessionJson(*context.services.db, sessionId));
}

}  // namespace

void registerUsageSessionHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Post, QStringLiteral("/sessions/start"), Access::SignedIn, usageStart);
    registry.add(HttpMethod::Post, QStringLiteral("/sessions/{sessionId}/heartbeat"), Access::SignedIn, usageHeartbeat);
    registry.add(HttpMethod::Post, QStringLiteral("/sessions/{sessionId}/end"), Access::SignedIn, usageEnd);
}

}  // namespace calvora::local_backend
