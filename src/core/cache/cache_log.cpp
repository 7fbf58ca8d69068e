#include "core/cache/cache_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcCache, "calvora.cache")

void logCacheDebug(const QString& message) {
    qCDebug(lcCache).noquote() << message;
}

void logCacheWarning(const QString& message) {
    qCWarning(lcCache).noquote() << message;
}

}  // namespace calvora
