#pragma once

#include <memory>

namespace calvora {

class AppStateTracker;
class MaintenanceModeManager;
struct BackendClientHooks;

// Connects the shell's holders to the backend client's `hooks`: the app-state tracker
// answers the "X-App-State" header and 503 replies start `maintenance`, the container's
// maintenance mode (null: nothing to start). Start-up calls it once per container.
void connectShellToBackendClient(BackendClientHooks& hooks, std::shared_ptr<const AppStateTracker> appState,
                                 std::shared_ptr<MaintenanceModeManager> maintenance);

}  // namespace calvora
