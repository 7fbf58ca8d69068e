#include "data/repositories/company/company_repository.h"

#include <utility>

namespace calvora {

CompanyRepository::CompanyRepository(std::shared_ptr<CompanyDataSource> dataSource)
    : dataSource_(std::move(dataSource)) {
}

QCoro::Task<Company> CompanyRepository::getCompany(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Company> reading = source->getCompany(companyId);
    Company company = co_await reading;
    co_return company;
}

QCoro::Task<Company> CompanyRepository::createCompany(Json companyData, std::optional<QByteArray> logoBytes,
                                                      std::optional<QString> logoFileName) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Company> creating = source->createCompany(std::move(companyData), logoBytes, logoFileName);
    Company company = co_await creating;
    co_return company;
}

QCoro::Task<Company> CompanyRepository::updateCompany(QString companyId, Json companyData, CompanyLogoChanges logos) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Company> updating = source->updateCompany(companyId, std::move(companyData), logos);
    Company company = co_await updating;
    co_return company;
}

QCoro::Task<SubdomainCheckResult> CompanyRepository::checkSubdomain(std::optional<QString> companyName,
                                                                    std::optional<QString> subdomain) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<SubdomainCheckResult> checking = source->checkSubdomain(companyName, subdomain);
    SubdomainCheckResult result = co_await checking;
    co_return result;
}

QCoro::Task<Json> CompanyRepository::getNextDocumentNumbers(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> reading = source->getNextDocumentNumbers(companyId);
    Json numbers = co_await reading;
    co_return numbers;
}

QCoro::Task<CompanyFilesResponse> CompanyRepository::getFiles(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<CompanyFilesResponse> reading = source->getFiles(companyId);
    CompanyFilesResponse files = co_await reading;
    co_return files;
}

QCoro::Task<Json> CompanyRepository::uploadMedia(QString companyId, QString collection, QByteArray fileBytes,
                                                 QString fileName) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> uploading = source->uploadMedia(companyId, collection, fileBytes, fileName);
    Json media = co_await uploading;
    co_return media;
}

QCoro::Task<> CompanyRepository::deleteMedia(QString companyId, qint64 mediaId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<> removing = source->deleteMedia(companyId, mediaId);
    co_await removing;
}

QCoro::Task<PermissionCatalog> CompanyRepository::getPermissionCatalog(std::optional<QString> companyId) {
    const QString key = companyId.value_or(QString());
    if (const auto cached = catalogs_.constFind(key); cached != catalogs_.cend()) {
        PermissionCatalog copy = *cached;
        co_return copy;
    }
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> fetching = source->fetchPermissionCatalog(companyId);
    const Json data = co_await fetching;
    PermissionCatalog catalog = PermissionCatalog::fromJson(data);
    catalogs_.insert(key, catalog);
    co_return catalog;
}

void CompanyRepository::invalidatePermissionCatalog() {
    catalogs_.clear();
}

QCoro::Task<Json> CompanyRepository::createCustomRole(QString companyId, QString name, QString description,
                                                      Json permissionsMap, Json metadata) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> creating = source->createCustomRole(companyId, name, description, permissionsMap, metadata);
    Json role = co_await creating;
    invalidatePermissionCatalog();
    co_return role;
}

QCoro::Task<Json> CompanyRepository::updateCustomRole(QString companyId, QString roleId, QString name,
                                                      QString description, Json permissionsMap, Json metadata) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> updating =
        source->updateCustomRole(companyId, roleId, name, description, permissionsMap, metadata);
    Json role = co_await updating;
    invalidatePermissionCatalog();
    co_return role;
}

QCoro::Task<Json> CompanyRepository::duplicateRole(QString companyId, QString roleId, QString newName) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> copying = source->duplicateRole(companyId, roleId, newName);
    Json role = co_await copying;
    invalidatePermissionCatalog();
    co_return role;
}

QCoro::Task<> CompanyRepository::deleteCustomRole(QString companyId, QString roleId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<> removing = source->deleteCustomRole(companyId, roleId);
    co_await removing;
    invalidatePermissionCatalog();
}

QCoro::Task<Json> CompanyRepository::requestCompanyDeletion(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> requesting = source->requestCompanyDeletion(companyId);
    Json reply = co_await requesting;
    co_return reply;
}

QCoro::Task<> CompanyRepository::cancelCompanyDeletion(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<> cancelling = source->cancelCompanyDeletion(companyId);
    co_await cancelling;
}

QCoro::Task<Json> CompanyRepository::getPortalPreviewToken(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Json> requesting = source->getPortalPreviewToken(companyId);
    Json reply = co_await requesting;
    co_return reply;
}

QCoro::Task<Company> CompanyRepository::resubmitForApproval(QString companyId) {
    const std::shared_ptr<CompanyDataSource> source = dataSource_;
    QCoro::Task<Company> resubmitting = source->resubmitForApproval(companyId);
    Company company = co_await resubmitting;
    co_return company;
}

}  // namespace calvora
