#pragma once

// An in-process local backend on a loopback port and a small blocking client over
// QNetworkAccessManager, so tests read like the requests they send.
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "core/json/json.h"
#include "local_backend/local_backend_server.h"

namespace calvora::local_backend::testing {

struct HttpResult {
    int status = 0;
    Json body;  // parsed JSON, or discarded when the reply is not JSON
    QByteArray raw;
    QByteArray contentType;
};

class BackendClient {
public:
    explicit BackendClient(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

    HttpResult send(const QByteArray& verb, const QString& path, const QByteArray& body = {}, const QString& token = {},
                    const QByteArray& contentType = "application/json");
    HttpResult get(const QString& path, const QString& token = {});
    HttpResult post(const QString& path, const Json& body, const QString& token = {});
    HttpResult put(const QString& path, const Json& body, const QString& token = {});
    HttpResult del(const QString& path, const QString& token = {});
    // multipart/form-data with text fields and one file part
    HttpResult postMultipart(const QString& path, const QList<QPair<QString, QString>>& fields,
                             const QString& fileField, const QString& fileName, const QByteArray& fileContent,
                             const QString& token = {});
    HttpResult getUrl(const QString& absoluteUrl);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QNetworkAccessManager manager_;
    QString baseUrl_;
};

// What came back on one connection that was sent bytes exactly as given.
struct RawExchange {
    QByteArray received;
    bool closedByServer = false;

    int status() const;  // of the first reply; 0 when none came
    Json body() const;   // of the first reply, parsed
};

// Connects to 127.0.0.1:port, writes the bytes and reads until the server closes the
// connection or, when untilClosed is false, until one whole reply has come; 10 s at most.
RawExchange exchangeRaw(quint16 port, const QByteArray& bytes, bool untilClosed);

// A backend on a free loopback port with its database in a temporary directory.
class BackendFixture {
public:
    BackendFixture();
    ~BackendFixture();

    bool ok() const { return server_ != nullptr && server_->isListening(); }
    LocalBackendServer& server() { return *server_; }
    BackendClient& client() { return *client_; }
    QString databasePath() const;
    // Stops the server and starts a new one on the same database file.
    bool restart();

    // A user with a company of their own; returns the token of a signed-in session.
    QString createOwnerWithCompany(const QString& email, const QString& companyName,
                                   const QString& password = QStringLiteral("password-123"));
    QString login(const QString& email, const QString& password = QStringLiteral("password-123"));

private:
    bool startServer();

    QTemporaryDir dir_;
    std::unique_ptr<LocalBackendServer> server_;
    std::unique_ptr<BackendClient> client_;
};

// Few iterations keep the tests fast; the hashing code is the same.
inline constexpr int kTestPasswordIterations = 1000;

}  // namespace calvora::local_backend::testing
