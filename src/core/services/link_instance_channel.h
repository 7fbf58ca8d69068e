#pragma once

#include "core/services/deep_link_service.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace calvora {

// Keeps one running copy of the program per user. The first start listens on a local
// socket in the user's runtime directory; a later start (the desktop opening a
// "tovrel:" link) hands its links to the first one and exits.
//
// Frame on the socket: a 4-byte big-endian length, then that many bytes of UTF-8 text
// with one link per line; the running copy answers "OK". Frames over 64 KiB, links that
// are not absolute URLs of an accepted scheme and connections from other users (the
// socket only admits its owner) are refused.
class LinkInstanceChannel final : public DeepLinkSource {
    Q_OBJECT
public:
    enum class Role {
        Primary,     // this copy listens; carry on starting
        HandedOver,  // a running copy took the links; exit
        Failed,      // neither listening nor handing over worked
    };

    static constexpr qsizetype kMaxFrameBytes = 64 * 1024;

    // `socketPath` empty: "calvora-links" in the user's runtime directory.
    explicit LinkInstanceChannel(QString socketPath = {}, QObject* parent = nullptr);
    ~LinkInstanceChannel() override;

    static QString defaultSocketPath();

    // The links of a command line: the arguments that are links of an accepted scheme.
    static QList<QUrl> linksFromArguments(const QStringList& arguments);
    static bool isAcceptedLink(const QUrl& link);

    // Hands `links` to a running copy, or becomes the running copy. As the running copy,
    // its own `links` are delivered like received ones once a receiver listens.
    QCoro::Task<Role> claim(QList<QUrl> links, std::chrono::milliseconds timeout = std::chrono::milliseconds{3000});

    bool isListening() const;
    QString socketPath() const { return m_socketPath; }

    void startDelivering() override;

    // The frame for some links, as a second copy sends it.
    static QByteArray encodeFrame(const QList<QUrl>& links);

private:
    QCoro::Task<bool> handOver(QList<QUrl> links, std::chrono::milliseconds timeout);
    bool listen();
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void deliver(const QList<QUrl>& links);

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
    bool m_delivering = false;
    QList<QUrl> m_queued;
};

}  // namespace calvora
