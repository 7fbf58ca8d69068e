#pragma once

// The permission state holder (PermissionNotifier) as the permission screens reach it.
// Start-up makes the program's one holder and hands it in (usePermissionNotifier) before
// the screens are shown; tests override the provider. Null while none was handed in: the
// screens then only move on.
#include "core/services/permission_service.h"
#include "core/state/providers.h"

#include <QPointer>

namespace calvora {

class PermissionScreensContext {
public:
    PermissionScreensContext() = delete;
    static void usePermissionNotifier(PermissionNotifier* notifier);
    static PermissionNotifier* permissionNotifier();
};

inline const Provider<PermissionNotifier*> permissionNotifierProvider{
    "permissionNotifierProvider", [](Ref) { return PermissionScreensContext::permissionNotifier(); }};

}  // namespace calvora
