#include "presentation/features/settings/providers/workflow_settings_providers.h"

#include "data/repositories/settings/settings_repository.h"
#include "session/auth/auth_provider.h"

#include <exception>
#include <memory>

namespace calvora {

std::optional<QString> signedInCompanyId(const AuthState& state) {
    if (!state.isAuthenticated()) {
        return std::nullopt;
    }
    const AuthCompany* company = state.company();
    if (!company) {
        return std::nullopt;
    }
    return company->id;
}

QCoro::Task<JobWorkflowSettings> JobWorkflowSettingsNotifier::build() {
    const std::optional<QString> companyId = ref().watch(authProvider.select(signedInCompanyId));
    if (!companyId) {
        co_return JobWorkflowSettings::defaults();
    }
    const std::shared_ptr<SettingsRepository> repository = ref().read(settingsRepositoryProvider);
    QCoro::Task<JobWorkflowSettings> loading = repository->getJobWorkflowSettings(*companyId);
    JobWorkflowSettings loaded = co_await loading;
    co_return loaded;
}

QCoro::Task<> JobWorkflowSettingsNotifier::save(JobWorkflowSettings settings) {
    const std::optional<QString> companyId = signedInCompanyId(ref().read(authProvider));
    if (!companyId) {
        co_return;
    }
    const std::shared_ptr<SettingsRepository> repository = ref().read(settingsRepositoryProvider);
    setState(AsyncValue<JobWorkflowSettings>::loading());
    const QString company = *companyId;
    QCoro::Task<AsyncValue<JobWorkflowSettings>> storing = AsyncValue<JobWorkflowSettings>::guard(
        [repository, company, settings] { return repository->updateJobWorkflowSettings(company, settings); });
    AsyncValue<JobWorkflowSettings> outcome = co_await storing;
    if (mounted()) {
        setState(std::move(outcome));
    }
}

QCoro::Task<CrmWorkflowSettings> CrmWorkflowSettingsNotifier::build() {
    const std::optional<QString> companyId = ref().watch(authProvider.select(signedInCompanyId));
    if (!companyId) {
        co_return CrmWorkflowSettings::defaults();
    }
    const std::shared_ptr<SettingsRepository> repository = ref().read(settingsRepositoryProvider);
    QCoro::Task<CrmWorkflowSettings> loading = repository->getCrmWorkflowSettings(*companyId);
    CrmWorkflowSettings loaded = co_await loading;
    co_return loaded;
}

QCoro::Task<> CrmWorkflowSettingsNotifier::save(CrmWorkflowSettings settings) {
    const std::optional<QString> companyId = signedInCompanyId(ref().read(authProvider));
    if (!companyId) {
        co_return;
    }
    const std::shared_ptr<SettingsRepository> repository = ref().read(settingsRepositoryProvider);
    const AsyncValue<CrmWorkflowSettings> previous = state();
    setState(AsyncValue<CrmWorkflowSettings>::loading());
    std::exception_ptr failure;
    try {
        QCoro::Task<> storing = repository->updateCrmWorkflowSettings(*companyId, settings);
        co_await storing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (mounted()) {
            setState(previous);
        }
        std::rethrow_exception(failure);
    }
    if (mounted()) {
        setState(AsyncValue<CrmWorkflowSettings>::data(std::move(settings)));
    }
}

}  // namespace calvora
