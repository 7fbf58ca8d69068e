#include "presentation/features/auth/widgets/auth_routing.h"

#include "presentation/common/overlay/overlay_route.h"

namespace calvora {

std::optional<QString> routeAfterSignIn(SocialAuthStep step, bool embedded, const AuthState& session) {
    switch (step) {
        case SocialAuthStep::needsUserType:
            return QStringLiteral("/user-type");
        case SocialAuthStep::needsName:
            return QStringLiteral("/complete-name");
        case SocialAuthStep::needsSettingsConfirmation:
            return QStringLiteral("/initial-preferences");
        case SocialAuthStep::authenticated:
            if (embedded) {
                return std::nullopt;
            }
            return postSignInRoute(session);
        case SocialAuthStep::error:
            break;
    }
    return std::nullopt;
}

std::optional<QString> routeAfterRegistration(UserType type, bool embedded, const AuthState& session) {
    if (type == UserType::fabricator) {
        return QStringLiteral("/company/setup");
    }
    if (embedded) {
        return std::nullopt;
    }
    return postSignInRoute(session);
}

void closeEnclosingSheet(QWidget* view) {
    if (OverlayRoute* route = OverlayRoute::enclosing(view)) {
        route->close();
    }
}

}  // namespace calvora
