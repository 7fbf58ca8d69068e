#pragma once

// The local stand-in for the REST backend: one SQLite file, served on 127.0.0.1 under
// "/api/v1". The HTTP server's headers stay in the .cpp.
#include <QObject>
#include <QString>

#include <memory>

#include "local_backend/credentials.h"
#include "local_backend/request_dispatcher.h"

namespace calvora::local_backend {

class AccountStore;
class BackendDatabase;
class RecordStore;

struct LocalBackendOptions {
    QString databasePath;
    quint16 port = 8787;  // 0 picks a free port
    int passwordIterations = kDefaultPasswordIterations;
    qint64 maxBodyBytes = kDefaultMaxBodyBytes;
};

class LocalBackendServer : public QObject {
    Q_OBJECT

public:
    explicit LocalBackendServer(LocalBackendOptions options, QObject* parent = nullptr);
    ~LocalBackendServer() override;

    // Opens the database (creating it on first start) without listening yet.
    bool openDatabase(QString* error);
    // Opens the database if needed and listens on 127.0.0.1.
    bool start(QString* error);
    // Stops listening and closes the database; every committed write is already on disk.
    void stop();

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>/api/v1"
    QString baseUrl() const;
    // The directory beside the database where uploaded files are kept.
    QString uploadsDir() const;

    BackendDatabase& database();
    AccountStore& accounts();
    RecordStore& records();
    // Handles one request as the HTTP front end does (also for tests and tools).
    BackendReply handle(const RawRequest& request);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace calvora::local_backend
