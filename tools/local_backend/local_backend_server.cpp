#include "local_backend/local_backend_server.h"

#include <QAbstractHttpServer>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

// Every request goes to the dispatcher; QtHttpServer's own router is not used, so the
// route table stays ours and a path nobody handles still gets the error envelope.
class HttpFrontEnd final : public QAbstractHttpServer {
public:
    explicit HttpFrontEnd(RequestDispatcher& dispatcher) : dispatcher_(dispatcher) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // The HTTP server goes on parsing what it has buffered after a request of broken
        // framing; those bytes were the body of that request as often as not, so nothing
        // more on that connection is served.
        if (socket->property(kFramingBrokenProperty).toBool())
            return true;
        RawRequest raw;
        raw.method = httpMethodName(toHttpMethod(request.method())).toLatin1();
        raw.encodedPath = request.url().path(QUrl::FullyEncoded).toUtf8();
        raw.query = request.query().queryItems(QUrl::FullyDecoded);
        raw.headers = request.headers();
        raw.body = request.body();
        const BackendReply reply = dispatcher_.dispatch(raw);
        QHttpServerResponder responder = makeResponder(request, socket);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
        if (!reply.closeConnection) {
            responder.write(reply.serializedBody(), reply.serializedContentType(), status);
            return true;
        }
        socket->setProperty(kFramingBrokenProperty, true);
        responder.write(reply.serializedBody(),
                        {{"Content-Type", reply.serializedContentType()}, {"Connection", "close"}}, status);
        socket->disconnectFromHost();
        return true;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const BackendReply reply = BackendReply::error(404, QStringLiteral("Not found."), QStringLiteral("not_found"));
        makeResponder(request, socket)
            .write(reply.serializedBody(), reply.serializedContentType(), QHttpServerResponder::StatusCode::NotFound);
    }

private:
    static constexpr const char* kFramingBrokenProperty = "calvoraFramingBroken";

    static HttpMethod toHttpMethod(QHttpServerRequest::Method method) {
        switch (method) {
            case QHttpServerRequest::Method::Get:
                return HttpMethod::Get;
            case QHttpServerRequest::Method::Head:
                return HttpMethod::Head;
            case QHttpServerRequest::Method::Post:
                return HttpMethod::Post;
            case QHttpServerRequest::Method::Put:
                return HttpMethod::Put;
            case QHttpServerRequest::Method::Patch:
                return HttpMethod::Patch;
            case QHttpServerRequest::Method::Delete:
                return HttpMethod::Delete;
            default:
                return HttpMethod::Other;
        }
    }

    RequestDispatcher& dispatcher_;
};

struct LocalBackendServer::Private {
    explicit Private(LocalBackendOptions opts)
        : options(std::move(opts)),
          records(db),
          accounts(db, records, options.passwordIterations),
          dispatcher(services, registry, options.maxBodyBytes) {
        services.db = &db;
        services.records = &records;
        services.accounts = &accounts;
        registerAllHandlers(registry);
    }

    LocalBackendOptions options;
    BackendDatabase db;
    RecordStore records;
    AccountStore accounts;
    BackendServices services;
    HandlerRegistry registry;
    RequestDispatcher dispatcher;
    std::unique_ptr<HttpFrontEnd> http;
    quint16 port = 0;
};

LocalBackendServer::LocalBackendServer(LocalBackendOptions options, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(std::move(options))) {
    const QFileInfo info(d->options.databasePath);
    d->services.uploadsDir = info.absolutePath() + QStringLiteral("/") + info.fileName() + QStringLiteral(".files");
}

LocalBackendServer::~LocalBackendServer() {
    stop();
}

bool LocalBackendServer::openDatabase(QString* error) {
    if (d->db.isOpen())
        return true;
    if (d->options.databasePath.isEmpty()) {
        if (error)
            *error = QStringLiteral("no database file given");
        return false;
    }
    return d->db.open(d->options.databasePath, error);
}

bool LocalBackendServer::start(QString* error) {
    if (!openDatabase(error))
        return false;
    auto http = std::make_unique<HttpFrontEnd>(d->dispatcher);
    const quint16 port = http->listen(QHostAddress::LocalHost, d->options.port);
    if (port == 0) {
        if (error)
            *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(d->options.port);
        return false;
    }
    d->http = std::move(http);
    d->port = port;
    d->services.uploadsBaseUrl = baseUrl() + QStringLiteral("/uploads");
    return true;
}

void LocalBackendServer::stop() {
    if (d->http) {
        for (QTcpServer* server : d->http->servers())
            server->close();
        d->http.reset();
    }
    d->port = 0;
    d->db.close();
}

bool LocalBackendServer::isListening() const {
    return d->http != nullptr;
}

quint16 LocalBackendServer::port() const {
    return d->port;
}

QString LocalBackendServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(RequestDispatcher::basePath());
}

QString LocalBackendServer::uploadsDir() const {
    return d->services.uploadsDir;
}

BackendDatabase& LocalBackendServer::database() {
    return d->db;
}

AccountStore& LocalBackendServer::accounts() {
    return d->accounts;
}

RecordStore& LocalBackendServer::records() {
    return d->records;
}

BackendReply LocalBackendServer::handle(const RawRequest& request) {
    return d->dispatcher.dispatch(request);
}

}  // namespace calvora::local_backend
