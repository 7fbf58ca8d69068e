#pragma once

// The stored form of the workspace tab list: one entry per tab in strip order, with the
// route the tab shows and its label. The wire form is {"tabs": [{"route": text,
// "label": text or null}, ...]}.

#include <QList>
#include <QString>

#include <optional>

#include "core/json/json.h"

namespace calvora {

// One entry of the user's stored tab list: the tab's current route and its label.
struct StoredWorkspaceTab {
    std::optional<QString> label;
    QString route;

    bool operator==(const StoredWorkspaceTab&) const = default;
};

// The stored list's JSON form, {"tabs": [{"route": ..., "label": ... or null}, ...]}.
Json storedWorkspaceTabsToJson(const QList<StoredWorkspaceTab>& tabs);
// Reads the list under "tabs" of a payload object (absent or not a list: empty), keeping
// in order each entry that is an object with a text "route"; a "label" that is not a text
// reads as none. Never fails.
QList<StoredWorkspaceTab> storedWorkspaceTabsFromJson(const Json& payload);

}  // namespace calvora
