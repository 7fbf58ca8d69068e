#include "local_backend/handler_modules.h"

#include "local_backend/handler_registry.h"

namespace calvora::local_backend {

const std::vector<HandlerModule>& handlerModules() {
    // The generic collections come first: a hand-written route registered later replaces a
    // generic one of the same method and shape.
    static const std::vector<HandlerModule> modules = {
        {QStringLiteral("collections"), registerCollectionHandlers},
        {QStringLiteral("auth"), registerAuthHandlers},
        {QStringLiteral("companies"), registerCompanyHandlers},
        {QStringLiteral("usage-sessions"), registerUsageSessionHandlers},
        {QStringLiteral("pollers"), registerPollerHandlers},
        {QStringLiteral("uploads"), registerUploadHandlers},
        {QStringLiteral("account-recovery"), registerAccountRecoveryHandlers},
        {QStringLiteral("team"), registerTeamHandlers},
        {QStringLiteral("access-requests"), registerAccessRequestHandlers},
        {QStringLiteral("company-resources"), registerCompanyResourceHandlers},
        {QStringLiteral("onboarding"), registerOnboardingHandlers},
        {QStringLiteral("user-preferences"), registerUserPreferenceHandlers},
        {QStringLiteral("workflow-settings"), registerWorkflowSettingsHandlers},
    };
    return modules;
}

void registerAllHandlers(HandlerRegistry& registry) {
    for (const HandlerModule& module : handlerModules())
        module.registerHandlers(registry);
}

}  // namespace calvora::local_backend
