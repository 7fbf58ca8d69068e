#include "core/update/update_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcUpdate, "calvora.update")

void logUpdateInfo(const QString& message) {
    qCInfo(lcUpdate).noquote() << message;
}

void logUpdateWarning(const QString& message) {
    qCWarning(lcUpdate).noquote() << message;
}

}  // namespace calvora
