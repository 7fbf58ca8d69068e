#include "data/datasources/user_preferences/workspace_tab_preference.h"

#include <utility>

namespace calvora {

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
