#pragma once

// The company's job workflow and CRM workflow settings as asynchronous values. Both follow
// the signed-in company: without one they hold the record's defaults and send nothing;
// when the company changes (or nobody is signed in any more) they load again. Both are
// dropped once no view watches them.
//
//   const JobWorkflowSettings settings = co_await container.future(jobWorkflowSettingsProvider);
//   co_await container.notifier(jobWorkflowSettingsProvider).save(changed);   // never throws
//   co_await container.notifier(crmWorkflowSettingsProvider).save(changed);   // throws on failure
#include "core/state/providers.h"
#include "data/models/crm/workflow_settings.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace calvora {

struct AuthState;

// The id of the signed-in user's company; none while nobody is signed in or the user has
// no company.
std::optional<QString> signedInCompanyId(const AuthState& state);

class JobWorkflowSettingsNotifier : public AsyncNotifier<JobWorkflowSettings> {
public:
    // The defaults without a company, else the company's stored settings; a failed load is
    // the error state.
    QCoro::Task<JobWorkflowSettings> build() override;

    // Without a company nothing happens. Otherwise loading (the earlier value still shown),
    // then the saved settings, or the error when storing failed. Never throws: callers learn
    // of a failure from the state.
    QCoro::Task<> save(JobWorkflowSettings settings);
};

class CrmWorkflowSettingsNotifier : public AsyncNotifier<CrmWorkflowSettings> {
public:
    // The defaults without a company, else the company's stored settings (the built-in
    // transitions when it stored none).
    QCoro::Task<CrmWorkflowSettings> build() override;

    // Without a company nothing happens. Otherwise loading, then the given settings once
    // stored; when storing fails the earlier state comes back and the failure is thrown.
    QCoro::Task<> save(CrmWorkflowSettings settings);
};

inline const AsyncNotifierProvider<JobWorkflowSettingsNotifier> jobWorkflowSettingsProvider{
    "jobWorkflowSettingsProvider", {.autoDispose = true}};

inline const AsyncNotifierProvider<CrmWorkflowSettingsNotifier> crmWorkflowSettingsProvider{
    "crmWorkflowSettingsProvider", {.autoDispose = true}};

}  // namespace calvora
