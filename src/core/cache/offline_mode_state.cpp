#include "core/cache/offline_mode_state.h"

namespace calvora {

QString syncStatusName(SyncStatus status) {
    switch (status) {
        case SyncStatus::idle:
            return QStringLiteral("idle");
        case SyncStatus::syncing:
            return QStringLiteral("syncing");
        case SyncStatus::partial:
            return QStringLiteral("partial");
        case SyncStatus::error:
            return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

}  // namespace calvora
