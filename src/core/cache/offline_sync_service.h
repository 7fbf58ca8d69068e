#pragma once

#include "core/async/timer_source.h"
#include "core/cache/offline_mode_state.h"
#include "core/cache/pending_operation.h"
#include "core/navigation/connectivity.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class PreferenceStore;

// Keeps the queue of operations made while offline (the preference "pending_operations",
// a JSON array in queue order) and runs sync passes over it: once at initialize(), when the
// connection comes back, every 300 s, and on demand; the passes that are due while the
// program is in the background are skipped.
//
// A pass goes through the queue in order. An operation whose type has a replayer is sent
// through it: on success it leaves the queue; on failure it stays with its retry count
// raised by one, unless it had already been retried three times, in which case it is
// dropped. Operations of a type without a replayer stay as they are. The queue is written
// back after each replayed operation, so a pass cut short replays nothing twice that had
// succeeded; operations another writer added meanwhile are kept behind it.
//
// Status: each pass that starts publishes `syncing` and then `idle` (queue empty),
// `partial` (operations left) or `error` (the queue could not be read or written; it is
// left as it was). At most one pass runs; triggers during a pass are dropped, forced
// ones too.
class OfflineSyncService : public QObject {
    Q_OBJECT
public:
    static constexpr auto kQueueKey = "pending_operations";
    static constexpr Milliseconds kSyncInterval{300'000};
    static constexpr int kMaxRetries = 3;

    // Sends one operation to the backend; throwing means it failed.
    using Replayer = std::function<QCoro::Task<>(PendingOperation)>;

    struct Options {
        std::shared_ptr<PreferenceStore> preferences{};       // required
        std::shared_ptr<ConnectivityMonitor> connectivity{};  // required
        // Whether the program is in the foreground (the app-state tracker's answer); empty:
        // always.
        std::function<bool()> isInForeground{};
        // Where the periodic timer comes from; empty: the system's.
        TimerSource* timers = nullptr;
    };

    explicit OfflineSyncService(Options options, QObject* parent = nullptr);
    ~OfflineSyncService() override;

    // Starts the triggers and a first sync. Once.
    void initialize();
    // A sync now, whether or not a trigger is due; does nothing while a pass runs or
    // while offline.
    QCoro::Task<> manualSync();
    // Queued operations; 0 when the queue cannot be read.
    int getPendingCount() const;
    // Stops the triggers; no status is published any more.
    void dispose();

    void setReplayer(const QString& type, Replayer replayer);
    bool isSyncing() const { return m_running; }

signals:
    void syncStatusChanged(calvora::SyncStatus status);

private:
    struct QueueRead {
        std::optional<QList<PendingOperation>> operations;
        QString error;
    };

    QCoro::Task<> triggerSync(bool force);
    QCoro::Task<> performSync();
    QueueRead readQueue() const;
    bool writeQueue(const QList<PendingOperation>& queue, const QSet<QString>& knownIds, QString* error);
    void onConnectivityChanged(const QList<ConnectionKind>& kinds);
    void scheduleTick();
    bool inForeground() const;
    void publish(SyncStatus status);

    std::shared_ptr<PreferenceStore> m_preferences;
    std::shared_ptr<ConnectivityMonitor> m_connectivity;
    std::function<bool()> m_isInForeground;
    TimerSource* m_timers;
    QHash<QString, Replayer> m_replayers;
    std::optional<QList<ConnectionKind>> m_lastReport;
    TimerHandle m_tick;
    QMetaObject::Connection m_connectivityConnection;
    bool m_initialized = false;
    bool m_disposed = false;
    bool m_running = false;
    // Cleared when the service goes, so suspended passes know not to touch it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace calvora
