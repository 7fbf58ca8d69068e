#include "presentation/common/shell/workspace_tab.h"

#include <utility>

#include "core/router/router.h"

namespace calvora {

WorkspaceTabRouter::WorkspaceTabRouter(Router* router) : router_(router) {}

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

Json storedWorkspaceTabsToJson(const QList<StoredWorkspaceTab>& tabs) {
    Json list = Json::array();
    for (const StoredWorkspaceTab& tab : tabs) {
        Json entry = Json::object();
        entry["route"] = tab.route.toStdString();
        entry["label"] = tab.label ? Json(tab.label->toStdString()) : Json(nullptr);
        list.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["tabs"] = std::move(list);
    return body;
}

QList<StoredWorkspaceTab> storedWorkspaceTabsFromJson(const Json& payload) {
    QList<StoredWorkspaceTab> stored;
    if (!payload.is_object()) {
        return stored;
    }
    const auto tabs = payload.find("tabs");
    if (tabs == payload.end() || !tabs->is_array()) {
        return stored;
    }
    for (const Json& entry : *tabs) {
        if (!entry.is_object()) {
            continue;
        }
        const auto route = entry.find("route");
        if (route == entry.end() || !route->is_string()) {
            continue;
        }
        StoredWorkspaceTab tab;
        tab.route = QString::fromStdString(route->get<std::string>());
        const auto label = entry.find("label");
        if (label != entry.end() && label->is_string()) {
            tab.label = QString::fromStdString(label->get<std::string>());
        }
        stored.append(std::move(tab));
    }
    return stored;
}

}  // namespace calvora
