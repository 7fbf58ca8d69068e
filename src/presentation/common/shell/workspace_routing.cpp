#include "presentation/common/shell/workspace_routing.h"

#include <utility>

#include "app/routes/app_router.h"
#include "core/router/router.h"

namespace calvora {

void WorkspaceRoutingNotifier::attach(AppRouting& routing) {
    QPointer<AppRouting> owner(&routing);
    attach(
        [owner](const QString& location) -> std::unique_ptr<Router> {
            if (!owner) {
                return nullptr;
            }
            // A child of the routing, so that no tab router outlives the gates it asks.
            return owner->makeTabRouter(location, owner.data());
        },
        &routing.router());
}

void WorkspaceRoutingNotifier::attach(TabRouterFactory makeTabRouter, Router* mainRouter) {
    setState(WorkspaceRouting{std::move(makeTabRouter), mainRouter});
}

}  // namespace calvora
