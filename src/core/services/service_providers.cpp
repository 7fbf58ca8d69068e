#include "core/services/service_providers.h"

#include <stdexcept>
#include <utility>

namespace calvora {

namespace {

QCoro::Task<> initializePushWithPrompt(std::shared_ptr<NotificationService> notifications) {
    QCoro::Task<> initializing = notifications->initialize(true);
    co_await initializing;
}

}  // namespace

std::shared_ptr<PermissionNotifier> makePermissionNotifier(Ref ref) {
    std::shared_ptr<PreferenceStore> preferences = ref.watch(preferenceStoreProvider);
    PermissionNotifier::Dependencies dependencies;
    dependencies.preferences = preferences.get();
    dependencies.timers = &ref.container().timers();
    // The service in force when the user answers, not the one of this holder's start: the
    // backend client may have changed in between. The container is reached through a slot
    // that this build's end clears (a captured Ref would keep the holder alive in a cycle);
    // a holder already dropped refuses.
    auto container = std::make_shared<ProviderContainer*>(&ref.container());
    ref.onDispose([container] { *container = nullptr; });
    dependencies.requestNotifications = [container]() -> QCoro::Task<> {
        if (!*container) {
            throw std::runtime_error("The permission holder was dropped");
        }
        return initializePushWithPrompt((*container)->read(notificationServiceProvider));
    };
    // The holder keeps the store it reads its flags from.
    std::shared_ptr<PermissionNotifier> notifier(new PermissionNotifier(std::move(dependencies)),
                                                 [preferences](PermissionNotifier* holder) { delete holder; });
    notifier->build();
    return notifier;
}

}  // namespace calvora
