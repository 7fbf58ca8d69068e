#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace calvora {

// Rewrites a location in an older link form to the current route (the route names'
// legacy rewrite); the identity where none is given.
using LegacyUrlRewrite = std::function<QString(const QString& location)>;

class NotificationNavigationHandler {
public:
    NotificationNavigationHandler() = delete;

    // The in-app location for a notification's action URL: its path and query passed
    // through `rewrite`. None for a missing, empty or unreadable URL, an empty path, "/"
    // and anything under "/backoffice".
    static std::optional<QString> appPathFromActionRoute(const std::optional<QString>& actionRoute,
                                                         const LegacyUrlRewrite& rewrite = {});
};

}  // namespace calvora
