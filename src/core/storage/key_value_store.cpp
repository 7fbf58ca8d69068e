#include "core/storage/key_value_store.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <exception>
#include <string>

#include "core/storage/storage_log.h"
#include "core/storage/storage_paths.h"

namespace calvora {

namespace {

constexpr int kSchemaVersion = 1;

std::atomic<int> kvConnectionCounter{0};

bool isPlainStoreName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}$"));
    return pattern.match(name).hasMatch();
}

QString sqlErrorText(const QSqlQuery& query) {
    return query.lastError().text();
}

// JSON text of a value; nothing when the value holds text that is not valid UTF-8.
std::optional<QString> kvEncode(const Json& value, QString* problem) {
    try {
        return QString::fromStdString(value.dump());
    } catch (const std::exception& error) {
        *problem = QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

}  // namespace

KeyValueStore::KeyValueStore(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); })),
      m_connectionName(QStringLiteral("calvora.kv.%1").arg(kvConnectionCounter.fetch_add(1))) {
}

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const QString& name, const QString& directory) {
    close();
    m_error.clear();
    if (!isPlainStoreName(name)) {
        return fail(QStringLiteral("\"%1\" is not a valid store name").arg(name));
    }
    const QString dir = directory.isEmpty() ? defaultDataDirectory() : directory;
    if (!QDir().mkpath(dir)) {
        return fail(QStringLiteral("Cannot create the store directory %1").arg(dir));
    }
    m_filePath = QDir(dir).filePath(name + QStringLiteral(".sqlite"));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!m_db.isValid()) {
        const QString reason = m_db.lastError().text();
        close();
        return fail(QStringLiteral("The SQLite driver is not available: %1").arg(reason));
    }
    m_db.setDatabaseName(m_filePath);
    // Another copy of the program may hold a write lock for a moment; wait briefly for it.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!m_db.open()) {
        const QString reason = m_db.lastError().text();
        close();
        return fail(QStringLiteral("Cannot open the store %1: %2").arg(m_filePath, reason));
    }
    if (!configure()) {
        const QString reason = m_error;
        close();
        m_error = reason;
        return false;
    }
    purgeExpired();
    return isOpen();
}

bool KeyValueStore::configure() {
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
        return fail(QStringLiteral("Cannot use the store %1: %2").arg(m_filePath, sqlErrorText(query)));
    }
    if (query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        return fail(QStringLiteral("The store %1 cannot use a write-ahead log").arg(m_filePath));
    }
    // NORMAL is durable across a crash of the program in WAL mode; only a power loss can
    // take back the last commits, never corrupt the file.
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        return fail(QStringLiteral("Cannot use the store %1: %2").arg(m_filePath, sqlErrorText(query)));
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return fail(QStringLiteral("Cannot use the store %1: %2").arg(m_filePath, sqlErrorText(query)));
    }
    const int version = query.value(0).toInt();
    if (version > kSchemaVersion) {
        return fail(QStringLiteral("The store %1 was written by a newer version of the program").arg(m_filePath));
    }
    if (version == kSchemaVersion) {
        return true;
    }
    query.finish();
    if (!m_db.transaction()) {
        return fail(QStringLiteral("Cannot use the store %1: %2").arg(m_filePath, m_db.lastError().text()));
    }
    const bool created = query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries ("
                                                   " box TEXT NOT NULL,"
                                                   " key TEXT NOT NULL,"
                                                   " value TEXT NOT NULL,"
                                                   " expires_at INTEGER,"
                                                   " PRIMARY KEY (box, key)) WITHOUT ROWID")) &&
                         query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS entries_expiry ON entries (expires_at)"
                                                   " WHERE expires_at IS NOT NULL")) &&
                         query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    if (!created) {
        const QString reason = sqlErrorText(query);
        query.finish();
        m_db.rollback();
        return fail(QStringLiteral("Cannot create the store %1: %2").arg(m_filePath, reason));
    }
    query.finish();
    if (!m_db.commit()) {
        const QString reason = m_db.lastError().text();
        m_db.rollback();
        return fail(QStringLiteral("Cannot create the store %1: %2").arg(m_filePath, reason));
    }
    return true;
}

void KeyValueStore::close() {
    if (m_db.isValid()) {
        m_db.close();
    }
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool KeyValueStore::isOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

KeyValueBox KeyValueStore::box(const QString& name) {
    return KeyValueBox(*this, name);
}

bool KeyValueStore::fail(const QString& message) {
    m_error = message;
    qCWarning(lcStorage).noquote() << message;
    return false;
}

bool KeyValueStore::ready(const QString& box) {
    m_error.clear();
    if (!isOpen()) {
        return fail(QStringLiteral("The key-value store is not open"));
    }
    if (box.isEmpty()) {
        return fail(QStringLiteral("A box name cannot be empty"));
    }
    return true;
}

qint64 KeyValueStore::nowMs() const {
    return m_clock().toMSecsSinceEpoch();
}

std::optional<qint64> KeyValueStore::expiryFor(std::optional<std::chrono::milliseconds> ttl) {
    if (!ttl) {
        return std::nullopt;
    }
    return nowMs() + ttl->count();
}

std::optional<Json> KeyValueStore::get(const QString& box, const QString& key) {
    if (!ready(box)) {
        return std::nullopt;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT value, expires_at FROM entries WHERE box = :box AND key = :key"));
    query.bindValue(QStringLiteral(":box"), box);
    query.bindValue(QStringLiteral(":key"), key);
    if (!query.exec()) {
        fail(QStringLiteral("Cannot read \"%1\" in box \"%2\": %3").arg(key, box, sqlErrorText(query)));
        return std::nullopt;
    }
    if (!query.next()) {
        return std::nullopt;
    }
    const QString text = query.value(0).toString();
    const QVariant expiresAt = query.value(1);
    query.finish();

    // An entry exactly at the end of its lifetime is still valid.
    if (!expiresAt.isNull() && nowMs() > expiresAt.toLongLong()) {
        QSqlQuery purge(m_db);
        purge.prepare(QStringLiteral("DELETE FROM entries WHERE box = :box AND key = :key AND expires_at = :expires"));
        purge.bindValue(QStringLiteral(":box"), box);
        purge.bindValue(QStringLiteral(":key"), key);
        purge.bindValue(QStringLiteral(":expires"), expiresAt.toLongLong());
        if (!purge.exec()) {
            qCWarning(lcStorage).noquote()
                << "Cannot delete the expired entry" << key << "of box" << box << ":" << sqlErrorText(purge);
        }
        return std::nullopt;
    }

    const std::string utf8 = text.toStdString();
    Json value = Json::parse(utf8, nullptr, false);
    if (value.is_discarded()) {
        fail(QStringLiteral("The value of \"%1\" in box \"%2\" is not valid JSON").arg(key, box));
        return std::nullopt;
    }
    return value;
}

bool KeyValueStore::put(const QString& box, const QString& key, const Json& value,
                        std::optional<std::chrono::milliseconds> ttl) {
    return putAll(box, Entries{{key, value}}, ttl);
}

bool KeyValueStore::putAll(const QString& box, const Entries& entries, std::optional<std::chrono::milliseconds> ttl) {
    if (!ready(box)) {
        return false;
    }
    if (ttl && ttl->count() < 0) {
        return fail(QStringLiteral("A lifetime cannot be negative"));
    }
    if (entries.empty()) {
        return true;
    }
    // Encode everything before touching the file, so a bad value writes nothing.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& [key, value] : entries) {
        QString problem;
        const std::optional<QString> text = kvEncode(value, &problem);
        if (!text) {
            return fail(
                QStringLiteral("The value of \"%1\" for box \"%2\" cannot be stored: %3").arg(key, box, problem));
        }
        texts.append(*text);
    }
    const std::optional<qint64> expiresAt = expiryFor(ttl);

    if (!m_db.transaction()) {
        return fail(QStringLiteral("Cannot write to box \"%1\": %2").arg(box, m_db.lastError().text()));
    }
    QString problem;
    {
        QSqlQuery query(m_db);
        query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO entries (box, key, value, expires_at)"
                           " VALUES (:box, :key, :value, :expires)"));
        for (std::size_t i = 0; i < entries.size() && problem.isEmpty(); ++i) {
            query.bindValue(QStringLiteral(":box"), box);
            query.bindValue(QStringLiteral(":key"), entries[i].first);
            query.bindValue(QStringLiteral(":value"), texts[static_cast<qsizetype>(i)]);
            query.bindValue(QStringLiteral(":expires"),
                            expiresAt ? QVariant(*expiresAt) : QVariant(QMetaType::fromType<qint64>()));
            if (!query.exec()) {
                problem = sqlErrorText(query);
            }
        }
    }
    if (problem.isEmpty() && !m_db.commit()) {
        problem = m_db.lastError().text();
    }
    if (!problem.isEmpty()) {
        m_db.rollback();
        return fail(QStringLiteral("Cannot write to box \"%1\": %2").arg(box, problem));
    }
    return true;
}

bool KeyValueStore::remove(const QString& box, const QString& key) {
    if (!ready(box)) {
        return false;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM entries WHERE box = :box AND key = :key"));
    query.bindValue(QStringLiteral(":box"), box);
    query.bindValue(QStringLiteral(":key"), key);
    if (!query.exec()) {
        return fail(QStringLiteral("Cannot delete \"%1\" in box \"%2\": %3").arg(key, box, sqlErrorText(query)));
    }
    return true;
}

bool KeyValueStore::clear(const QString& box) {
    if (!ready(box)) {
        return false;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM entries WHERE box = :box"));
    query.bindValue(QStringLiteral(":box"), box);
    if (!query.exec()) {
        return fail(QStringLiteral("Cannot clear box \"%1\": %2").arg(box, sqlErrorText(query)));
    }
    return true;
}

bool KeyValueStore::purgeExpiredIn(const QString& box) {
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("DELETE FROM entries WHERE box = :box AND expires_at IS NOT NULL AND expires_at < :now"));
    query.bindValue(QStringLiteral(":box"), box);
    query.bindValue(QStringLiteral(":now"), nowMs());
    if (!query.exec()) {
        return fail(QStringLiteral("Cannot clean box \"%1\": %2").arg(box, sqlErrorText(query)));
    }
    return true;
}

QStringList KeyValueStore::keys(const QString& box) {
    if (!ready(box) || !purgeExpiredIn(box)) {
        return {};
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT key FROM entries WHERE box = :box ORDER BY key"));
    query.bindValue(QStringLiteral(":box"), box);
    if (!query.exec()) {
        fail(QStringLiteral("Cannot list box \"%1\": %2").arg(box, sqlErrorText(query)));
        return {};
    }
    QStringList result;
    while (query.next()) {
        result.append(query.value(0).toString());
    }
    return result;
}

qsizetype KeyValueStore::size(const QString& box) {
    if (!ready(box) || !purgeExpiredIn(box)) {
        return -1;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM entries WHERE box = :box"));
    query.bindValue(QStringLiteral(":box"), box);
    if (!query.exec() || !query.next()) {
        fail(QStringLiteral("Cannot count box \"%1\": %2").arg(box, sqlErrorText(query)));
        return -1;
    }
    return static_cast<qsizetype>(query.value(0).toLongLong());
}

int KeyValueStore::purgeExpired() {
    m_error.clear();
    if (!isOpen()) {
        fail(QStringLiteral("The key-value store is not open"));
        return -1;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM entries WHERE expires_at IS NOT NULL AND expires_at < :now"));
    query.bindValue(QStringLiteral(":now"), nowMs());
    if (!query.exec()) {
        fail(QStringLiteral("Cannot clean the store: %1").arg(sqlErrorText(query)));
        return -1;
    }
    return query.numRowsAffected();
}

}  // namespace calvora
