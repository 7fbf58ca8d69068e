#include "presentation/common/shell/workspace_tab.h"

#include <utility>

#include "core/router/router.h"

namespace calvora {

WorkspaceTabRouter::WorkspaceTabRouter(Router* router) : router_(router) {
}

WorkspaceTabRouter::~WorkspaceTabRouter() {
    delete router_.data();
}

Router* WorkspaceTabRouter::router() const {
    return router_.data();
}

QString WorkspaceTab::currentRoute() const {
    const Router* tabRouter = router();
    if (!tabRouter || tabRouter->pages().empty()) {
        return route;
    }
    const QString path = tabRouter->uri().path;
    return path.isEmpty() ? route : path;
}

WorkspaceTab WorkspaceTab::withLabel(std::optional<QString> newLabel) const {
    WorkspaceTab copy = *this;
    copy.label = std::move(newLabel);
    return copy;
}

QList<StoredWorkspaceTab> storedFormOf(const WorkspaceTabsState& state) {
    QList<StoredWorkspaceTab> stored;
    stored.reserve(state.tabs.size());
    for (const WorkspaceTab& tab : state.tabs) {
        stored.append(StoredWorkspaceTab{tab.label, tab.currentRoute()});
    }
    return stored;
}

}  // namespace calvora
