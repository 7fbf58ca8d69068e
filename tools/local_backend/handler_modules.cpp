#include "local_backend/handler_modules.h"

#include "local_backend/handler_registry.h"

namespace calvora::local_backend {

const std::vector<HandlerModule>& handlerModules() {
    static const std::vector<HandlerModule> modules = {
        {QStringLiteral("auth"), registerAuthHandlers},
        {QStringLiteral("companies"), registerCompanyHandlers},
        {QStringLiteral("usage-sessions"), registerUsageSessionHandlers},
        {QStringLiteral("pollers"), registerPollerHandlers},
        {QStringLiteral("uploads"), registerUploadHandlers},
        {QStringLiteral("collections"), registerCollectionHandlers},
    };
    return modules;
}

void registerAllHandlers(HandlerRegistry& registry) {
    for (const HandlerModule& module : handlerModules()) module.registerHandlers(registry);
}

}  // namespace calvora::local_backend
