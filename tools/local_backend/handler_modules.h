#pragma once

// The features of the local backend, each registering its routes from its own file.
// A new feature adds its file, declares its register function here and adds one line to
// the table in handler_modules.cpp. Routes of later modules replace generic collection
// routes of the same method and shape.
#include <QString>

#include <vector>

namespace calvora::local_backend {

class HandlerRegistry;

void registerAuthHandlers(HandlerRegistry& registry);
void registerCompanyHandlers(HandlerRegistry& registry);
void registerUsageSessionHandlers(HandlerRegistry& registry);
void registerPollerHandlers(HandlerRegistry& registry);
void registerUploadHandlers(HandlerRegistry& registry);
void registerCollectionHandlers(HandlerRegistry& registry);
void registerAccountRecoveryHandlers(HandlerRegistry& registry);
void registerTeamHandlers(HandlerRegistry& registry);
void registerAccessRequestHandlers(HandlerRegistry& registry);
void registerCompanyResourceHandlers(HandlerRegistry& registry);
void registerOnboardingHandlers(HandlerRegistry& registry);
void registerUserPreferenceHandlers(HandlerRegistry& registry);
void registerWorkflowSettingsHandlers(HandlerRegistry& registry);

struct HandlerModule {
    QString name;
    void (*registerHandlers)(HandlerRegistry&);
};

const std::vector<HandlerModule>& handlerModules();
void registerAllHandlers(HandlerRegistry& registry);

}  // namespace calvora::local_backend
