#include "core/storage/storage_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcStorage, "calvora.storage")

void logStorageWarning(const QString& message) {
    qCWarning(lcStorage).noquote() << message;
}

}  // namespace calvora
