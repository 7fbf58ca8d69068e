#include "core/services/link_instance_channel.h"

#include "core/services/services_log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <QCoroLocalSocket>

namespace calvora {

namespace {

constexpr QByteArrayView kHandOverAnswer = "OK";
constexpr int kFrameHeaderBytes = 4;
constexpr int kPeerTimeoutMs = 5000;

QList<QUrl> linksFromFrameText(const QString& text) {
    QList<QUrl> links;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QUrl link(line.trimmed(), QUrl::StrictMode);
        if (LinkInstanceChannel::isAcceptedLink(link)) {
            links << link;
        } else {
            logDeepLink(QStringLiteral("DeepLink: Refused a handed-over link that is not one of ours"));
        }
    }
    return links;
}

}  // namespace

LinkInstanceChannel::LinkInstanceChannel(QString socketPath, QObject* parent)
    : DeepLinkSource(parent), m_socketPath(socketPath.isEmpty() ? defaultSocketPath() : std::move(socketPath)) {
}

LinkInstanceChannel::~LinkInstanceChannel() {
    if (m_server) {
        m_server->close();
    }
}

QString LinkInstanceChannel::defaultSocketPath() {
    // The runtime directory belongs to the user alone (mode 0700), so another user can
    // neither take the name first nor reach the socket.
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty()) {
        directory = QDir::tempPath();
    }
    return QDir(directory).filePath(QStringLiteral("calvora-links"));
}

bool LinkInstanceChannel::isAcceptedLink(const QUrl& link) {
    if (!link.isValid() || link.isRelative()) {
        return false;
    }
    const QString scheme = link.scheme().toLower();
    return scheme == QLatin1String(DeepLinkService::kScheme) || scheme == QLatin1String("https") ||
           scheme == QLatin1String("http");
}

QList<QUrl> LinkInstanceChannel::linksFromArguments(const QStringList& arguments) {
    QList<QUrl> links;
    for (const QString& argument : arguments) {
        const QUrl link(argument, QUrl::StrictMode);
        if (argument.contains(QLatin1Char(':')) && isAcceptedLink(link)) {
            links << link;
        }
    }
    return links;
}

QByteArray LinkInstanceChannel::encodeFrame(const QList<QUrl>& links) {
    QStringList lines;
    for (const QUrl& link : links) {
        lines << link.toString(QUrl::FullyEncoded);
    }
    const QByteArray payload = lines.join(QLatin1Char('\n')).toUtf8();
    QByteArray frame(kFrameHeaderBytes, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    return frame + payload;
}

bool LinkInstanceChannel::isListening() const {
    return m_server && m_server->isListening();
}

QCoro::Task<LinkInstanceChannel::Role> LinkInstanceChannel::claim(QList<QUrl> links,
                                                                  std::chrono::milliseconds timeout) {
    QPointer<LinkInstanceChannel> self(this);
    auto first = handOver(links, timeout);
    if (co_await first) {
        co_return Role::HandedOver;
    }
    if (!self) {
        co_return Role::Failed;
    }
    if (!listen()) {
        // Another copy may have started listening just now.
        auto second = handOver(links, timeout);
        if (co_await second) {
            co_return Role::HandedOver;
        }
        if (!self) {
            co_return Role::Failed;
        }
        // Nobody answers: a socket left behind by a copy that crashed.
        QLocalServer::removeServer(m_socketPath);
        if (!listen()) {
            logServicesWarning(QStringLiteral("Could not listen for links on ") + m_socketPath);
            co_return Role::Failed;
        }
    }
    m_queued << links;
    if (m_delivering) {
        deliver({});
    }
    co_return Role::Primary;
}

QCoro::Task<bool> LinkInstanceChannel::handOver(QList<QUrl> links, std::chrono::milliseconds timeout) {
    QLocalSocket socket;
    // A local socket with nobody listening fails at once; only a busy listener leaves it
    // connecting for a while.
    socket.connectToServer(m_socketPath);
    if (socket.state() == QLocalSocket::ConnectingState) {
        auto connecting = qCoro(socket).waitForConnected(timeout);
        co_await connecting;
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        co_return false;
    }
    socket.write(encodeFrame(links));
    QByteArray answer;
    while (answer.size() < kHandOverAnswer.size()) {
        auto reading = qCoro(socket).read(kHandOverAnswer.size() - answer.size(), timeout);
        const QByteArray chunk = co_await reading;
        if (chunk.isEmpty()) {
            break;
        }
        answer += chunk;
    }
    socket.disconnectFromServer();
    co_return answer == kHandOverAnswer;
}

bool LinkInstanceChannel::listen() {
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &LinkInstanceChannel::acceptConnections);
    }
    return m_server->isListening() || m_server->listen(m_socketPath);
}

void LinkInstanceChannel::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that connects and never sends its frame does not keep the socket.
        QTimer::singleShot(kPeerTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void LinkInstanceChannel::readFrom(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kFrameHeaderBytes) {
        return;
    }
    QByteArray header = socket->peek(kFrameHeaderBytes);
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    if (length > static_cast<quint32>(kMaxFrameBytes)) {
        logDeepLink(QStringLiteral("DeepLink: Refused an oversized hand-over"));
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kFrameHeaderBytes + static_cast<qint64>(length)) {
        return;
    }
    socket->read(kFrameHeaderBytes);
    const QByteArray payload = socket->read(length);
    socket->write(kHandOverAnswer.toByteArray());
    socket->flush();
    socket->disconnectFromServer();
    deliver(linksFromFrameText(QString::fromUtf8(payload)));
}

void LinkInstanceChannel::startDelivering() {
    m_delivering = true;
    deliver({});
}

void LinkInstanceChannel::deliver(const QList<QUrl>& links) {
    m_queued << links;
    if (!m_delivering) {
        return;
    }
    const QList<QUrl> pending = std::exchange(m_queued, {});
    for (const QUrl& link : pending) {
        emit linkReceived(link);
    }
}

}  // namespace calvora
