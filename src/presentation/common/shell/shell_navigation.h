#pragma once

// Navigation from the shell while workspace tabs may be shown: the side bar, the record
// menus and the floating overlays act on the tab being shown, else on the page they are in.
//
// Tabs are in use only while the window is at least 900 logical pixels wide; below that the
// tabs stay open but hidden, the main page is shown whatever tab is active, and these
// helpers behave as if there were no tabs. `view` is the calling widget: its window gives
// the width, and the container attached above it (attachContainer) the tab state.

#include <QString>

#include <any>
#include <optional>

class QWidget;

namespace calvora {

class AppLocalizations;
class ProviderContainer;
class Router;

inline constexpr double kWorkspaceTabsMinWidth = 900.0;

// Tabs are in use at this window width (>= 900).
bool workspaceTabsFit(double windowWidth);
// Tabs are in use for the window `view` is in.
bool workspaceTabsFit(const QWidget* view);

// Opens a record page (a project, client or quote, see detailTabSpec) in a tab, with the
// record's name as label. False, doing nothing, when tabs do not fit or the route is not
// such a record (the caller then navigates as usual); callers offer "Open in new tab" only
// when tabs fit.
bool openRecordInTab(const QWidget* view, const QString& route, const std::optional<QString>& label,
                     const AppLocalizations& texts);
bool openRecordInTab(ProviderContainer& container, bool tabsFit, const QString& route,
                     const std::optional<QString>& label, const AppLocalizations& texts);

// The router shell-level navigation must use: the shown tab's router when tabs fit and a
// tab is shown; else the nearest router around `view`; else the main router. Null only
// before the routing is attached.
Router* shellTargetRouter(const QWidget* view);
Router* shellTargetRouter(ProviderContainer& container, bool tabsFit, const QWidget* view);

// Navigates the shell target router: replaces the whole location (go), or with `push`
// adds a page, except that a push of the page already on top (same path) replaces that
// page instead of stacking a copy. False when there is no router.
bool navigateFromShell(const QWidget* view, const QString& location, bool push = false);
bool navigateFromShell(ProviderContainer& container, bool tabsFit, const QWidget* view, const QString& location,
                       bool push = false);

// For back and close buttons of pages that may also be opened directly by link: pops the
// page (handing `result` to whoever pushed it) when there is one below it, otherwise goes
// to `location`.
void popOrGo(Router& router, const QString& location, std::any result = {});

}  // namespace calvora
