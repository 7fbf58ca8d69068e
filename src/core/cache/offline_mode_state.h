#pragma once

#include "core/json/date_time.h"

#include <QString>

#include <optional>

namespace calvora {

// How the last offline sync pass ended (or that one is running).
enum class SyncStatus { idle, syncing, partial, error };

// "idle", "syncing", "partial", "error".
QString syncStatusName(SyncStatus status);

// What the offline banner shows. A value: copy it and assign the fields that change.
struct OfflineModeState {
    bool isOnline = true;
    int pendingOperations = 0;
    SyncStatus syncStatus = SyncStatus::idle;
    std::optional<DateTime> lastSyncTime{};

    friend bool operator==(const OfflineModeState&, const OfflineModeState&) = default;
};

}  // namespace calvora
