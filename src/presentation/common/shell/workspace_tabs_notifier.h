#pragma once

// Workspace tabs: on a window at least 900 logical pixels wide the shell keeps other pages
// open beside its main page, each tab with its own router (the whole route table, behind
// the same gates as the main router) and its own history.
//
// What the shell's views use:
//   - state: container.read(workspaceTabsProvider) (WorkspaceTabsState: tabs, activeIndex,
//     maximized, hidesSidebar(), activeTab()); operations on
//     container.notifier(workspaceTabsProvider): open, activate, minimizeActive,
//     toggleMaximized, rename, close (this file);
//   - routing: the root view attaches the program's routing once
//     (workspaceRoutingProvider, workspace_routing.h); a tab's page tree is a RouterView
//     over tab.router(), and the page frame inside it shows its bare content;
//   - the strip: workspaceTabCatalog for the new-tab menu (indexOfTabShowing marks the open
//     ones), mainPageChip and tabChip for the chips, tabRenameText and tabCloseName for the
//     rename field and the close question (workspace_tab_catalog.h), the texts "Main",
//     "Maximize" and the close question (workspace_tab_texts.h);
//   - the host: a WorkspaceTabsPersistence it owns, start()ed after its first frame, which
//     restores and saves the user's stored list (workspace_tabs_persistence.h);
//   - navigation from the side bar, record menus and floating overlays: workspaceTabsFit,
//     openRecordInTab, shellTargetRouter, navigateFromShell (shell_navigation.h).

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "core/state/element.h"
#include "core/state/notifier.h"
#include "core/state/providers.h"
#include "presentation/common/shell/workspace_tab.h"

namespace calvora {

// How a stored tab that is not a catalogue section becomes a tab (restoredTabSpec).
using RestoreTabSpec =
    std::function<std::optional<WorkspaceTabSpec>(const QString& route, const std::optional<QString>& label)>;

// The open workspace tabs. Positions count as activeIndex does (0 the main page, k the
// tab at index k - 1); tab indexes count from 0. Out-of-range arguments are ignored.
//
// Tabs belong to the signed-in user: the holder is reset with the other user-scoped state
// (userScope), which closes every tab and drops its router and pages.
class WorkspaceTabsNotifier : public Notifier<WorkspaceTabsState> {
public:
    WorkspaceTabsState build() override { return {}; }

    // Shows the tab whose current route or start route is spec.route; else appends a tab
    // (the tab description's route and icon, its custom label, a new router at the route) and shows
    // it. `maximized` stays. False, and nothing changes, when no router can be made (the
    // routing is not attached yet, workspaceRoutingProvider).
    bool open(const WorkspaceTabSpec& spec);

    // Restores a stored list, only while no tab is open: each entry becomes the catalogue
    // section with its route, else what `restore` makes of it, else it is dropped; kept
    // entries become tabs with their description's route and icon, the stored label as stored and
    // a new router. When at least one tab results the main page is shown, not maximised;
    // otherwise nothing changes. Duplicates are kept.
    void hydrate(const QList<StoredWorkspaceTab>& stored, const QList<WorkspaceTabSpec>& catalogue,
                 const RestoreTabSpec& restore);

    // Shows the main page (0) or a tab; 0 also clears `maximized`.
    void activate(int position);
    // Back to the main page.
    void minimizeActive() { activate(0); }
    // Flips `maximized` while a tab is shown; nothing on the main page.
    void toggleMaximized();
    // Sets a tab's label (trimmed); an empty text clears it. Keeps the tab's router.
    void rename(int index, const QString& label);
    // Closes a tab. Closing the shown tab shows the main page (never a neighbour); a shown
    // tab after it keeps being shown. `maximized` ends with the main page.
    void close(int index);

private:
    std::optional<WorkspaceTab> makeTab(const QString& route, const QString& icon, std::optional<QString> label);
};

// The index of the tab that shows `route` (its current route or its start route), or -1.
int indexOfTabShowing(const WorkspaceTabsState& state, const QString& route);

inline const NotifierProvider<WorkspaceTabsNotifier> workspaceTabsProvider{"workspaceTabsProvider",
                                                                           {.scope = &userScope}};

}  // namespace calvora
