#include "core/services/services_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcServices, "calvora.services")
Q_LOGGING_CATEGORY(lcDeepLink, "DeepLink")

void logServicesDebug(const QString& message) {
    qCDebug(lcServices).noquote() << message;
}

void logServicesWarning(const QString& message) {
    qCWarning(lcServices).noquote() << message;
}

void logDeepLink(const QString& message) {
    qCDebug(lcDeepLink).noquote() << message;
}

}  // namespace calvora
