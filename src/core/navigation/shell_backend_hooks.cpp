#include "core/navigation/shell_backend_hooks.h"

#include "core/navigation/app_state_tracker.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/network/backend_client_hooks.h"

namespace calvora {

void connectShellToBackendClient(BackendClientHooks& hooks, std::shared_ptr<const AppStateTracker> appState) {
    hooks.appState = [appState] { return appState ? appState->headerValue() : QString(); };
    hooks.notifyMaintenance = [] { MaintenanceModeManager::notifyMaintenance(); };
}

}  // namespace calvora
