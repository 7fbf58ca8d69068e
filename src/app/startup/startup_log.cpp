#include "app/startup/startup_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcStartup, "calvora.startup")

QString startupWarningSign() {
    return QStringLiteral("\u26A0\uFE0F");
}

void logStartup(const QString& message) {
    qCDebug(lcStartup).noquote() << message;
}

void logStartupWarning(const QString& message) {
    const QString line = startupWarningSign() + u' ' + message;
    qCDebug(lcStartup).noquote() << line;
}

}  // namespace calvora
