#include "core/cache/offline_sync_service.h"

#include "core/async/detach.h"
#include "core/cache/cache_log.h"
#include "core/json/json_io.h"
#include "core/storage/preference_store.h"

#include <exception>
#include <utility>

namespace calvora {

OfflineSyncService::OfflineSyncService(Options options, QObject* parent)
    : QObject(parent),
      m_preferences(std::move(options.preferences)),
      m_connectivity(std::move(options.connectivity)),
      m_isInForeground(std::move(options.isInForeground)),
      m_timers(options.timers ? options.timers : &TimerSource::system()) {
}

OfflineSyncService::~OfflineSyncService() {
    *m_alive = false;
    m_tick.cancel();
}

void OfflineSyncService::initialize() {
    if (m_initialized || m_disposed) {
        return;
    }
    m_initialized = true;
    if (m_connectivity) {
        m_connectivityConnection =
            connect(m_connectivity.get(), &ConnectivityMonitor::connectivityChanged, this,
                    [this](const QList<ConnectionKind>& kinds) { onConnectivityChanged(kinds); });
    }
    scheduleTick();
    detach(triggerSync(false), "first offline sync");
}

void OfflineSyncService::dispose() {
    m_disposed = true;
    m_tick.cancel();
    disconnect(m_connectivityConnection);
}

void OfflineSyncService::setReplayer(const QString& type, Replayer replayer) {
    if (replayer) {
        m_replayers.insert(type, std::move(replayer));
    } else {
        m_replayers.remove(type);
    }
}

bool OfflineSyncService::inForeground() const {
    return m_isInForeground ? m_isInForeground() : true;
}

void OfflineSyncService::publish(SyncStatus status) {
    if (!m_disposed) {
        emit syncStatusChanged(status);
    }
}

void OfflineSyncService::scheduleTick() {
    if (m_disposed) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_tick = m_timers->start(kSyncInterval, [this, alive] {
        const auto living = alive.lock();
        if (!living || !*living || m_disposed) {
            return;
        }
        scheduleTick();
        if (inForeground()) {
            detach(triggerSync(false), "periodic offline sync");
        }
    });
}

void OfflineSyncService::onConnectivityChanged(const QList<ConnectionKind>& kinds) {
    if (m_disposed || (m_lastReport && *m_lastReport == kinds)) {
        return;
    }
    m_lastReport = kinds;
    if (ConnectivityNotifier::isOnlineFor(kinds) && inForeground()) {
        detach(triggerSync(false), "offline sync on reconnection");
    }
}

QCoro::Task<> OfflineSyncService::manualSync() {
    QCoro::Task<> trigger = triggerSync(true);
    co_await trigger;
}

QCoro::Task<> OfflineSyncService::triggerSync(bool force) {
    if (m_disposed || !m_connectivity || (m_running && !force)) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<ConnectivityMonitor> monitor = m_connectivity;
    QList<ConnectionKind> kinds;
    try {
        QCoro::Task<QList<ConnectionKind>> check = monitor->checkConnectivity();
        kinds = co_await check;
    } catch (const std::exception& error) {
        // Without an answer the device counts as offline; the next trigger asks again.
        logCacheWarning(QStringLiteral("Connectivity check failed: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!*alive || m_disposed || !ConnectivityNotifier::isOnlineFor(kinds)) {
        co_return;
    }
    QCoro::Task<> pass = performSync();
    co_await pass;
}

OfflineSyncService::QueueRead OfflineSyncService::readQueue() const {
    const QString key = QString::fromLatin1(kQueueKey);
    if (!m_preferences) {
        return {std::nullopt, QStringLiteral("no preference store")};
    }
    if (!m_preferences->containsKey(key)) {
        return {QList<PendingOperation>{}, {}};
    }
    const std::optional<QString> text = m_preferences->getString(key);
    if (!text) {
        return {std::nullopt, QStringLiteral("the queue is not stored as text")};
    }
    const JsonResult<Json> parsed = parseJson(*text);
    if (!parsed) {
        return {std::nullopt, parsed.error().toString()};
    }
    if (!parsed.value().is_array()) {
        return {std::nullopt, QStringLiteral("the queue is not a JSON array")};
    }
    QList<PendingOperation> operations;
    int index = 0;
    for (const Json& item : parsed.value()) {
        try {
            operations.append(PendingOperation::fromJson(item));
        } catch (const JsonReadError& error) {
            return {std::nullopt, QStringLiteral("operation %1: %2").arg(index).arg(error.toString())};
        }
        ++index;
    }
    return {std::move(operations), {}};
}

bool OfflineSyncService::writeQueue(const QList<PendingOperation>& queue, const QSet<QString>& knownIds,
                                    QString* error) {
    // Pick up what another writer stored since the pass read the queue, so it is not lost.
    m_preferences->reload();
    const QueueRead current = readQueue();
    if (!current.operations) {
        *error = current.error;
        return false;
    }
    Json array = Json::array();
    for (const PendingOperation& operation : queue) {
        array.push_back(operation.toJson());
    }
    for (const PendingOperation& operation : *current.operations) {
        if (!knownIds.contains(operation.id)) {
            array.push_back(operation.raw);
        }
    }
    if (!m_preferences->setString(QString::fromLatin1(kQueueKey), QString::fromUtf8(writeJson(array)))) {
        *error = m_preferences->errorString();
        return false;
    }
    return true;
}

int OfflineSyncService::getPendingCount() const {
    const QueueRead read = readQueue();
    return read.operations ? int(read.operations->size()) : 0;
}

QCoro::Task<> OfflineSyncService::performSync() {
    if (m_running || m_disposed) {
        co_return;
    }
    m_running = true;
    publish(SyncStatus::syncing);

    const QueueRead read = readQueue();
    if (!read.operations) {
        logCacheWarning(QStringLiteral("Offline sync failed: %1").arg(read.error));
        m_running = false;
        publish(SyncStatus::error);
        co_return;
    }
    if (read.operations->isEmpty()) {
        m_running = false;
        publish(SyncStatus::idle);
        co_return;
    }

    const std::shared_ptr<bool> alive = m_alive;
    const QList<PendingOperation> queue = *read.operations;
    QSet<QString> knownIds;
    for (const PendingOperation& operation : queue) {
        knownIds.insert(operation.id);
    }

    QList<PendingOperation> kept;
    int successes = 0;
    int failures = 0;
    bool writeFailed = false;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        PendingOperation operation = queue[i];
        const Replayer replayer = m_replayers.value(operation.type);
        if (!replayer) {
            kept.append(operation);
            continue;
        }

        QString failure;
        try {
            QCoro::Task<> replay = replayer(operation);
            co_await replay;
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
            if (failure.isEmpty()) {
                failure = QStringLiteral("unknown error");
            }
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        if (!*alive) {
            co_return;
        }

        if (failure.isEmpty()) {
            ++successes;
        } else {
            ++failures;
            if (operation.retryCount >= kMaxRetries) {
                logCacheDebug(QStringLiteral("Max retries reached for %1, discarding").arg(operation.type));
            } else {
                logCacheDebug(QStringLiteral("Failed to sync %1: %2").arg(operation.type, failure));
                ++operation.retryCount;
                kept.append(operation);
            }
        }

        QList<PendingOperation> next = kept;
        next.append(queue.mid(i + 1));
        QString error;
        if (!writeQueue(next, knownIds, &error)) {
            logCacheWarning(QStringLiteral("Offline sync could not store the queue: %1").arg(error));
            writeFailed = true;
            break;
        }
    }

    if (successes + failures > 0) {
        logCacheDebug(QStringLiteral("Offline sync: %1 synced, %2 failed").arg(successes).arg(failures));
    }
    m_running = false;
    if (writeFailed) {
        publish(SyncStatus::error);
    } else {
        const int remaining = getPendingCount();
        publish(remaining > 0 ? SyncStatus::partial : SyncStatus::idle);
    }
}

}  // namespace calvora
