#include "presentation/features/team/providers/company_membership_providers.h"

#include "session/auth/auth_provider.h"

namespace calvora {

QCoro::Task<> switchCurrentCompany(ProviderContainer& container, QString companyId) {
    const std::shared_ptr<TeamRepository> team = container.read(teamRepositoryProvider);
    QCoro::Task<> switching = team->setCurrentCompany(companyId);
    co_await switching;
    container.invalidate(authProvider);
}

}  // namespace calvora
