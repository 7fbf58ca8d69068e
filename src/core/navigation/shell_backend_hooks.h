#pragma once

namespace calvora {

// Connects the shell's holders to the backend client: the app-state tracker answers the
// "X-App-State" header and 503 replies start maintenance mode. Start-up calls it once.
void connectShellToBackendClient();

}  // namespace calvora
