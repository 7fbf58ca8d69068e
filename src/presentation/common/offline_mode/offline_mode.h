#pragma once

// The offline-mode state the offline strip shows: whether the machine is online, how many
// operations wait in the offline queue, how the last sync run ended and when the last sync
// was. It also owns the program's one offline sync service, which it starts, stops, and
// runs at once whenever the connection comes back.

#include <QObject>

#include <memory>

#include "core/cache/offline_mode_state.h"
#include "core/cache/offline_sync_service.h"
#include "core/state/notifier.h"
#include "core/state/providers.h"

namespace calvora {

// The one offline sync service, its queue kept in the container's preferenceStoreProvider
// (null when that store is null: nothing is queued and no run is reported): made, started
// and, when the connection goes from offline to online, asked for a run at once; disposed
// with the provider.
std::shared_ptr<OfflineSyncService> makeOfflineSyncService(Ref& ref);
inline const Provider<std::shared_ptr<OfflineSyncService>> offlineSyncServiceProvider{
    "offlineSyncServiceProvider", [](Ref ref) { return makeOfflineSyncService(ref); }};

// The number of queued operations, read once per life of the service (0 without one).
inline const FutureProvider<int> pendingOperationsCountProvider{
    "pendingOperationsCountProvider", [](Ref ref) -> QCoro::Task<int> {
        const std::shared_ptr<OfflineSyncService> service = ref.watch(offlineSyncServiceProvider);
        const int count = service ? service->getPendingCount() : 0;
        co_return count;
    }};

// The service's sync runs as they start and end.
inline const StreamProvider<SyncStatus> syncStatusProvider{
    "syncStatusProvider", [](Ref ref, StreamSink<SyncStatus> sink) {
        const std::shared_ptr<OfflineSyncService> service = ref.watch(offlineSyncServiceProvider);
        if (!service) {
            return;
        }
        const QMetaObject::Connection connection = QObject::connect(
            service.get(), &OfflineSyncService::syncStatusChanged, [sink](SyncStatus status) { sink.add(status); });
        ref.onDispose([connection] { QObject::disconnect(connection); });
    }};

// Starts as online, idle, nothing queued; right after it is built it follows the
// connection, the sync runs and the queue count, takes the connection state once, and
// reads the last sync time from the local cache.
class OfflineModeNotifier : public Notifier<OfflineModeState> {
public:
    OfflineModeState build() override;

private:
    void initialize();
    void loadLastSyncTime();
};

inline const NotifierProvider<OfflineModeNotifier> offlineModeProvider{"offlineModeProvider"};

}  // namespace calvora
