#pragma once

// The company record and what hangs directly off it: reading, creating and updating the
// company (with its logo and dashboard logo), companies near a point, the portal subdomain
// check, the next document numbers, the file overview, the media library, the permission
// catalogue, custom roles, the deletion request, the portal preview token and the
// re-submission for approval.
//
// Every call runs through BaseDataSource::apiCall: a transport failure becomes an
// AppException; the shape failures below are AppExceptions with a message naming the
// case ("Invalid company response format").
#include "core/json/json.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/base_data_source.h"
#include "data/datasources/company/company_form_data.h"
#include "data/datasources/company/company_side_records.h"
#include "data/models/company/company_files.h"
#include "data/models/company/user.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// The logos of an update; a form goes out when any logo is given or the dashboard logo is
// removed.
struct CompanyLogoChanges {
    std::optional<QByteArray> logoBytes{};
    std::optional<QString> logoFileName{};
    std::optional<QByteArray> dashboardLogoBytes{};
    std::optional<QString> dashboardLogoFileName{};
    bool removeDashboardLogo = false;
};

class CompanyDataSource : public BaseDataSource {
public:
    explicit CompanyDataSource(std::shared_ptr<ApiClient> api);

    // GET "/companies/{id}".
    QCoro::Task<Company> getCompany(QString companyId) const;
    // POST "/companies": the map as JSON, or a form with the "logo" part when logo bytes are given.
    QCoro::Task<Company> createCompany(Json companyData, std::optional<QByteArray> logoBytes = std::nullopt,
                                       std::optional<QString> logoFileName = std::nullopt) const;
    // PUT "/companies/{id}" with JSON, or POST of the form with "_method" "PUT".
    QCoro::Task<Company> updateCompany(QString companyId, Json companyData, CompanyLogoChanges logos = {}) const;
    // GET "/companies/nearby"; a reply of another shape gives an empty list.
    QCoro::Task<QList<Company>> getNearbyCompanies(double latitude, double longitude, double radius) const;
    // POST "/companies/check-subdomain" with "subdomain" and then "company_name", each when given.
    QCoro::Task<SubdomainCheckResult> checkSubdomain(std::optional<QString> companyName = std::nullopt,
                                                     std::optional<QString> subdomain = std::nullopt) const;
    // The reply's "data" object (required).
    QCoro::Task<Json> getNextDocumentNumbers(QString companyId) const;
    // Only a reply whose "success" is true.
    QCoro::Task<CompanyFilesResponse> getFiles(QString companyId) const;
    // The uploaded media object; the website settings take its "url".
    QCoro::Task<Json> uploadMedia(QString companyId, QString collection, QByteArray fileBytes, QString fileName) const;
    QCoro::Task<> deleteMedia(QString companyId, qint64 mediaId) const;
    // GET "/permissions/catalog" ("company_id" when given): the reply's "data", or {}.
    QCoro::Task<Json> fetchPermissionCatalog(std::optional<QString> companyId = std::nullopt) const;
    // The reply's "data" object (required).
    QCoro::Task<Json> createCustomRole(QString companyId, QString name, QString description, Json permissionsMap,
                                       Json metadata) const;
    QCoro::Task<Json> updateCustomRole(QString companyId, QString roleId, QString name, QString description,
                                       Json permissionsMap, Json metadata) const;
    QCoro::Task<Json> duplicateRole(QString companyId, QString roleId, QString newName) const;
    QCoro::Task<> deleteCustomRole(QString companyId, QString roleId) const;
    // The reply's "data" object, or {}.
    QCoro::Task<Json> requestCompanyDeletion(QString companyId) const;
    QCoro::Task<> cancelCompanyDeletion(QString companyId) const;
    // The whole reply; its "url" opens the portal as a client sees it.
    QCoro::Task<Json> getPortalPreviewToken(QString companyId) const;
    QCoro::Task<Company> resubmitForApproval(QString companyId) const;

    // The company reply rule: "company", else "data", else the reply itself, which must be
    // an object; "logo_url" (when a non-empty text) becomes "logo"; the numeric keys that
    // came as text become numbers.
    static Company parseCompanyResponse(const Json& body);
    // The nearby rule: a list, or an object's "data", else its "companies".
    static QList<Company> parseNearbyCompanies(const Json& body);

private:
    template <typename T = void>
    using Request = std::function<QCoro::Task<T>()>;

    std::shared_ptr<ApiClient> api_;
};

inline const Provider<std::shared_ptr<CompanyDataSource>> companyDataSourceProvider{
    "companyDataSourceProvider",
    [](Ref ref) { return std::make_shared<CompanyDataSource>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
