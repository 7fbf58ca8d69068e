#include "data/datasources/company/company_data_source.h"

#include "core/constants/api_constants.h"
#include "core/errors/app_exception.h"
#include "core/json/record.h"

#include <utility>

namespace calvora {

namespace {

const Json* companyReplyMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

bool replySucceeded(const Json& body) {
    const Json* success = companyReplyMember(body, "success");
    return success && success->is_boolean() && success->get<bool>();
}

QString replyMessageOr(const Json& body, const QString& fallback) {
    if (body.is_object()) {
        const Json* message = companyReplyMember(body, "message");
        if (message && message->is_string()) {
            return QString::fromStdString(message->get<std::string>());
        }
    }
    return fallback;
}

// The reply's "data" object; anything else fails the call.
Json requiredDataObject(const Json& body) {
    if (body.is_object()) {
        const Json* data = companyReplyMember(body, "data");
        if (data && data->is_object()) {
            return *data;
        }
    }
    throw AppException(QStringLiteral("Invalid response format"));
}

Json dataObjectOrEmpty(const Json& body) {
    if (body.is_object()) {
        const Json* data = companyReplyMember(body, "data");
        if (data && data->is_object()) {
            return *data;
        }
    }
    return Json::object();
}

Json roleBody(const QString& name, const QString& description, const Json& permissionsMap, const Json& metadata) {
    Json body = Json::object();
    body["name"] = name.toStdString();
    body["description"] = description.toStdString();
    body["permissions_map"] = permissionsMap;
    body["metadata"] = metadata;
    return body;
}

}  // namespace

CompanyDataSource::CompanyDataSource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

Company CompanyDataSource::parseCompanyResponse(const Json& body) {
    const QString invalid = QStringLiteral("Invalid company response format");
    if (!body.is_object()) {
        throw AppException(invalid);
    }
    const Json* taken = companyReplyMember(body, "company");
    if (!taken) {
        taken = companyReplyMember(body, "data");
    }
    if (!taken) {
        taken = &body;
    }
    if (!taken->is_object()) {
        throw AppException(invalid);
    }
    Json company = *taken;
    const Json* logoUrl = companyReplyMember(company, "logo_url");
    if (logoUrl && logoUrl->is_string() && !logoUrl->get<std::string>().empty()) {
        company["logo"] = *logoUrl;
    }
    // The reader cleans the numeric keys that came as text (Company::prepareJson).
    return readRecord<Company>(company);
}

QList<Company> CompanyDataSource::parseNearbyCompanies(const Json& body) {
    Json items = Json::array();
    if (body.is_array()) {
        items = body;
    } else if (body.is_object()) {
        const Json* data = companyReplyMember(body, "data");
        const Json* companies = companyReplyMember(body, "companies");
        if (data) {
            items = data->is_array() ? *data : Json::array();
        } else if (companies && companies->is_array()) {
            items = *companies;
        }
    }
    QList<Company> found;
    for (const Json& item : items) {
        if (!item.is_object()) {
            throw AppException(QStringLiteral("Invalid company response format"));
        }
        found.append(readRecord<Company>(item));
    }
    return found;
}

QCoro::Task<Company> CompanyDataSource::getCompany(QString companyId) const {
    return apiCall(Request<Company>([this, companyId]() -> QCoro::Task<Company> {
        QCoro::Task<Response> reading = api_->get(ApiConstants::companyById(companyId));
        const Response reply = co_await reading;
        co_return parseCompanyResponse(reply.data);
    }));
}

QCoro::Task<Company> CompanyDataSource::createCompany(Json companyData, std::optional<QByteArray> logoBytes,
                                                      std::optional<QString> logoFileName) const {
    return apiCall(Request<Company>([this, companyData, logoBytes, logoFileName]() -> QCoro::Task<Company> {
        const QString path = QStringLiteral("/companies");
        if (!logoBytes) {
            QCoro::Task<Response> posting = api_->post(path, companyData);
            const Response reply = co_await posting;
            co_return parseCompanyResponse(reply.data);
        }
        FormData form = companyFormData(companyData, {.logoBytes = logoBytes, .logoFileName = logoFileName});
        QCoro::Task<Response> posting = api_->postFormData(path, form);
        const Response reply = co_await posting;
        co_return parseCompanyResponse(reply.data);
    }));
}

QCoro::Task<Company> CompanyDataSource::updateCompany(QString companyId, Json companyData,
                                                      CompanyLogoChanges logos) const {
    return apiCall(Request<Company>([this, companyId, companyData, logos]() -> QCoro::Task<Company> {
        const QString path = ApiConstants::companyById(companyId);
        const bool asForm = logos.logoBytes || logos.dashboardLogoBytes || logos.removeDashboardLogo;
        if (!asForm) {
            QCoro::Task<Response> writing = api_->put(path, companyData);
            const Response reply = co_await writing;
            co_return parseCompanyResponse(reply.data);
        }
        FormData form = companyFormData(companyData, {.logoBytes = logos.logoBytes,
                                                      .logoFileName = logos.logoFileName,
                                                      .dashboardLogoBytes = logos.dashboardLogoBytes,
                                                      .dashboardLogoFileName = logos.dashboardLogoFileName,
                                                      .httpMethod = QStringLiteral("PUT"),
                                                      .removeDashboardLogo = logos.removeDashboardLogo});
        QCoro::Task<Response> posting = api_->postFormData(path, form);
        const Response reply = co_await posting;
        co_return parseCompanyResponse(reply.data);
    }));
}

QCoro::Task<QList<Company>> CompanyDataSource::getNearbyCompanies(double latitude, double longitude,
                                                                  double radius) const {
    return apiCall(Request<QList<Company>>([this, latitude, longitude, radius]() -> QCoro::Task<QList<Company>> {
        Json query = {{"latitude", latitude}, {"longitude", longitude}, {"radius", radius}};
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/companies/nearby"), query);
        const Response reply = co_await reading;
        co_return parseNearbyCompanies(reply.data);
    }));
}

QCoro::Task<SubdomainCheckResult> CompanyDataSource::checkSubdomain(std::optional<QString> companyName,
                                                                    std::optional<QString> subdomain) const {
    return apiCall(Request<SubdomainCheckResult>([this, companyName, subdomain]() -> QCoro::Task<SubdomainCheckResult> {
        Json body = Json::object();
        if (subdomain) {
            body["subdomain"] = subdomain->toStdString();
        }
        if (companyName) {
            body["company_name"] = companyName->toStdString();
        }
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/companies/check-subdomain"), body);
        const Response reply = co_await posting;
        if (!reply.data.is_object()) {
            throw AppException(QStringLiteral("Invalid response format"));
        }
        const Json* data = companyReplyMember(reply.data, "data");
        co_return SubdomainCheckResult::fromJson(data && data->is_object() ? *data : reply.data);
    }));
}

QCoro::Task<Json> CompanyDataSource::getNextDocumentNumbers(QString companyId) const {
    return apiCall(Request<Json>([this, companyId]() -> QCoro::Task<Json> {
        QCoro::Task<Response> reading =
            api_->get(ApiConstants::companyById(companyId) + QStringLiteral("/next-document-numbers"));
        const Response reply = co_await reading;
        co_return requiredDataObject(reply.data);
    }));
}

QCoro::Task<CompanyFilesResponse> CompanyDataSource::getFiles(QString companyId) const {
    return apiCall(Request<CompanyFilesResponse>([this, companyId]() -> QCoro::Task<CompanyFilesResponse> {
        QCoro::Task<Response> reading = api_->get(ApiConstants::companyFiles(companyId));
        const Response reply = co_await reading;
        if (!reply.data.is_object() || !replySucceeded(reply.data)) {
            throw AppException(QStringLiteral("Invalid files response format"));
        }
        const Json* data = companyReplyMember(reply.data, "data");
        co_return readRecord<CompanyFilesResponse>(data && data->is_object() ? *data : reply.data);
    }));
}

QCoro::Task<Json> CompanyDataSource::uploadMedia(QString companyId, QString collection, QByteArray fileBytes,
                                                 QString fileName) const {
    return apiCall(Request<Json>([this, companyId, collection, fileBytes, fileName]() -> QCoro::Task<Json> {
        FormData form;
        form.addField(QStringLiteral("collection"), collection);
        form.addFile(QStringLiteral("file"),
                     MultipartFile::fromBytes(fileBytes, fileName, contentTypeForFileName(fileName)));
        QCoro::Task<Response> posting = api_->postFormData(ApiConstants::companyMedia(companyId), form);
        const Response reply = co_await posting;
        if (!reply.data.is_object() || !replySucceeded(reply.data)) {
            throw AppException(replyMessageOr(reply.data, QStringLiteral("Upload failed")));
        }
        const Json* data = companyReplyMember(reply.data, "data");
        const Json container = data && data->is_object() ? *data : reply.data;
        const Json* media = companyReplyMember(container, "media");
        co_return media && media->is_object() ? *media : container;
    }));
}

QCoro::Task<> CompanyDataSource::deleteMedia(QString companyId, qint64 mediaId) const {
    return apiCall(Request<>([this, companyId, mediaId]() -> QCoro::Task<> {
        QCoro::Task<Response> removing = api_->deleteResource(ApiConstants::companyMediaById(companyId, mediaId));
        const Response reply = co_await removing;
        if (reply.data.is_object() && !replySucceeded(reply.data)) {
            throw AppException(replyMessageOr(reply.data, QStringLiteral("Delete failed")));
        }
    }));
}

QCoro::Task<Json> CompanyDataSource::fetchPermissionCatalog(std::optional<QString> companyId) const {
    return apiCall(Request<Json>([this, companyId]() -> QCoro::Task<Json> {
        Json query = nullptr;
        if (companyId) {
            query = {{"company_id", companyId->toStdString()}};
        }
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/permissions/catalog"), query);
        const Response reply = co_await reading;
        co_return dataObjectOrEmpty(reply.data);
    }));
}

QCoro::Task<Json> CompanyDataSource::createCustomRole(QString companyId, QString name, QString description,
                                                      Json permissionsMap, Json metadata) const {
    return apiCall(Request<Json>([this, companyId, name, description, permissionsMap, metadata]() -> QCoro::Task<Json> {
        QCoro::Task<Response> posting =
            api_->post(ApiConstants::companyRoles(companyId), roleBody(name, description, permissionsMap, metadata));
        const Response reply = co_await posting;
        co_return requiredDataObject(reply.data);
    }));
}

QCoro::Task<Json> CompanyDataSource::updateCustomRole(QString companyId, QString roleId, QString name,
                                                      QString description, Json permissionsMap, Json metadata) const {
    return apiCall(
        Request<Json>([this, companyId, roleId, name, description, permissionsMap, metadata]() -> QCoro::Task<Json> {
            QCoro::Task<Response> writing = api_->put(ApiConstants::companyRoleById(companyId, roleId),
                                                      roleBody(name, description, permissionsMap, metadata));
            const Response reply = co_await writing;
            co_return requiredDataObject(reply.data);
        }));
}

QCoro::Task<Json> CompanyDataSource::duplicateRole(QString companyId, QString roleId, QString newName) const {
    return apiCall(Request<Json>([this, companyId, roleId, newName]() -> QCoro::Task<Json> {
        Json body = {{"name", newName.toStdString()}};
        QCoro::Task<Response> posting = api_->post(ApiConstants::duplicateRole(companyId, roleId), body);
        const Response reply = co_await posting;
        co_return requiredDataObject(reply.data);
    }));
}

QCoro::Task<> CompanyDataSource::deleteCustomRole(QString companyId, QString roleId) const {
    return apiCall(Request<>([this, companyId, roleId]() -> QCoro::Task<> {
        QCoro::Task<Response> removing = api_->deleteResource(ApiConstants::companyRoleById(companyId, roleId));
        co_await removing;
    }));
}

QCoro::Task<Json> CompanyDataSource::requestCompanyDeletion(QString companyId) const {
    return apiCall(Request<Json>([this, companyId]() -> QCoro::Task<Json> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyRequestDeletion(companyId));
        const Response reply = co_await posting;
        co_return dataObjectOrEmpty(reply.data);
    }));
}

QCoro::Task<> CompanyDataSource::cancelCompanyDeletion(QString companyId) const {
    return apiCall(Request<>([this, companyId]() -> QCoro::Task<> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyCancelDeletion(companyId));
        co_await posting;
    }));
}

QCoro::Task<Json> CompanyDataSource::getPortalPreviewToken(QString companyId) const {
    return apiCall(Request<Json>([this, companyId]() -> QCoro::Task<Json> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyPortalPreviewToken(companyId));
        const Response reply = co_await posting;
        if (!reply.data.is_object()) {
            throw AppException(QStringLiteral("Invalid response format"));
        }
        co_return reply.data;
    }));
}

QCoro::Task<Company> CompanyDataSource::resubmitForApproval(QString companyId) const {
    return apiCall(Request<Company>([this, companyId]() -> QCoro::Task<Company> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyById(companyId) + QStringLiteral("/resubmit"));
        const Response reply = co_await posting;
        co_return parseCompanyResponse(reply.data);
    }));
}

}  // namespace calvora
