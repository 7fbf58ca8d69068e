// Requests for a permission that a member's role denies, and the administrators' answer.
// A request is a record of the company ("access-requests": "user_id", "permission" or null,
// "status" pending/approved/declined); granting one sets that permission to true in the
// requester's membership.
#include <QSqlQuery>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

const QString kAccessRequestCollection = QStringLiteral("access-requests");

BackendReply accessRequestCreate(RouteContext& context) {
    const Json body = context.request.bodyObject();
    const auto permission = optionalText(body, "permission", 128);
    Json fields = Json::object();
    fields["user_id"] = context.caller.userId;
    fields["permission"] = permission && !permission->isEmpty() ? Json(toStd(*permission)) : Json();
    fields["status"] = "pending";
    const Json record = context.services.records->insert(kAccessRequestCollection, context.caller.companyId, fields);
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Your request was sent to the administrators.";
    reply["data"] = record;
    return BackendReply::json(201, reply);
}

BackendReply accessRequestDecide(RouteContext& context) {
    if (context.caller.role != QLatin1String("owner") && context.caller.role != QLatin1String("admin")) {
        throw BackendError::forbidden(QStringLiteral("Only the owner or an administrator may answer access requests."),
                                      QStringLiteral("permission_denied"));
    }
    const Json body = context.request.bodyObject();
    const auto approve = body.find("approve");
    if (approve == body.end() || !approve->is_boolean()) {
        throw BackendError::invalidField(QStringLiteral("approve"),
                                         QStringLiteral("The approve field must be true or false."));
    }
    const qint64 id = context.idParam(QStringLiteral("id"));
    RecordStore& records = *context.services.records;
    const auto request = records.find(kAccessRequestCollection, context.caller.companyId, id);
    if (!request)
        throw BackendError::notFound(QStringLiteral("Access request not found."));
    if (request->value("status", std::string()) != "pending") {
        throw BackendError::conflict(QStringLiteral("This request has been answered already."),
                                     QStringLiteral("already_decided"));
    }
    const bool granted = approve->get<bool>();
    const Json permission = request->value("permission", Json());
    const qint64 requester = request->value("user_id", qint64(0));
    if (granted && permission.is_string() && requester > 0) {
        BackendDatabase& db = *context.services.db;
        QSqlQuery query =
            db.exec(QStringLiteral("SELECT permissions FROM memberships WHERE user_id = ? AND company_id = ?"),
                    {requester, context.caller.companyId});
        if (query.next()) {
            const QByteArray text = query.value(0).toByteArray();
            Json permissions = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
            if (!permissions.is_object())
                permissions = Json::object();
            permissions[permission.get<std::string>()] = true;
            db.exec(QStringLiteral("UPDATE memberships SET permissions = ? WHERE user_id = ? AND company_id = ?"),
                    {QString::fromStdString(permissions.dump()), requester, context.caller.companyId});
        }
    }
    Json changes = Json::object();
    changes["status"] = granted ? "approved" : "declined";
    changes["decided_by"] = context.caller.userId;
    records.update(kAccessRequestCollection, context.caller.companyId, id, changes);
    return BackendReply::success(granted ? QStringLiteral("Access granted.") : QStringLiteral("Request declined."));
}

}  // namespace

void registerAccessRequestHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Post, QStringLiteral("/access-requests"), Access::Company, accessRequestCreate);
    registry.add(HttpMethod::Post, QStringLiteral("/access-requests/{id}/decide"), Access::Company,
                 accessRequestDecide);
}

}  // namespace calvora::local_backend
