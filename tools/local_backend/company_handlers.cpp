// The company record: creating one (its creator becomes the owner), reading and changing it.
#include "local_backend/account_store.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

// A stored logo file is offered under "logo_url", where the membership record looks first.
Json companyFieldsWithLogos(RouteContext& context, Json fields) {
    for (const UploadedFile& file : context.request.files) {
        const Json info = context.storeUpload(file);
        const std::string field = toStd(file.fieldName);
        if (field == "logo" || field == "dashboard_logo") {
            fields[field + "_url"] = info["url"];
            if (field == "logo")
                fields["logo"] = info["url"];
        } else {
            fields[field] = info["url"];
        }
    }
    return fields;
}

BackendReply companyCreate(RouteContext& context) {
    const Json body = context.request.bodyObject();
    requiredText(body, "name");
    const Json fields = companyFieldsWithLogos(context, RecordStore::storableFields(body));
    AccountStore& accounts = *context.services.accounts;
    const qint64 companyId = accounts.createCompany(context.caller.userId, fields);
    return BackendReply::record(*accounts.companyJson(companyId), 201);
}

qint64 memberCompanyId(RouteContext& context, QString* role) {
    const qint64 companyId = context.idParam(QStringLiteral("companyId"));
    const auto memberRole = context.services.accounts->roleIn(context.caller.userId, companyId);
    // Another company's record does not exist for this caller.
    if (!memberRole)
        throw BackendError::notFound();
    if (role)
        *role = *memberRole;
    return companyId;
}

BackendReply companyShow(RouteContext& context) {
    const qint64 companyId = memberCompanyId(context, nullptr);
    const auto company = context.services.accounts->companyJson(companyId);
    if (!company)
        throw BackendError::notFound();
    return BackendReply::record(*company);
}

BackendReply companyUpdate(RouteContext& context) {
    QString role;
    const qint64 companyId = memberCompanyId(context, &role);
    if (role != QLatin1String("owner") && role != QLatin1String("admin")) {
        throw BackendError::forbidden(QStringLiteral("Only the owner or an administrator may change the company."),
                                      QStringLiteral("permission_denied"));
    }
    const Json body = context.request.bodyObject();
    if (body.contains("name"))
        requiredText(body, "name");
    const Json fields = companyFieldsWithLogos(context, RecordStore::storableFields(body));
    return BackendReply::record(context.services.accounts->updateCompany(companyId, fields));
}

}  // namespace

void registerCompanyHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Post, QStringLiteral("/companies"), Access::SignedIn, companyCreate);
    registry.add(HttpMethod::Get, QStringLiteral("/companies/{companyId}"), Access::SignedIn, companyShow);
    registry.add(HttpMethod::Put, QStringLiteral("/companies/{companyId}"), Access::SignedIn, companyUpdate);
    registry.add(HttpMethod::Patch, QStringLiteral("/companies/{companyId}"), Access::SignedIn, companyUpdate);
}

}  // namespace calvora::local_backend
