#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/json/json.h"

namespace calvora {

class KeyValueBox;

// The embedded key-value store for caches: named boxes of JSON values in one SQLite file.
//
// Each entry may carry a time-to-live; an entry whose time is up reads as absent and is
// deleted when it is met (and at open). The file runs in WAL mode, every write is one
// transaction, so a crash mid-write leaves the last committed state. Box names, keys and
// values only ever reach SQLite as bound parameters.
//
// All calls are synchronous and belong to the thread that opened the store (the UI
// thread): the writes are small and WAL commits do not wait for the disk. A failed call
// returns false / nothing and lastError() says why; a stored value that is not valid JSON
// reads as absent with an error and is left in place.
class KeyValueStore {
public:
    using Clock = std::function<QDateTime()>;
    using Entries = std::vector<std::pair<QString, Json>>;
    static constexpr auto kDefaultName = "calvora_store";

    // `clock` gives the current time for lifetimes; empty means the system clock.
    explicit KeyValueStore(Clock clock = {});
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating when needed) "<directory>/<name>.sqlite". `directory` empty: the
    // default data directory (defaultDataDirectory()). The name is a plain file name.
    bool open(const QString& name = QString::fromLatin1(kDefaultName), const QString& directory = {});
    void close();
    bool isOpen() const;
    QString filePath() const { return m_filePath; }

    // A handle on one box; boxes need no creation. Empty box names are refused by every call.
    KeyValueBox box(const QString& name);

    std::optional<Json> get(const QString& box, const QString& key);
    // `ttl` empty: the entry never expires; a put replaces value and lifetime.
    bool put(const QString& box, const QString& key, const Json& value,
             std::optional<std::chrono::milliseconds> ttl = std::nullopt);
    // All entries in one transaction: either every one is written or none.
    bool putAll(const QString& box, const Entries& entries,
                std::optional<std::chrono::milliseconds> ttl = std::nullopt);
    // Deleting a key that is not there succeeds.
    bool remove(const QString& box, const QString& key);
    bool clear(const QString& box);
    // Keys of the live entries, in key order.
    QStringList keys(const QString& box);
    // Number of live entries; -1 on failure.
    qsizetype size(const QString& box);
    // Deletes every expired entry of every box; returns how many, -1 on failure.
    int purgeExpired();

    QString lastError() const { return m_error; }

private:
    bool ready(const QString& box);
    bool fail(const QString& message);
    bool purgeExpiredIn(const QString& box);
    qint64 nowMs() const;
    std::optional<qint64> expiryFor(std::optional<std::chrono::milliseconds> ttl);
    bool configure();

    Clock m_clock;
    QString m_connectionName;
    QString m_filePath;
    QSqlDatabase m_db;
    QString m_error;
};

// A box of a KeyValueStore: the same calls with the box name bound. The store must outlive it.
class KeyValueBox {
public:
    KeyValueBox(KeyValueStore& store, QString name) : m_store(&store), m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    std::optional<Json> get(const QString& key) { return m_store->get(m_name, key); }
    bool put(const QString& key, const Json& value, std::optional<std::chrono::milliseconds> ttl = std::nullopt) {
        return m_store->put(m_name, key, value, ttl);
    }
    bool putAll(const KeyValueStore::Entries& entries, std::optional<std::chrono::milliseconds> ttl = std::nullopt) {
        return m_store->putAll(m_name, entries, ttl);
    }
    bool remove(const QString& key) { return m_store->remove(m_name, key); }
    bool clear() { return m_store->clear(m_name); }
    QStringList keys() { return m_store->keys(m_name); }
    qsizetype size() { return m_store->size(m_name); }
    QString lastError() const { return m_store->lastError(); }

private:
    KeyValueStore* m_store;
    QString m_name;
};

}  // namespace calvora
