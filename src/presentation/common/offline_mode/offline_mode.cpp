#include "presentation/common/offline_mode/offline_mode.h"

#include <QDebug>
#include <QTimer>

#include "core/async/detach.h"
#include "core/cache/local_cache_service.h"
#include "core/navigation/app_state_tracker.h"
#include "core/navigation/connectivity.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"

namespace calvora {

std::shared_ptr<OfflineSyncService> makeOfflineSyncService(Ref& ref) {
    const std::shared_ptr<PreferenceStore> store = ref.watch(preferenceStoreProvider);
    if (!store) {
        return nullptr;
    }
    OfflineSyncService::Options options;
    options.preferences = store;
    options.connectivity = ref.read(connectivityMonitorProvider);
    options.isInForeground = [appState = ref.read(appStateTrackerProvider)] { return appState->isForeground(); };
    auto service = std::make_shared<OfflineSyncService>(std::move(options));
    service->initialize();
    std::weak_ptr<OfflineSyncService> weak = service;
    ref.listen(connectivityProvider,
               [weak](const std::optional<ConnectivityState>& previous, const ConnectivityState& next) {
                   // Only a change from offline to online forces a run.
                   if (previous && !previous->isOnline && next.isOnline) {
                       if (auto live = weak.lock()) {
                           detach(live->manualSync(), "offline sync on reconnection");
                       }
                   }
               });
    ref.onDispose([weak] {
        if (auto live = weak.lock()) {
            live->dispose();
        }
    });
    return service;
}

OfflineModeState OfflineModeNotifier::build() {
    // The listeners go in after this holder's first state is in place.
    // Retired notifiers live as long as their container, so `this` is valid while it is.
    std::weak_ptr<const void> alive = ref().container().lifetime();
    QTimer::singleShot(0, [this, alive] {
        if (!alive.expired() && mounted()) {
            initialize();
        }
    });
    return OfflineModeState{};
}

void OfflineModeNotifier::initialize() {
    ref().listen(connectivityProvider, [this](const std::optional<ConnectivityState>&, const ConnectivityState& next) {
        if (mounted()) {
            update([&](OfflineModeState s) {
                s.isOnline = next.isOnline;
                return s;
            });
        }
    });
    ref().listen(syncStatusProvider,
                 [this](const std::optional<AsyncValue<SyncStatus>>&, const AsyncValue<SyncStatus>& next) {
                     if (mounted() && next.hasValue() && !next.isLoading() && !next.hasError()) {
                         update([&](OfflineModeState s) {
                             s.syncStatus = next.value();
                             return s;
                         });
                     }
                 });
    ref().listen(pendingOperationsCountProvider,
                 [this](const std::optional<AsyncValue<int>>&, const AsyncValue<int>& next) {
                     if (mounted() && next.hasValue() && !next.isLoading() && !next.hasError()) {
                         update([&](OfflineModeState s) {
                             s.pendingOperations = next.value();
                             return s;
                         });
                     }
                 });
    // A count or status that was already there when the listeners went in is taken too
    // (the holders may have settled while being attached).
    try {
        const AsyncValue<int>& count = ref().read(pendingOperationsCountProvider);
        if (count.hasValue() && !count.hasError()) {
            const int pending = count.value();
            update([pending](OfflineModeState s) {
                s.pendingOperations = pending;
                return s;
            });
        }
        const AsyncValue<SyncStatus>& status = ref().read(syncStatusProvider);
        if (status.hasValue() && !status.hasError()) {
            const SyncStatus current = status.value();
            update([current](OfflineModeState s) {
                s.syncStatus = current;
                return s;
            });
        }
    } catch (const std::exception&) {
        // A failed count or status leaves the previous values.
    }
    try {
        const bool online = ref().read(connectivityProvider).isOnline;
        update([online](OfflineModeState s) {
            s.isOnline = online;
            return s;
        });
    } catch (const std::exception&) {
        // The first read of the connection may fail; the listener follows later changes.
    }
    loadLastSyncTime();
}

void OfflineModeNotifier::loadLastSyncTime() {
    try {
        const std::shared_ptr<LocalCacheService> cache = ref().read(localCacheServiceProvider);
        if (!cache || !cache->initialize()) {
            return;
        }
        const std::optional<DateTime> last = cache->getLastSyncTime();
        update([&last](OfflineModeState s) {
            s.lastSyncTime = last;
            return s;
        });
    } catch (const std::exception& error) {
        qDebug() << "[OfflineMode] last sync time not read:" << error.what();
    }
}

}  // namespace calvora
