#include "presentation/common/shell/shell_navigation.h"

#include <QWidget>

#include <utility>

#include "core/router/route_uri.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "presentation/common/shell/workspace_routing.h"
#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"

namespace calvora {

bool workspaceTabsFit(double windowWidth) {
    return windowWidth >= kWorkspaceTabsMinWidth;
}

bool workspaceTabsFit(const QWidget* view) {
    return view && workspaceTabsFit(double(view->window()->width()));
}

bool openRecordInTab(ProviderContainer& container, bool tabsFit, const QString& route,
                     const std::optional<QString>& label, const AppLocalizations& texts) {
    if (!tabsFit) {
        return false;
    }
    const std::optional<WorkspaceTabSpec> spec = detailTabSpec(route, label, texts);
    if (!spec) {
        return false;
    }
    return container.notifier(workspaceTabsProvider).open(*spec);
}

bool openRecordInTab(const QWidget* view, const QString& route, const std::optional<QString>& label,
                     const AppLocalizations& texts) {
    ProviderContainer* container = containerOf(view);
    return container && openRecordInTab(*container, workspaceTabsFit(view), route, label, texts);
}

Router* shellTargetRouter(ProviderContainer& container, bool tabsFit, const QWidget* view) {
    if (tabsFit) {
        const WorkspaceTabsState& tabs = container.read(workspaceTabsProvider);
        if (const WorkspaceTab* tab = tabs.activeTab()) {
            if (Router* router = tab->router()) {
                return router;
            }
        }
    }
    if (Router* nearest = RouterView::routerOf(view)) {
        return nearest;
    }
    return container.read(workspaceRoutingProvider).mainRouter.data();
}

Router* shellTargetRouter(const QWidget* view) {
    ProviderContainer* container = containerOf(view);
    if (!container) {
        return RouterView::routerOf(view);
    }
    return shellTargetRouter(*container, workspaceTabsFit(view), view);
}

namespace {

bool navigateOn(Router* router, const QString& location, bool push) {
    if (!router) {
        return false;
    }
    if (!push) {
        router->go(location);
        return true;
    }
    // An empty stack leaves the current path unknown: push then.
    const bool samePage = !router->pages().empty() && router->uri().path == RouteUri::parse(location).path;
    if (samePage) {
        router->replace(location);
    } else {
        router->push(location);
    }
    return true;
}

}  // namespace

bool navigateFromShell(ProviderContainer& container, bool tabsFit, const QWidget* view, const QString& location,
                       bool push) {
    return navigateOn(shellTargetRouter(container, tabsFit, view), location, push);
}

bool navigateFromShell(const QWidget* view, const QString& location, bool push) {
    return navigateOn(shellTargetRouter(view), location, push);
}

void popOrGo(Router& router, const QString& location, std::any result) {
    if (router.canPop()) {
        router.pop(std::move(result));
    } else {
        router.go(location);
    }
}

}  // namespace calvora
