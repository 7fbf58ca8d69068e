#pragma once

// The workspace tabs' values: what a tab is opened from (WorkspaceTabSpec), one open tab
// with its own router (WorkspaceTab), the open tabs (WorkspaceTabsState) and the stored
// form of the list (StoredWorkspaceTab, kept with the user-preferences data source).
//
// Icons are named as in the program's icon set (presentation/common/icons: the Material
// glyph name in camelCase, "viewKanban", "requestQuote"); appIconFromName() turns a name
// into an icon where the set has it.

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include "data/datasources/user_preferences/workspace_tab_preference.h"

namespace calvora {

class Router;

// What a tab is opened from.
struct WorkspaceTabSpec {
    QString route;                       // where the tab starts: a route path, no query
    QString label;                       // the label to show (the custom one, else a default text)
    QString icon;                        // icon name
    std::optional<QString> customLabel;  // the caller's label, trimmed; none when `label` is a default

    bool operator==(const WorkspaceTabSpec&) const = default;
};

// Owns one tab's router for the tab's lifetime; every copy of the tab shares it (a rename
// keeps the pages open in the tab). The router is deleted with the last copy. A router may
// also end earlier with the routing it was made by (it is then that object's child);
// router() is then null.
class WorkspaceTabRouter {
public:
    explicit WorkspaceTabRouter(Router* router);
    ~WorkspaceTabRouter();
    WorkspaceTabRouter(const WorkspaceTabRouter&) = delete;
    WorkspaceTabRouter& operator=(const WorkspaceTabRouter&) = delete;

    Router* router() const;

private:
    QPointer<Router> router_;
};

// One open tab; immutable, replaced whole on change.
struct WorkspaceTab {
    QString route;                 // where the tab was opened (its start route; never changes)
    QString icon;                  // given when the tab was opened or restored
    std::optional<QString> label;  // a label the opener or the user gave; none shows the live label
    std::shared_ptr<WorkspaceTabRouter> owner;

    // The tab's own router: the whole route table behind the same gates as the main
    // router, started at `route`. Null only when the routing that made it has ended.
    Router* router() const { return owner ? owner->router() : nullptr; }

    // The path the tab's router shows now (no query, no fragment); `route` while the
    // router has nothing to show or is gone.
    QString currentRoute() const;

    // The same tab (route, icon and router) with another label.
    WorkspaceTab withLabel(std::optional<QString> newLabel) const;

    bool operator==(const WorkspaceTab& other) const {
        return route == other.route && icon == other.icon && label == other.label && owner == other.owner;
    }
};

// The open tabs. Position 0 is the main page (the shell's ordinary content); position
// k >= 1 is tabs[k - 1].
struct WorkspaceTabsState {
    QList<WorkspaceTab> tabs;
    int activeIndex = 0;
    bool maximized = false;

    // The page frame leaves its side bar out: a maximised tab is shown.
    bool hidesSidebar() const { return maximized && activeIndex != 0; }
    // The tab shown, or null for the main page.
    const WorkspaceTab* activeTab() const {
        return activeIndex >= 1 && activeIndex <= tabs.size() ? &tabs[activeIndex - 1] : nullptr;
    }

    bool operator==(const WorkspaceTabsState&) const = default;
};

// What is stored for the tabs: each tab's currentRoute and label, in strip order. The
// active position and the maximised flag are not stored.
QList<StoredWorkspaceTab> storedFormOf(const WorkspaceTabsState& state);

}  // namespace calvora
