#include "presentation/common/shell/workspace_tabs_notifier.h"

#include <QHash>
#include <QLoggingCategory>

#include <memory>
#include <utility>

#include "core/router/router.h"
#include "presentation/common/shell/workspace_routing.h"

namespace calvora {

namespace {
Q_LOGGING_CATEGORY(lcWorkspaceTabs, "calvora.workspace.tabs")
}  // namespace

int indexOfTabShowing(const WorkspaceTabsState& state, const QString& route) {
    for (int i = 0; i < state.tabs.size(); ++i) {
        const WorkspaceTab& tab = state.tabs[i];
        if (tab.currentRoute() == route || tab.route == route) {
            return i;
        }
    }
    return -1;
}

std::optional<WorkspaceTab> WorkspaceTabsNotifier::makeTab(const QString& route, const QString& icon,
                                                           std::optional<QString> label) {
    const WorkspaceRouting routing = ref().read(workspaceRoutingProvider);
    if (!routing.makeTabRouter) {
        qCWarning(lcWorkspaceTabs) << "[WorkspaceTabs] no routing attached; tab not opened:" << route;
        return std::nullopt;
    }
    std::unique_ptr<Router> router = routing.makeTabRouter(route);
    if (!router) {
        qCWarning(lcWorkspaceTabs) << "[WorkspaceTabs] the routing made no router; tab not opened:" << route;
        return std::nullopt;
    }
    return WorkspaceTab{route, icon, std::move(label), std::make_shared<WorkspaceTabRouter>(router.release())};
}

bool WorkspaceTabsNotifier::open(const WorkspaceTabSpec& spec) {
    WorkspaceTabsState next = state();
    const int existing = indexOfTabShowing(next, spec.route);
    if (existing >= 0) {
        next.activeIndex = existing + 1;
        setState(std::move(next));
        return true;
    }
    std::optional<WorkspaceTab> tab = makeTab(spec.route, spec.icon, spec.customLabel);
    if (!tab) {
        return false;
    }
    next.tabs.append(std::move(*tab));
    next.activeIndex = int(next.tabs.size());
    setState(std::move(next));
    return true;
}

void WorkspaceTabsNotifier::hydrate(const QList<StoredWorkspaceTab>& stored, const QList<WorkspaceTabSpec>& catalogue,
                                    const RestoreTabSpec& restore) {
    if (!state().tabs.isEmpty()) {
        return;
    }
    QHash<QString, const WorkspaceTabSpec*> byRoute;
    for (const WorkspaceTabSpec& entry : catalogue) {
        if (!byRoute.contains(entry.route)) {
            byRoute.insert(entry.route, &entry);
        }
    }
    QList<WorkspaceTab> tabs;
    for (const StoredWorkspaceTab& entry : stored) {
        std::optional<WorkspaceTabSpec> spec;
        if (const WorkspaceTabSpec* section = byRoute.value(entry.route)) {
            spec = *section;
        } else if (restore) {
            spec = restore(entry.route, entry.label);
        }
        if (!spec) {
            continue;
        }
        std::optional<WorkspaceTab> tab = makeTab(spec->route, spec->icon, entry.label);
        if (tab) {
            tabs.append(std::move(*tab));
        }
    }
    if (tabs.isEmpty()) {
        return;
    }
    setState(WorkspaceTabsState{std::move(tabs), 0, false});
}

void WorkspaceTabsNotifier::activate(int position) {
    const WorkspaceTabsState& current = state();
    if (position < 0 || position > current.tabs.size()) {
        return;
    }
    WorkspaceTabsState next = current;
    next.activeIndex = position;
    if (position == 0) {
        next.maximized = false;
    }
    setState(std::move(next));
}

void WorkspaceTabsNotifier::toggleMaximized() {
    if (state().activeIndex == 0) {
        return;
    }
    WorkspaceTabsState next = state();
    next.maximized = !next.maximized;
    setState(std::move(next));
}

void WorkspaceTabsNotifier::rename(int index, const QString& label) {
    const WorkspaceTabsState& current = state();
    if (index < 0 || index >= current.tabs.size()) {
        return;
    }
    const QString trimmed = label.trimmed();
    WorkspaceTabsState next = current;
    next.tabs[index] =
        current.tabs[index].withLabel(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
    setState(std::move(next));
}

void WorkspaceTabsNotifier::close(int index) {
    const WorkspaceTabsState& current = state();
    if (index < 0 || index >= current.tabs.size()) {
        return;
    }
    WorkspaceTabsState next = current;
    next.tabs.removeAt(index);
    const int closedPosition = index + 1;
    if (current.activeIndex == closedPosition) {
        next.activeIndex = 0;
    } else if (current.activeIndex > closedPosition) {
        next.activeIndex = current.activeIndex - 1;
    }
    if (next.activeIndex == 0) {
        next.maximized = false;
    }
    setState(std::move(next));
}

}  // namespace calvora
