// What hangs off the company record: the permission catalogue and custom roles, the
// next document numbers, the media library, the company's deletion request, the
// re-submission for approval, companies near a point and the client-portal subdomain check.
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QMap>
#include <QStringList>

#include <cmath>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

struct CatalogueGroup {
    const char* key;
    const char* label;
    std::initializer_list<const char*> permissions;
};

// The permissions the stand-in knows; the real backend's catalogue is larger.
const CatalogueGroup kCatalogueGroups[] = {
    {"projects", "Projects", {"projects.view", "projects.create", "projects.edit", "projects.delete"}},
    {"crm", "Clients and quotes", {"clients.view", "clients.edit", "crm.approve_quotes"}},
    {"pricing", "Pricing", {"pricing.view_prices", "pricing.view_costs"}},
    {"team", "Team", {"team.view", "team.manage"}},
    {"company", "Company", {"company.edit", "company.delete"}},
};

QString companyDataText(const Json& company, const char* key) {
    const auto it = company.find(key);
    return it != company.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The caller's role in the company of the path; another company does not exist for the caller.
qint64 resourceCompanyId(RouteContext& context, bool needsManager, bool needsOwner = false) {
    const qint64 companyId = context.idParam(QStringLiteral("companyId"));
    const auto role = context.services.accounts->roleIn(context.caller.userId, companyId);
    if (!role)
        throw BackendError::notFound();
    const bool owner = *role == QLatin1String("owner");
    if ((needsOwner && !owner) || (needsManager && !owner && *role != QLatin1String("admin"))) {
        throw BackendError::forbidden(QStringLiteral("You may not change this company."),
                                      QStringLiteral("permission_denied"));
    }
    return companyId;
}

Json recordsOf(RouteContext& context, const QString& collection, qint64 companyId) {
    RecordListQuery query;
    query.all = true;
    const RecordPage page = context.services.records->list(collection, companyId, query);
    Json items = Json::array();
    for (const std::string& item : page.items)
        items.push_back(Json::parse(item));
    return items;
}

BackendReply resourcePermissionCatalog(RouteContext& context) {
    Json groups = Json::array();
    for (const CatalogueGroup& group : kCatalogueGroups) {
        Json permissions = Json::array();
        for (const char* key : group.permissions)
            permissions.push_back(Json{{"key", key}, {"label", key}});
        groups.push_back(Json{{"key", group.key}, {"label", group.label}, {"permissions", permissions}});
    }
    Json builtIn = Json::array();
    for (const char* role : {"owner", "admin", "member"}) {
        builtIn.push_back(
            Json{{"key", role}, {"label", role}, {"base_role", role}, {"default_permissions", Json::object()}});
    }
    Json custom = Json::array();
    const QString companyText = context.request.queryValue(QStringLiteral("company_id"));
    AccountStore& accounts = *context.services.accounts;
    if (companyText.isEmpty() && context.caller.blockedCompanyId > 0)
        throw AccountStore::blockedMembershipError();
    const qint64 companyId = companyText.isEmpty() ? context.caller.companyId : companyText.toLongLong();
    if (companyId > 0 && accounts.roleIn(context.caller.userId, companyId)) {
        if (accounts.isBlockedIn(context.caller.userId, companyId))
            throw AccountStore::blockedMembershipError();
        for (const Json& role : recordsOf(context, QStringLiteral("roles"), companyId)) {
            custom.push_back(Json{{"id", role["id"]},
                                  {"key", "custom_" + std::to_string(role["id"].get<qint64>())},
                                  {"label", role.value("name", std::string())},
                                  {"description", role.value("description", std::string())},
                                  {"default_permissions", role.value("permissions_map", Json::object())}});
        }
    }
    Json data = Json::object();
    data["groups"] = std::move(groups);
    data["dependencies"] = Json::object();
    data["locked_permissions"] = Json::array();
    data["built_in_roles"] = std::move(builtIn);
    data["custom_roles"] = std::move(custom);
    return BackendReply::record(std::move(data));
}

BackendReply resourceDuplicateRole(RouteContext& context) {
    const qint64 companyId = resourceCompanyId(context, true);
    const auto role =
        context.services.records->find(QStringLiteral("roles"), companyId, context.idParam(QStringLiteral("roleId")));
    if (!role)
        throw BackendError::notFound(QStringLiteral("Role not found."));
    Json copy = RecordStore::storableFields(*role);
    copy["name"] = toStd(requiredText(context.request.bodyObject(), "name"));
    return BackendReply::record(context.services.records->insert(QStringLiteral("roles"), companyId, copy), 201);
}

BackendReply resourceNextDocumentNumbers(RouteContext& context) {
    const qint64 companyId = resourceCompanyId(context, false);
    const Json company = *context.services.accounts->companyJson(companyId);
    Json data = Json::object();
    const std::pair<const char*, const char*> kinds[] = {
        {"quote", "quotes"}, {"order", "orders"}, {"invoice", "invoices"}, {"payment", "payments"}};
    for (const auto& [kind, collection] : kinds) {
        const Json configured = company.value(std::string(kind) + "_number_start", Json(1));
        const qint64 start = configured.is_number_integer() ? configured.get<qint64>() : 1;
        data[kind] = start + context.services.records->count(QString::fromLatin1(collection), companyId);
    }
    return BackendReply::record(std::move(data));
}

BackendReply resourceUploadMedia(RouteContext& context) {
    const qint64 companyId = resourceCompanyId(context, true);
    const Json body = context.request.bodyObject();
    const QString collection = requiredText(body, "collection", 64);
    const UploadedFile* file = nullptr;
    for (const UploadedFile& part : context.request.files) {
        if (part.fieldName == QLatin1String("file"))
            file = &part;
    }
    if (!file)
        throw BackendError::invalidField(QStringLiteral("file"), QStringLiteral("The file field is required."));
    Json fields = context.storeUpload(*file);
    fields["collection"] = toStd(collection);
    Json data = Json::object();
    data["media"] = context.services.records->insert(QStringLiteral("media"), companyId, fields);
    Json reply = Json::object();
    reply["success"] = true;
    reply["data"] = std::move(data);
    return BackendReply::json(201, reply);
}

QString humanBytes(qint64 bytes) {
    const char* const units[] = {"B", "KB", "MB", "GB"};
    double value = double(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return unit == 0 ? QStringLiteral("%1 B").arg(bytes)
                     : QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

qint64 storedFileSize(const Json& record) {
    for (const char* key : {"size", "file_size", "photo_size"}) {
        const auto it = record.find(key);
        if (it != record.end() && it->is_number_integer())
            return it->get<qint64>();
    }
    return 0;
}

// Project files (the "files" records with a "project_id") by project, and the media library.
BackendReply resourceCompanyFiles(RouteContext& context) {
    const qint64 companyId = resourceCompanyId(context, false);
    QMap<qint64, Json> filesByProject;
    for (const Json& file : recordsOf(context, QStringLiteral("files"), companyId)) {
        const auto project = file.find("project_id");
        if (project == file.end() || !project->is_number_integer())
            continue;
        Json& files = filesByProject[project->get<qint64>()];
        if (!files.is_array())
            files = Json::array();
        files.push_back(file);
    }
    Json projects = Json::array();
    qint64 projectFiles = 0;
    qint64 projectBytes = 0;
    for (auto it = filesByProject.cbegin(); it != filesByProject.cend(); ++it) {
        qint64 bytes = 0;
        for (const Json& file : it.value())
            bytes += storedFileSize(file);
        const auto project = context.services.records->find(QStringLiteral("projects"), companyId, it.key());
        Json entry = Json::object();
        entry["project_id"] = std::to_string(it.key());
        entry["project_title"] = project && project->contains("title") ? (*project)["title"] : Json();
        entry["files"] = it.value();
        entry["total_size"] = bytes;
        projects.push_back(std::move(entry));
        projectFiles += qint64(it.value().size());
        projectBytes += bytes;
    }
    const Json assets = recordsOf(context, QStringLiteral("media"), companyId);
    qint64 assetBytes = 0;
    for (const Json& asset : assets)
        assetBytes += storedFileSize(asset);
    Json data = Json::object();
    data["total_files"] = projectFiles + qint64(assets.size());
    data["total_size"] = projectBytes + assetBytes;
    data["human_size"] = toStd(humanBytes(projectBytes + assetBytes));
    data["projects"] = std::move(projects);
    data["project_files_size"] = projectBytes;
    data["project_files_human"] = toStd(humanBytes(projectBytes));
    data["company_assets"] = assets;
    data["company_assets_size"] = assetBytes;
    data["company_assets_human"] = toStd(humanBytes(assetBytes));
    return BackendReply::record(std::move(data));
}

BackendReply resourceSetDeletion(RouteContext& context, bool requested) {
    const qint64 companyId = resourceCompanyId(context, true, true);
    Json changes = Json::object();
    const QString when =
        QDateTime::currentDateTimeUtc().addDays(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
    changes["deletion_requested_at"] = requested ? Json(toStd(isoUtcNow())) : Json();
    context.services.accounts->updateCompany(companyId, changes);
    if (!requested)
        return BackendReply::success(QStringLiteral("The deletion of the company is cancelled."));
    Json data = Json::object();
    data["deletion_scheduled_at"] = toStd(when);
    return BackendReply::record(std::move(data));
}

BackendReply resourceRequestDeletion(RouteContext& context) {
    return resourceSetDeletion(context, true);
}

BackendReply resourceCancelDeletion(RouteContext& context) {
    return resourceSetDeletion(context, false);
}

BackendReply resourceResubmit(RouteContext& context) {
    const qint64 companyId = resourceCompanyId(context, true);
    Json changes = Json::object();
    changes["approval_status"] = "pending";
    changes["rejection_reason"] = nullptr;
    return BackendReply::record(context.services.accounts->updateCompany(companyId, changes));
}

double queryNumber(RouteContext& context, const QString& key) {
    bool ok = false;
    const double value = context.request.queryValue(key).toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        throw BackendError::invalidField(key, QStringLiteral("The %1 must be a number.").arg(key));
    }
    return value;
}

double numberOf(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toDouble();
    return std::nan("");
}

BackendReply resourceNearbyCompanies(RouteContext& context) {
    const double latitude = queryNumber(context, QStringLiteral("latitude"));
    const double longitude = queryNumber(context, QStringLiteral("longitude"));
    const double radius = queryNumber(context, QStringLiteral("radius"));
    constexpr double kEarthKm = 6371.0;
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    QSqlQuery query = context.services.db->exec(QStringLiteral("SELECT id FROM companies ORDER BY id"));
    QList<qint64> ids;
    while (query.next())
        ids.append(query.value(0).toLongLong());
    Json companies = Json::array();
    for (qint64 id : ids) {
        const Json company = *context.services.accounts->companyJson(id);
        const double lat = numberOf(company.value("latitude", Json()));
        const double lon = numberOf(company.value("longitude", Json()));
        if (!std::isfinite(lat) || !std::isfinite(lon))
            continue;
        const double a = std::pow(std::sin((lat - latitude) * kRadians / 2), 2) +
                         std::cos(latitude * kRadians) * std::cos(lat * kRadians) *
                             std::pow(std::sin((lon - longitude) * kRadians / 2), 2);
        const double km = 2 * kEarthKm * std::asin(std::sqrt(std::min(1.0, a)));
        if (km <= radius) {
            Json visible = Json::object();
            for (const char* key : {"id", "name", "trade_name", "logo", "city", "state", "country", "latitude",
                                    "longitude", "phone", "email", "is_verified"}) {
                if (company.contains(key))
                    visible[key] = company[key];
            }
            companies.push_back(std::move(visible));
        }
    }
    Json reply = Json::object();
    reply["data"] = std::move(companies);
    return BackendReply::json(200, reply);
}

QString subdomainFromName(const QString& name) {
    QString slug = name.toLower().normalized(QString::NormalizationForm_KD);
    slug.remove(QRegularExpression(QStringLiteral("[^a-z0-9\\s-]")));
    slug = slug.trimmed().replace(QRegularExpression(QStringLiteral("[\\s-]+")), QStringLiteral("-"));
    return slug.left(63);
}

bool subdomainTaken(RouteContext& context, const QString& subdomain) {
    QSqlQuery query = context.services.db->exec(QStringLiteral("SELECT id FROM companies"));
    QList<qint64> ids;
    while (query.next())
        ids.append(query.value(0).toLongLong());
    for (qint64 id : ids) {
        if (id == context.caller.companyId)
            continue;
        const auto company = context.services.accounts->companyJson(id);
        if (company && companyDataText(*company, "subdomain").compare(subdomain, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

BackendReply resourceCheckSubdomain(RouteContext& context) {
    static const QStringList reserved = {QStringLiteral("www"),   QStringLiteral("api"),    QStringLiteral("app"),
                                         QStringLiteral("admin"), QStringLiteral("portal"), QStringLiteral("mail")};
    static const QRegularExpression format(QStringLiteral("^[a-z0-9](?:[a-z0-9-]{1,61}[a-z0-9])$"));
    const Json body = context.request.bodyObject();
    const auto given = optionalText(body, "subdomain", 255);
    const auto companyName = optionalText(body, "company_name", 255);
    if (!given && !companyName) {
        throw BackendError::invalidField(QStringLiteral("subdomain"),
                                         QStringLiteral("A subdomain or a company name is required."));
    }
    const QString subdomain = given ? given->trimmed().toLower() : subdomainFromName(*companyName);
    Json data = Json::object();
    data["subdomain"] = toStd(subdomain);
    Json suggestions = Json::array();
    if (!format.match(subdomain).hasMatch()) {
        data["available"] = false;
        data["error"] = "invalid_format";
    } else if (reserved.contains(subdomain)) {
        data["available"] = false;
        data["error"] = "reserved";
    } else if (subdomainTaken(context, subdomain)) {
        data["available"] = false;
        data["error"] = "taken";
    } else {
        data["available"] = true;
    }
    if (data["available"] == false && format.match(subdomain).hasMatch()) {
        for (int n = 2; suggestions.size() < 3 && n < 50; ++n) {
            const QString candidate = subdomain.left(60) + QString::number(n);
            if (!reserved.contains(candidate) && !subdomainTaken(context, candidate))
                suggestions.push_back(toStd(candidate));
        }
    }
    data["suggestions"] = std::move(suggestions);
    return BackendReply::record(std::move(data));
}

}  // namespace

void registerCompanyResourceHandlers(HandlerRegistry& registry) {
    const QString company = QStringLiteral("/companies/{companyId}");
    registry.add(HttpMethod::Get, QStringLiteral("/permissions/catalog"), Access::SignedIn, resourcePermissionCatalog);
    registry.add(HttpMethod::Post, company + QStringLiteral("/roles/{roleId}/duplicate"), Access::SignedIn,
                 resourceDuplicateRole);
    registry.add(HttpMethod::Get, company + QStringLiteral("/next-document-numbers"), Access::SignedIn,
                 resourceNextDocumentNumbers);
    registry.add(HttpMethod::Post, company + QStringLiteral("/media"), Access::SignedIn, resourceUploadMedia);
    registry.add(HttpMethod::Get, company + QStringLiteral("/files"), Access::SignedIn, resourceCompanyFiles);
    registry.add(HttpMethod::Post, company + QStringLiteral("/request-deletion"), Access::SignedIn,
                 resourceRequestDeletion);
    registry.add(HttpMethod::Post, company + QStringLiteral("/cancel-deletion"), Access::SignedIn,
                 resourceCancelDeletion);
    registry.add(HttpMethod::Post, company + QStringLiteral("/resubmit"), Access::SignedIn, resourceResubmit);
    registry.add(HttpMethod::Get, QStringLiteral("/companies/nearby"), Access::SignedIn, resourceNearbyCompanies);
    registry.add(HttpMethod::Post, QStringLiteral("/companies/check-subdomain"), Access::SignedIn,
                 resourceCheckSubdomain);
}

}  // namespace calvora::local_backend
