#include "presentation/common/scaffold/shell_view_hooks.h"

namespace calvora {

ShellViewHooks& shellViewHooks() {
    static ShellViewHooks hooks;
    return hooks;
}

}  // namespace calvora
