#include "app/routes/auth_notifier_listenable.h"

#include "core/state/provider_container.h"
#include "core/state/providers.h"

namespace calvora {

AuthNotifierListenable::AuthNotifierListenable(ProviderContainer* container, PermissionNotifier* permissions,
                                               QObject* parent)
    : QObject(parent) {
    if (container) {
        session_ = container->listen(authProvider, [this](const std::optional<AuthState>& previous,
                                                          const AuthState& next) { sessionChanged(previous, next); });
    }
    if (permissions) {
        lastPermissions_ = permissions->state();
        connect(permissions, &PermissionNotifier::stateChanged, this, [this](const PermissionState& next) {
            const std::optional<PermissionState> previous = lastPermissions_;
            lastPermissions_ = next;
            permissionsChanged(previous, next);
        });
    }
}

void AuthNotifierListenable::sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
    if (!previous || previous->status != next.status || previous->needsUserType != next.needsUserType ||
        previous->needsName != next.needsName ||
        previous->needsSettingsConfirmation != next.needsSettingsConfirmation) {
        scheduleNotify();
    }
}

void AuthNotifierListenable::permissionsChanged(const std::optional<PermissionState>& previous,
                                                const PermissionState& next) {
    if (!previous || previous->isLoading != next.isLoading ||
        previous->locationPermissionAsked != next.locationPermissionAsked ||
        previous->notificationPermissionAsked != next.notificationPermissionAsked) {
        scheduleNotify();
    }
}

void AuthNotifierListenable::scheduleNotify() {
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

}  // namespace calvora
