#pragma once

#include "core/services/dbus_link.h"

#include <QList>

#include <utility>

namespace calvora::testing {

// A session bus that records every message and lets the test answer calls and play
// signals back.
class FakeDBusLink final : public DBusLink {
public:
    struct PendingCall {
        QDBusMessage message;
        ReplyHandler onReply;
    };
    struct Subscription {
        QString service, path, interface, name;
        SignalHandler handler;
    };

    bool connected = true;
    QList<PendingCall> calls;
    QList<QDBusMessage> sent;
    QList<Subscription> subscriptions;

    bool isConnected() const override { return connected; }
    void call(const QDBusMessage& message, ReplyHandler onReply) override {
        calls.append({message, std::move(onReply)});
    }
    bool send(const QDBusMessage& message) override {
        sent.append(message);
        return connected;
    }
    bool connectSignal(const QString& service, const QString& path, const QString& interface, const QString& name,
                       SignalHandler handler) override {
        subscriptions.append({service, path, interface, name, std::move(handler)});
        return true;
    }

    QList<QDBusMessage> callsTo(const QString& member) const {
        QList<QDBusMessage> found;
        for (const PendingCall& call : calls) {
            if (call.message.member() == member) {
                found << call.message;
            }
        }
        return found;
    }
    // Answers the index-th call to `member` with `arguments`.
    void reply(const QString& member, int index, const QVariantList& arguments) {
        int seen = 0;
        for (const PendingCall& call : calls) {
            if (call.message.member() == member && seen++ == index) {
                QDBusMessage answer = call.message.createReply(arguments);
                if (call.onReply) {
                    call.onReply(answer);
                }
                return;
            }
        }
    }
    void emitSignal(const QString& name, const QVariantList& arguments) {
        for (const Subscription& subscription : subscriptions) {
            if (subscription.name == name) {
                QDBusMessage message = QDBusMessage::createSignal(subscription.path, subscription.interface, name);
                message.setArguments(arguments);
                subscription.handler(message);
            }
        }
    }
};

}  // namespace calvora::testing
