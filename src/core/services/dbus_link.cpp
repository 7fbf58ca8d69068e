#include "core/services/dbus_link.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace calvora {

namespace {

// Carries one signal subscription: QtDBus delivers signals to a slot of a QObject.
class DBusSignalReceiver final : public QObject {
    Q_OBJECT
public:
    explicit DBusSignalReceiver(DBusLink::SignalHandler handler) : m_handler(std::move(handler)) {}

public slots:
    void deliver(const QDBusMessage& message) {
        if (m_handler) {
            m_handler(message);
        }
    }

private:
    DBusLink::SignalHandler m_handler;
};

}  // namespace

SessionBusLink::SessionBusLink(QDBusConnection connection) : m_connection(std::move(connection)) {
}

SessionBusLink::~SessionBusLink() = default;

bool SessionBusLink::isConnected() const {
    return m_connection.isConnected();
}

void SessionBusLink::call(const QDBusMessage& message, ReplyHandler onReply) {
    if (!m_connection.isConnected()) {
        const QDBusMessage error = message.createErrorReply(QDBusError::Disconnected, QStringLiteral("No session bus"));
        QMetaObject::invokeMethod(
            this,
            [onReply = std::move(onReply), error] {
                if (onReply) {
                    onReply(error);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [onReply = std::move(onReply)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (onReply) {
                    onReply(finished->reply());
                }
            });
}

bool SessionBusLink::send(const QDBusMessage& message) {
    return m_connection.isConnected() && m_connection.send(message);
}

bool SessionBusLink::connectSignal(const QString& service, const QString& path, const QString& interface,
                                   const QString& name, SignalHandler handler) {
    auto receiver = std::make_unique<DBusSignalReceiver>(std::move(handler));
    const bool connected =
        m_connection.connect(service, path, interface, name, receiver.get(), SLOT(deliver(QDBusMessage)));
    if (connected) {
        m_receivers.push_back(std::move(receiver));
    }
    return connected;
}

std::shared_ptr<DBusLink> sessionBusLink() {
    // Kept to the end of the process: the bus connection must not be torn down by static
    // destruction after the application object is gone.
    static const auto* link = new std::shared_ptr<DBusLink>(std::make_shared<SessionBusLink>());
    return *link;
}

}  // namespace calvora

#include "dbus_link.moc"
