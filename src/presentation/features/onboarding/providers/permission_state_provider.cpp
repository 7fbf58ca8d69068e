#include "presentation/features/onboarding/providers/permission_state_provider.h"

#include "core/services/service_providers.h"

namespace calvora {

PermissionNotifier* permissionNotifierFor(Ref ref) {
    return ref.watch(permissionProvider).get();
}

}  // namespace calvora
