#pragma once

// The SQLite file behind the local backend: schema, transactions and prepared queries.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace calvora::local_backend {

class BackendDatabase {
public:
    BackendDatabase() = default;
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    // Opens (creating when missing) the file and brings its schema up to date.
    bool open(const QString& filePath, QString* error);
    void close();
    bool isOpen() const;
    const QString& filePath() const { return filePath_; }

    // Runs a statement with positional bound values; throws BackendError (500) on failure.
    QSqlQuery exec(const QString& sql, std::initializer_list<QVariant> values = {});
    QSqlQuery execList(const QString& sql, const QVariantList& values);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    QString metaValue(const QString& key);
    void setMetaValue(const QString& key, const QString& value);

private:
    bool createSchema(QString* error);

    QSqlDatabase db_;
    QString connectionName_;
    QString filePath_;
    bool inTransaction_ = false;
};

// Rolls back unless committed; keeps a failed request from leaving half a write behind.
class BackendTransaction {
public:
    explicit BackendTransaction(BackendDatabase& db) : db_(db) { db_.begin(); }
    ~BackendTransaction() {
        if (!done_)
            db_.rollback();
    }
    BackendTransaction(const BackendTransaction&) = delete;
    BackendTransaction& operator=(const BackendTransaction&) = delete;
    void commit() {
        db_.commit();
        done_ = true;
    }

private:
    BackendDatabase& db_;
    bool done_ = false;
};

}  // namespace calvora::local_backend
