#include "local_backend_test_support.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"

namespace calvora::local_backend::testing {

namespace {

HttpResult awaitReply(QNetworkReply* reply) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(10000);
    if (!reply->isFinished())
        loop.exec();
    HttpResult result;
    if (!reply->isFinished()) {
        reply->abort();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.raw = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = Json::parse(result.raw.constBegin(), result.raw.constEnd(), nullptr, false);
    reply->deleteLater();
    return result;
}

// The first reply's head and body, once its body is complete.
bool firstReply(const QByteArray& received, QByteArray* head, QByteArray* body) {
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    *head = received.left(end);
    qsizetype length = 0;
    for (const QByteArray& line : head->split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    if (received.size() - end - 4 < length)
        return false;
    *body = received.mid(end + 4, length);
    return true;
}

QByteArray dumpJson(const Json& body) {
    const std::string text = body.dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HttpResult BackendClient::send(const QByteArray& verb, const QString& path, const QByteArray& body,
                               const QString& token, const QByteArray& contentType) {
    QNetworkRequest request(QUrl(baseUrl_ + path));
    request.setRawHeader("Accept", "application/json");
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return awaitReply(manager_.sendCustomRequest(request, verb, body));
}

HttpResult BackendClient::get(const QString& path, const QString& token) {
    return send("GET", path, {}, token, {});
}

HttpResult BackendClient::post(const QString& path, const Json& body, const QString& token) {
    return send("POST", path, dumpJson(body), token);
}

HttpResult BackendClient::put(const QString& path, const Json& body, const QString& token) {
    return send("PUT", path, dumpJson(body), token);
}

HttpResult BackendClient::del(const QString& path, const QString& token) {
    return send("DELETE", path, {}, token, {});
}

HttpResult BackendClient::postMultipart(const QString& path, const QList<QPair<QString, QString>>& fields,
                                        const QString& fileField, const QString& fileName,
                                        const QByteArray& fileContent, const QString& token) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(fileField, fileName));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    file.setBody(fileContent);
    multipart->append(file);
    QNetworkRequest request(QUrl(baseUrl_ + path));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = manager_.post(request, multipart);
    multipart->setParent(reply);
    return awaitReply(reply);
}

HttpResult BackendClient::getUrl(const QString& absoluteUrl) {
    return awaitReply(manager_.get(QNetworkRequest(QUrl(absoluteUrl))));
}

int RawExchange::status() const {
    QByteArray head;
    QByteArray content;
    if (!firstReply(received, &head, &content))
        return 0;
    const QList<QByteArray> statusLine = head.left(head.indexOf('\r')).split(' ');
    return statusLine.size() >= 2 ? statusLine[1].toInt() : 0;
}

Json RawExchange::body() const {
    QByteArray head;
    QByteArray content;
    if (!firstReply(received, &head, &content))
        return Json();
    return Json::parse(content.constBegin(), content.constEnd(), nullptr, false);
}

RawExchange exchangeRaw(quint16 port, const QByteArray& bytes, bool untilClosed) {
    RawExchange exchange;
    QTcpSocket socket;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        exchange.closedByServer = true;
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            exchange.closedByServer = true;
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        exchange.received += socket.readAll();
        QByteArray head;
        QByteArray body;
        if (!untilClosed && firstReply(exchange.received, &head, &body))
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(bytes); });
    timeout.start(10000);
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    exchange.received += socket.readAll();
    socket.abort();
    return exchange;
}

BackendFixture::BackendFixture() {
    startServer();
}

BackendFixture::~BackendFixture() = default;

QString BackendFixture::databasePath() const {
    return dir_.filePath(QStringLiteral("backend.db"));
}

bool BackendFixture::startServer() {
    LocalBackendOptions options;
    options.databasePath = databasePath();
    options.port = 0;
    options.passwordIterations = kTestPasswordIterations;
    auto server = std::make_unique<LocalBackendServer>(options);
    QString error;
    if (!server->start(&error))
        return false;
    server_ = std::move(server);
    client_ = std::make_unique<BackendClient>(server_->baseUrl());
    return true;
}

bool BackendFixture::restart() {
    client_.reset();
    server_.reset();
    return startServer();
}

QString BackendFixture::createOwnerWithCompany(const QString& email, const QString& companyName,
                                               const QString& password) {
    Json registration = {{"name", "Owner of " + companyName.toStdString()},
                         {"email", email.toStdString()},
                         {"password", password.toStdString()},
                         {"password_confirmation", password.toStdString()},
                         {"user_type", "fabricator"}};
    const HttpResult registered = client_->post(QStringLiteral("/auth/register"), registration);
    if (registered.status != 201)
        return {};
    const QString token = QString::fromStdString(registered.body["data"]["token"].get<std::string>());
    const HttpResult company =
        client_->post(QStringLiteral("/companies"), {{"name", companyName.toStdString()}}, token);
    return company.status == 201 ? token : QString();
}

QString BackendFixture::login(const QString& email, const QString& password) {
    const HttpResult result = client_->post(QStringLiteral("/auth/login"),
                                            {{"email", email.toStdString()}, {"password", password.toStdString()}});
    if (result.status != 200 || !result.body.is_object())
        return {};
    return QString::fromStdString(result.body["data"].value("token", std::string()));
}

}  // namespace calvora::local_backend::testing
