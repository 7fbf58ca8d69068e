#include "scripted_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace calvora::testing {

namespace {

QByteArray findHeader(const RawHeaders& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QByteArray reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 422:
            return "Unprocessable Entity";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

QByteArray statusAndHeaders(const ScriptedReply& reply, qint64 contentLength) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonFor(reply.status) + "\r\n";
    head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "\r\n";
    return head;
}

}  // namespace

QByteArray ReceivedRequest::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

QString ReceivedRequest::path() const {
    return QUrl::fromEncoded("http://host" + target).path();
}

QList<QPair<QString, QString>> ReceivedRequest::queryItems() const {
    const QUrl url = QUrl::fromEncoded("http://host" + target);
    QList<QPair<QString, QString>> items;
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty()) {
        return items;
    }
    for (const QString& pair : query.split(QLatin1Char('&'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        items.append({QUrl::fromPercentEncoding(key.toLatin1()), QUrl::fromPercentEncoding(value.toLatin1())});
    }
    return items;
}

ScriptedReply ScriptedReply::json(int status, const Json& body) {
    return raw(status, QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace)),
               "application/json");
}

ScriptedReply ScriptedReply::raw(int status, QByteArray body, QByteArray contentType) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    if (!contentType.isEmpty()) {
        reply.headers.append({"Content-Type", std::move(contentType)});
    }
    return reply;
}

ScriptedReply ScriptedReply::stall() {
    ScriptedReply reply;
    reply.kind = Kind::Stall;
    return reply;
}

ScriptedReply ScriptedReply::headersThenStall(QByteArray body) {
    ScriptedReply reply = raw(200, std::move(body), "text/plain");
    reply.kind = Kind::HeadersThenStall;
    return reply;
}

ScriptedReply ScriptedReply::trickle(QByteArray body, int chunks, int intervalMs) {
    ScriptedReply reply = raw(200, std::move(body), "text/plain");
    reply.kind = Kind::Trickle;
    reply.trickleChunks = chunks;
    reply.trickleIntervalMs = intervalMs;
    return reply;
}

ScriptedReply ScriptedReply::close() {
    ScriptedReply reply;
    reply.kind = Kind::Close;
    return reply;
}

struct ScriptedHttpServer::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool inBody = false;
    bool stopped = false;
    qint64 contentLength = 0;
    ReceivedRequest current;
};

ScriptedHttpServer::ScriptedHttpServer(Handler handler) : handler_(std::move(handler)) {
    connect(&server_, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
    server_.listen(QHostAddress::LocalHost, 0);
}

ScriptedHttpServer::~ScriptedHttpServer() = default;

QString ScriptedHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void ScriptedHttpServer::onNewConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        socket->setParent(this);
        if (!readsBodies_) {
            socket->setReadBufferSize(4096);
            socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        }
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, connection] {
            if (connection->stopped || !connection->socket) {
                return;
            }
            connection->buffer += connection->socket->readAll();
            process(*connection);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ScriptedHttpServer::process(Connection& connection) {
    while (!connection.stopped) {
        if (!connection.inBody) {
            const qsizetype end = connection.buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            const QList<QByteArray> lines = connection.buffer.left(end).split('\n');
            connection.buffer.remove(0, end + 4);
            ReceivedRequest request;
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            request.method = requestLine.value(0);
            request.target = requestLine.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0) {
                    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
                }
            }
            connection.current = request;
            connection.contentLength = request.header("Content-Length").toLongLong();
            connection.inBody = true;
            if (onHeaders_) {
                onHeaders_(connection.current);
            }
            if (!readsBodies_) {
                connection.stopped = true;
                return;
            }
        }
        if (connection.buffer.size() < connection.contentLength) {
            return;
        }
        connection.current.body = connection.buffer.left(connection.contentLength);
        connection.buffer.remove(0, connection.contentLength);
        connection.inBody = false;
        requests_.append(connection.current);
        const ScriptedReply reply = handler_ ? handler_(connection.current) : echo(connection.current);
        // After these the connection carries nothing more; a trickle ends normally.
        if (reply.kind != ScriptedReply::Kind::Respond && reply.kind != ScriptedReply::Kind::Trickle) {
            connection.stopped = true;
        }
        answer(connection.socket, reply);
    }
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const ScriptedReply& reply) {
    if (!socket) {
        return;
    }
    switch (reply.kind) {
        case ScriptedReply::Kind::Respond:
            socket->write(statusAndHeaders(reply, reply.body.size()) + reply.body);
            break;
        case ScriptedReply::Kind::Stall:
            break;
        case ScriptedReply::Kind::HeadersThenStall:
            socket->write(statusAndHeaders(reply, reply.body.size() + 1000) + reply.body);
            break;
        case ScriptedReply::Kind::Trickle: {
            socket->write(statusAndHeaders(reply, reply.body.size()));
            const qsizetype chunkSize = (reply.body.size() + reply.trickleChunks - 1) / reply.trickleChunks;
            QPointer<QTcpSocket> guard(socket);
            for (int i = 0; i < reply.trickleChunks; ++i) {
                const QByteArray chunk = reply.body.mid(i * chunkSize, chunkSize);
                QTimer::singleShot((i + 1) * reply.trickleIntervalMs, this, [guard, chunk] {
                    if (guard) {
                        guard->write(chunk);
                    }
                });
            }
            break;
        }
        case ScriptedReply::Kind::Close:
            socket->abort();
            break;
    }
}

ScriptedReply ScriptedHttpServer::echo(const ReceivedRequest& request) {
    Json headers = Json::object();
    for (const auto& [name, value] : request.headers) {
        headers[name.toLower().toStdString()] = value.toStdString();
    }
    Json query = Json::array();
    for (const auto& [key, value] : request.queryItems()) {
        query.push_back(Json::array({key.toStdString(), value.toStdString()}));
    }
    Json body;
    if (!request.body.isEmpty()) {
        body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
        if (body.is_discarded()) {
            body = request.body.toStdString();
        }
    }
    return ScriptedReply::json(200, {{"method", request.method.toStdString()},
                                     {"path", request.path().toStdString()},
                                     {"query", query},
                                     {"headers", headers},
                                     {"body", body}});
}

QByteArray MultipartPart::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

QList<MultipartPart> parseMultipart(const QByteArray& body, const QByteArray& contentType) {
    QList<MultipartPart> parts;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0) {
        return parts;
    }
    const QByteArray delimiter = "--" + contentType.mid(at + 9).trimmed();
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--") {
            return parts;  // the closing delimiter
        }
        pos += 2;  // CRLF after the delimiter
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (headEnd < 0 || next < 0 || headEnd > next) {
            return {};
        }
        MultipartPart part;
        for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) {
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
        }
        part.body = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        pos = next + 2;
        pos = body.indexOf(delimiter, pos);
    }
    return {};
}

}  // namespace calvora::testing
