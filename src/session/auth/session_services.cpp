#include "session/auth/session_services.h"

#include "core/services/notification_service.h"
#include "core/services/service_providers.h"
#include "core/theme/app_theme_notifier.h"

#include <utility>

namespace calvora {

namespace {

QCoro::Task<> initializePushWith(std::shared_ptr<NotificationService> notifications) {
    QCoro::Task<> initializing = notifications->initialize();
    co_await initializing;
}

QCoro::Task<> removePushTokenWith(std::shared_ptr<NotificationService> notifications) {
    QCoro::Task<> removing = notifications->removeTokenFromServer();
    co_await removing;
}

QCoro::Task<> applyThemeModeOn(ProviderContainer* container, AppThemeMode mode) {
    AppThemeNotifier& theme = container->notifier(appThemeProvider);
    if (theme.state().mode == mode) {
        co_return;
    }
    QCoro::Task<> setting = theme.setThemeMode(mode);
    co_await setting;
}

}  // namespace

std::shared_ptr<const SessionServices> makeSessionServices(Ref ref) {
    auto services = std::make_shared<SessionServices>();
    const std::shared_ptr<NotificationService> notifications = ref.watch(notificationServiceProvider);
    services->initializePush = [notifications] { return initializePushWith(notifications); };
    services->removePushToken = [notifications] { return removePushTokenWith(notifications); };
    const std::shared_ptr<BadgeService> badge = ref.watch(badgeServiceProvider);
    services->removeBadge = [badge] { badge->removeBadge(); };
    ProviderContainer* container = &ref.container();
    services->applyThemeMode = [container](AppThemeMode mode) { return applyThemeModeOn(container, mode); };
    services->resetUserProviders = [container] { container->resetScope(userScope); };
    return services;
}

}  // namespace calvora
