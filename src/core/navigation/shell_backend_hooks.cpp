#include "core/navigation/shell_backend_hooks.h"

#include "core/navigation/app_state_tracker.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/network/backend_client_hooks.h"

namespace calvora {

void connectShellToBackendClient(BackendClientHooks& hooks, std::shared_ptr<const AppStateTracker> appState,
                                 std::shared_ptr<MaintenanceModeManager> maintenance) {
    hooks.appState = [appState] { return appState ? appState->headerValue() : QString(); };
    // Weak: the hooks and the mode belong to the same container and go with it.
    hooks.notifyMaintenance = [weak = std::weak_ptr<MaintenanceModeManager>(maintenance)] {
        if (const auto mode = weak.lock()) {
            mode->notifyMaintenance();
        }
    };
}

}  // namespace calvora
