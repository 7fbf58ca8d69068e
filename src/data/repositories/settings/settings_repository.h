#pragma once

// The gateway to the company's settings sections under "/companies/{id}/settings/". It
// calls the shared HTTP client itself (not the ApiClient wrapper nor the data-source
// frame), keeps no state and no cache; every failure becomes an AppException whose message
// is the operation's prefix followed by the failure's text, with no status attached (an
// AppException raised inside an operation passes unchanged).
//
// The onboarding section (onboarding tour, set-up checklist) and the job and CRM workflow
// sections are here; the other sections follow the same family rule when they are added.
//
//   auto settings = container.read(settingsRepositoryProvider);
//   co_await settings->saveFeatureInterests(companyId, {"workflow", "calendar"});
#include "core/json/json.h"
#include "core/network/backend_http_client.h"
#include "core/network/http_client.h"
#include "core/state/providers.h"
#include "data/models/crm/workflow_settings.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>

namespace calvora {

class SettingsRepository {
public:
    explicit SettingsRepository(std::shared_ptr<HttpClient> client);

    // GET ".../settings/onboarding": a copy of "data" ("feature_interests",
    // "setup_checklist_dismissed", "setup_checklist_dismissed_items"); an absent "data"
    // gives an empty object. Prefix "Failed to load onboarding settings: ".
    QCoro::Task<Json> getOnboardingSettings(QString companyId) const;
    // PUT ".../settings/onboarding" with "feature_interests" = the keys, in order.
    // Prefix "Failed to save feature interests: ".
    QCoro::Task<> saveFeatureInterests(QString companyId, QStringList keys) const;
    // PUT ".../settings/onboarding" with "setup_checklist_dismissed" true.
    // Prefix "Failed to dismiss setup checklist: ".
    QCoro::Task<> dismissSetupChecklist(QString companyId) const;

    // GET ".../settings/job-workflow": "data" read as the record after the list-to-object
    // repair of its map-valued keys; an absent or non-object "data" gives the defaults. A
    // 404 is a failure like any other. Prefix "Failed to load job workflow settings: ".
    QCoro::Task<JobWorkflowSettings> getJobWorkflowSettings(QString companyId) const;
    // PUT ".../settings/job-workflow" with the record's JSON; gives back the settings it
    // was given (the reply is not read). Prefix "Failed to update job workflow settings: ".
    QCoro::Task<JobWorkflowSettings> updateJobWorkflowSettings(QString companyId, JobWorkflowSettings settings) const;
    // GET ".../settings/crm-workflow": "data" read as the record; a 404 gives
    // CrmWorkflowSettings::defaults(). Prefix "Failed to load CRM workflow settings: ".
    QCoro::Task<CrmWorkflowSettings> getCrmWorkflowSettings(QString companyId) const;
    // PUT ".../settings/crm-workflow" with the record's JSON. Prefix "Failed to update CRM
    // workflow settings: ".
    QCoro::Task<> updateCrmWorkflowSettings(QString companyId, CrmWorkflowSettings settings) const;

    // The job workflow "data" as the reader takes it: the map-valued keys that arrive as
    // JSON lists (the backend's empty PHP arrays) become empty objects.
    static Json repairJobWorkflowData(Json data);

    // "/companies/" + id + "/settings/" + section.
    static QString sectionPath(const QString& companyId, const QString& section);

private:
    std::shared_ptr<HttpClient> client_;
};

// Built on the shared HTTP client; dropped when nothing watches it.
inline const Provider<std::shared_ptr<SettingsRepository>> settingsRepositoryProvider{
    "settingsRepositoryProvider",
    [](Ref ref) { return std::make_shared<SettingsRepository>(ref.watch(httpClientProvider)); },
    {.autoDispose = true}};

}  // namespace calvora
