#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include "core/shortcuts/keyboard_shortcuts_service.h"

class QWidget;

namespace calvora {

class Router;
class ShortcutScope;

struct GlobalShortcutActions {
    // The main router: the navigation shortcuts act on it (never on a workspace tab's).
    QPointer<Router> mainRouter;
    // Opens the shortcuts help dialog; none: Ctrl+/ is taken and does nothing.
    std::function<void()> showShortcutsHelp;
};

// The global search page the search shortcut opens.
inline constexpr auto kGlobalSearchResultsPath = "/global-search-results";

// Puts the global shortcuts over `root` (the root view) and binds their actions:
//   Ctrl+K     push "/global-search-results?q=" on the main router, unless its current
//              path already is the search page (no second copy);
//   Ctrl+1..4  go to "/", "/dashboard", "/messages", "/settings";
//   Ctrl+/     the help dialog;
//   Escape     CancelIntent with no action here: a screen or dialog may bind one, else
//              the key passes on (dialogs close on it as usual).
// Returns the scope (a child of `root`).
ShortcutScope* installGlobalShortcuts(QWidget* root, const KeyboardShortcutsService& service,
                                      GlobalShortcutActions actions);

}  // namespace calvora
