#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace calvora {

// The narrow piece of the session bus the desktop layers use: asynchronous method
// calls, signals sent and signals listened to. Tests pass a double that records the
// messages and plays signals back.
class DBusLink {
public:
    using ReplyHandler = std::function<void(const QDBusMessage& reply)>;
    using SignalHandler = std::function<void(const QDBusMessage& message)>;

    virtual ~DBusLink() = default;
    virtual bool isConnected() const = 0;
    // Sends a method call; `onReply` gets the reply or the error message, on the event
    // loop, never from inside call().
    virtual void call(const QDBusMessage& message, ReplyHandler onReply) = 0;
    // Sends a message that expects no reply (a signal).
    virtual bool send(const QDBusMessage& message) = 0;
    // Listens to a signal of `service` (empty: any sender).
    virtual bool connectSignal(const QString& service, const QString& path, const QString& interface,
                               const QString& name, SignalHandler handler) = 0;
};

// The user's session bus.
class SessionBusLink final : public QObject, public DBusLink {
    Q_OBJECT
public:
    explicit SessionBusLink(QDBusConnection connection = QDBusConnection::sessionBus());
    ~SessionBusLink() override;

    bool isConnected() const override;
    void call(const QDBusMessage& message, ReplyHandler onReply) override;
    bool send(const QDBusMessage& message) override;
    bool connectSignal(const QString& service, const QString& path, const QString& interface, const QString& name,
                       SignalHandler handler) override;

private:
    QDBusConnection m_connection;
    std::vector<std::unique_ptr<QObject>> m_receivers;
};

// The process-wide session bus link.
std::shared_ptr<DBusLink> sessionBusLink();

}  // namespace calvora
