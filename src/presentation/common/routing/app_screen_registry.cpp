#include "presentation/common/routing/app_screen_registry.h"

#include <QDebug>

#include "presentation/common/routing/app_routes.h"

namespace calvora {

bool AppScreenRegistry::add(const QString& fullPath, ScreenRegistration registration) {
    const AppRouteInfo* route = appRouteInfo(fullPath);
    if (!route || route->pageKind == AppPageKind::redirectOnly) {
        qWarning() << "screen registry: no route with a page for" << fullPath;
        return false;
    }
    if (fullPath == QLatin1String("/auth/callback") || fullPath == QLatin1String("/auth/social-callback")) {
        qWarning() << "screen registry: the callback screen is set with setOAuthCallbackScreen, not for" << fullPath;
        return false;
    }
    if (!registration.build) {
        qWarning() << "screen registry: no builder given for" << fullPath;
        return false;
    }
    screens_.insert(fullPath, std::move(registration));
    return true;
}

void AppScreenRegistry::remove(const QString& fullPath) {
    screens_.remove(fullPath);
}

const ScreenRegistration* AppScreenRegistry::find(const QString& fullPath) const {
    const auto it = screens_.constFind(fullPath);
    return it == screens_.cend() ? nullptr : &*it;
}

}  // namespace calvora
