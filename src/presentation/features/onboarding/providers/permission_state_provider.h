#pragma once

// The permission state holder (PermissionNotifier) as the permission screens reach it: the
// program's one holder of permissionProvider, which the root view keeps alive while it
// runs. Tests override this provider with a holder of their own.
#include "core/services/permission_service.h"
#include "core/state/providers.h"

namespace calvora {

// The holder of permissionProvider; watching this keeps that one alive.
PermissionNotifier* permissionNotifierFor(Ref ref);

inline const Provider<PermissionNotifier*> permissionNotifierProvider{
    "permissionNotifierProvider", [](Ref ref) { return permissionNotifierFor(ref); }, {.autoDispose = true}};

}  // namespace calvora
