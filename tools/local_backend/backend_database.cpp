#include "local_backend/backend_database.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <QtGlobal>

#include "local_backend/backend_types.h"

namespace calvora::local_backend {

namespace {

QAtomicInteger<int> databaseConnectionCounter;

constexpr int kSchemaVersion = 1;

const char* const kSchemaStatements[] = {
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS users ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " password_hash BLOB NOT NULL,"
    " password_salt BLOB NOT NULL,"
    " password_iterations INTEGER NOT NULL,"
    " data TEXT NOT NULL,"
    " settings TEXT NOT NULL DEFAULT '{}',"
    " current_company_id INTEGER,"
    " created_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS companies ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " data TEXT NOT NULL,"
    " created_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS memberships ("
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " company_id INTEGER NOT NULL REFERENCES companies(id) ON DELETE CASCADE,"
    " role TEXT NOT NULL,"
    " permissions TEXT,"
    " created_at TEXT NOT NULL,"
    " PRIMARY KEY (user_id, company_id))",
    // A member's own settings in one company, beside the membership; among them whether the
    // membership is blocked, which every request in that company checks.
    "CREATE TABLE IF NOT EXISTS member_details ("
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " company_id INTEGER NOT NULL REFERENCES companies(id) ON DELETE CASCADE,"
    " data TEXT NOT NULL,"
    " PRIMARY KEY (user_id, company_id))",
    // One row per user: a new sign-in replaces the previous session.
    "CREATE TABLE IF NOT EXISTS tokens ("
    " token_hash TEXT PRIMARY KEY,"
    " user_id INTEGER NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,"
    " created_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS usage_sessions ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " company_id INTEGER,"
    " data TEXT NOT NULL,"
    " started_at TEXT NOT NULL,"
    " last_heartbeat_at TEXT NOT NULL,"
    " ended_at TEXT)",
    "CREATE TABLE IF NOT EXISTS records ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " collection TEXT NOT NULL,"
    " company_id INTEGER NOT NULL,"
    " data TEXT NOT NULL,"
    " created_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL)",
    "CREATE UNIQUE INDEX IF NOT EXISTS records_scope ON records (collection, company_id, id)",
};

[[noreturn]] void throwDatabaseError(const QSqlError& error) {
    qWarning("[LocalBackend] database error: %s", qPrintable(error.text()));
    throw BackendError(500, QStringLiteral("The local backend could not access its database."),
                       QStringLiteral("database_error"));
}

}  // namespace

BackendDatabase::~BackendDatabase() {
    close();
}

bool BackendDatabase::open(const QString& filePath, QString* error) {
    close();
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the directory %1").arg(info.absolutePath());
        return false;
    }
    connectionName_ = QStringLiteral("calvora_local_backend_%1").arg(databaseConnectionCounter.fetchAndAddRelaxed(1));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(info.absoluteFilePath());
    if (!db_.open()) {
        if (error)
            *error = db_.lastError().text();
        close();
        return false;
    }
    filePath_ = info.absoluteFilePath();
    if (!createSchema(error)) {
        close();
        return false;
    }
    return true;
}

bool BackendDatabase::createSchema(QString* error) {
    QSqlQuery query(db_);
    // WAL with full sync: every committed request is on disk before its reply leaves.
    const QStringList pragmas = {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
                                 QStringLiteral("PRAGMA foreign_keys=ON"), QStringLiteral("PRAGMA busy_timeout=5000")};
    for (const QString& pragma : pragmas) {
        if (!query.exec(pragma)) {
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    QSqlQuery check(db_);
    if (!check.exec(QStringLiteral("SELECT json_valid('{}')"))) {
        if (error)
            *error = QStringLiteral("the SQLite library lacks the JSON functions");
        return false;
    }
    if (!db_.transaction()) {
        if (error)
            *error = db_.lastError().text();
        return false;
    }
    for (const char* statement : kSchemaStatements) {
        if (!query.exec(QString::fromLatin1(statement))) {
            if (error)
                *error = query.lastError().text();
            db_.rollback();
            return false;
        }
    }
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO meta (key, value) VALUES ('schema_version', ?)"));
    query.addBindValue(QString::number(kSchemaVersion));
    if (!query.exec() || !db_.commit()) {
        if (error)
            *error = query.lastError().text();
        db_.rollback();
        return false;
    }
    return true;
}

void BackendDatabase::close() {
    if (connectionName_.isEmpty())
        return;
    if (inTransaction_)
        rollback();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

bool BackendDatabase::isOpen() const {
    return !connectionName_.isEmpty() && db_.isOpen();
}

QSqlQuery BackendDatabase::exec(const QString& sql, std::initializer_list<QVariant> values) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwDatabaseError(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throwDatabaseError(query.lastError());
    return query;
}

QSqlQuery BackendDatabase::execList(const QString& sql, const QVariantList& values) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwDatabaseError(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throwDatabaseError(query.lastError());
    return query;
}

void BackendDatabase::begin() {
    // IMMEDIATE takes the write lock up front, so a request never fails half-way for a lock.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
}

void BackendDatabase::commit() {
    exec(QStringLiteral("COMMIT"));
    inTransaction_ = false;
}

void BackendDatabase::rollback() {
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("ROLLBACK"))) {
        qWarning("[LocalBackend] rollback failed: %s", qPrintable(query.lastError().text()));
    }
}

QString BackendDatabase::metaValue(const QString& key) {
    QSqlQuery query = exec(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key});
    return query.next() ? query.value(0).toString() : QString();
}

void BackendDatabase::setMetaValue(const QString& key, const QString& value) {
    exec(QStringLiteral(
             "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
         {key, value});
}

}  // namespace calvora::local_backend
