#pragma once

// The company operations as the screens and holders use them: each forwards to
// CompanyDataSource, and the permission catalogue is kept once read, per company (its custom
// roles are the company's own), until a change of a custom role (or
// invalidatePermissionCatalog) drops it. Built anew, with an empty cache, whenever its data
// source's provider is and whenever the user-scoped state is reset (another user or company),
// so one session's catalogue never reaches the next.
#include "data/datasources/company/company_data_source.h"
#include "data/models/company/permission_catalog.h"

#include <QHash>

#include <memory>
#include <optional>

namespace calvora {

class CompanyRepository {
public:
    explicit CompanyRepository(std::shared_ptr<CompanyDataSource> dataSource);

    QCoro::Task<Company> getCompany(QString companyId);
    QCoro::Task<Company> createCompany(Json companyData, std::optional<QByteArray> logoBytes = std::nullopt,
                                       std::optional<QString> logoFileName = std::nullopt);
    QCoro::Task<Company> updateCompany(QString companyId, Json companyData, CompanyLogoChanges logos = {});
    QCoro::Task<SubdomainCheckResult> checkSubdomain(std::optional<QString> companyName = std::nullopt,
                                                     std::optional<QString> subdomain = std::nullopt);
    QCoro::Task<Json> getNextDocumentNumbers(QString companyId);
    QCoro::Task<CompanyFilesResponse> getFiles(QString companyId);
    QCoro::Task<Json> uploadMedia(QString companyId, QString collection, QByteArray fileBytes, QString fileName);
    QCoro::Task<> deleteMedia(QString companyId, qint64 mediaId);

    // The catalogue cached for `companyId` (none: the session's company, kept apart from the
    // named ones), else fetched for it and kept. Two calls while nothing is cached both
    // fetch; the later answer stays.
    QCoro::Task<PermissionCatalog> getPermissionCatalog(std::optional<QString> companyId = std::nullopt);
    // Drops the catalogues of every company.
    void invalidatePermissionCatalog();
    bool hasCachedPermissionCatalog() const { return !catalogs_.isEmpty(); }

    // Each drops the cached catalogue once the backend took the change.
    QCoro::Task<Json> createCustomRole(QString companyId, QString name, QString description, Json permissionsMap,
                                       Json metadata);
    QCoro::Task<Json> updateCustomRole(QString companyId, QString roleId, QString name, QString description,
                                       Json permissionsMap, Json metadata);
    QCoro::Task<Json> duplicateRole(QString companyId, QString roleId, QString newName);
    QCoro::Task<> deleteCustomRole(QString companyId, QString roleId);

    QCoro::Task<Json> requestCompanyDeletion(QString companyId);
    QCoro::Task<> cancelCompanyDeletion(QString companyId);
    QCoro::Task<Json> getPortalPreviewToken(QString companyId);
    QCoro::Task<Company> resubmitForApproval(QString companyId);

    CompanyDataSource& dataSource() const { return *dataSource_; }

private:
    std::shared_ptr<CompanyDataSource> dataSource_;
    // By company id; the empty key is the catalogue asked for without one.
    QHash<QString, PermissionCatalog> catalogs_;
};

inline const Provider<std::shared_ptr<CompanyRepository>> companyRepositoryProvider{
    "companyRepositoryProvider",
    [](Ref ref) { return std::make_shared<CompanyRepository>(ref.watch(companyDataSourceProvider)); },
    {.scope = &userScope}};

}  // namespace calvora
