#include "presentation/common/shell/workspace_routing.h"

#include <utility>

#include "core/router/router.h"

namespace calvora {

void WorkspaceRoutingNotifier::attach(TabRouterFactory makeTabRouter, Router* mainRouter) {
    setState(WorkspaceRouting{std::move(makeTabRouter), mainRouter});
}

}  // namespace calvora
