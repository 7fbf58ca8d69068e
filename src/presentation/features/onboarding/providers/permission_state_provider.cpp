#include "presentation/features/onboarding/providers/permission_state_provider.h"

namespace calvora {

namespace {

QPointer<PermissionNotifier>& permissionNotifierSlot() {
    static QPointer<PermissionNotifier> notifier;
    return notifier;
}

}  // namespace

void PermissionScreensContext::usePermissionNotifier(PermissionNotifier* notifier) {
    permissionNotifierSlot() = notifier;
}

PermissionNotifier* PermissionScreensContext::permissionNotifier() {
    return permissionNotifierSlot().data();
}

}  // namespace calvora
