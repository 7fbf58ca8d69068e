#include "core/services/notification_navigation_handler.h"

#include <QUrl>

namespace calvora {

std::optional<QString> NotificationNavigationHandler::appPathFromActionRoute(const std::optional<QString>& actionRoute,
                                                                             const LegacyUrlRewrite& rewrite) {
    if (!actionRoute || actionRoute->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(actionRoute->trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty() || path == QLatin1String("/") || path.startsWith(QLatin1String("/backoffice"))) {
        return std::nullopt;
    }
    QString location = path;
    if (url.hasQuery()) {
        location += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    }
    return rewrite ? rewrite(location) : location;
}

}  // namespace calvora
