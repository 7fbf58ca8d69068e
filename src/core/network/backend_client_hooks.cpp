#include "core/network/backend_client_hooks.h"

namespace calvora {

BackendClientHooks& BackendClientHooks::instance() {
    static BackendClientHooks hooks;
    return hooks;
}

}  // namespace calvora
