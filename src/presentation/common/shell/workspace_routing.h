#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "core/state/notifier.h"
#include "core/state/providers.h"

namespace calvora {

class Router;

// Makes the router of a new workspace tab, started at a location.
using TabRouterFactory = std::function<std::unique_ptr<Router>(const QString& location)>;

// The program's routing as the workspace tabs need it: where tab routers come from and
// the main router (for shell navigation when no tab is shown).
struct WorkspaceRouting {
    TabRouterFactory makeTabRouter;
    QPointer<Router> mainRouter;

    bool operator==(const WorkspaceRouting& other) const {
        // Factories cannot be compared: a new one always counts as a change.
        return !makeTabRouter && !other.makeTabRouter && mainRouter == other.mainRouter;
    }
};

// Set once by the root view after it built the program's routing
// (attachWorkspaceRouting, app/routes/app_router.h). Until then no tab can be opened.
class WorkspaceRoutingNotifier : public Notifier<WorkspaceRouting> {
public:
    WorkspaceRouting build() override { return {}; }

    // Where tab routers come from, and the main router.
    void attach(TabRouterFactory makeTabRouter, Router* mainRouter);
    void detach() { setState({}); }
};

// Kept for the whole run.
inline const NotifierProvider<WorkspaceRoutingNotifier> workspaceRoutingProvider{"workspaceRoutingProvider"};

}  // namespace calvora
