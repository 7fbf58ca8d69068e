#include "core/shortcuts/global_shortcuts.h"

#include <QWidget>

#include <utility>

#include "core/router/router.h"
#include "core/shortcuts/shortcut_scope.h"

namespace calvora {

ShortcutScope* installGlobalShortcuts(QWidget* root, const KeyboardShortcutsService& service,
                                      GlobalShortcutActions actions) {
    auto* scope = new ShortcutScope(root, service.globalShortcuts());
    const QPointer<Router> router = actions.mainRouter;

    scope->bind(ShortcutIntent::GlobalSearchIntent, [router] {
        if (!router || router->uri().path == QLatin1String(kGlobalSearchResultsPath)) {
            return;
        }
        router->push(QLatin1String(kGlobalSearchResultsPath) + QStringLiteral("?q="));
    });
    auto goTo = [router](const char* location) {
        return [router, location] {
            if (router) {
                router->go(QLatin1String(location));
            }
        };
    };
    scope->bind(ShortcutIntent::NavigateHomeIntent, goTo("/"));
    scope->bind(ShortcutIntent::NavigateDashboardIntent, goTo("/dashboard"));
    scope->bind(ShortcutIntent::NavigateMessagesIntent, goTo("/messages"));
    scope->bind(ShortcutIntent::NavigateSettingsIntent, goTo("/settings"));
    scope->bind(ShortcutIntent::ShowShortcutsHelpIntent, [show = std::move(actions.showShortcutsHelp)] {
        if (show) {
            show();
        }
    });
    return scope;
}

}  // namespace calvora
