#pragma once

namespace calvora {

struct BackendClientHooks;

// Connects the shell's holders to the backend client's `hooks`: the app-state tracker
// answers the "X-App-State" header and 503 replies start maintenance mode. Start-up calls
// it once per container.
void connectShellToBackendClient(BackendClientHooks& hooks);

}  // namespace calvora
