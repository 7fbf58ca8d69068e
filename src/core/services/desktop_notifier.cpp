#include "core/services/desktop_notifier.h"

#include "core/services/services_log.h"

#include <QDBusArgument>
#include <QStringList>
#include <QVariantMap>

namespace calvora {

namespace {

uint firstUInt(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    return arguments.isEmpty() ? 0u : arguments.first().toUInt();
}

}  // namespace

FreedesktopNotifier::FreedesktopNotifier(std::shared_ptr<DBusLink> bus) : m_bus(std::move(bus)) {
}

QDBusMessage FreedesktopNotifier::methodCall(const QString& method) const {
    return QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                          QString::fromLatin1(kInterface), method);
}

void FreedesktopNotifier::forget(State& state, uint serverId) {
    state.payloads.remove(serverId);
    for (auto it = state.serverIds.begin(); it != state.serverIds.end();) {
        it = it.value() == serverId ? state.serverIds.erase(it) : std::next(it);
    }
}

bool FreedesktopNotifier::initialize(const NotifierIdentity& identity, TapHandler onTap) {
    m_state->identity = identity;
    m_state->onTap = std::move(onTap);
    if (!m_bus || !m_bus->isConnected()) {
        logServicesWarning(QStringLiteral("Desktop notifications unavailable: no session bus"));
        return false;
    }
    if (m_initialized) {
        return true;
    }
    m_initialized = true;
    std::weak_ptr<State> weak = m_state;
    m_bus->connectSignal(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                         QStringLiteral("ActionInvoked"), [weak](const QDBusMessage& message) {
                             const auto state = weak.lock();
                             const QVariantList arguments = message.arguments();
                             if (!state || arguments.size() < 2) {
                                 return;
                             }
                             const uint serverId = arguments.at(0).toUInt();
                             const QString action = arguments.at(1).toString();
                             const auto payload = state->payloads.constFind(serverId);
                             if (action != QLatin1String("default") || payload == state->payloads.constEnd()) {
                                 return;
                             }
                             const QString text = *payload;
                             if (state->onTap) {
                                 state->onTap(text);
                             }
                         });
    m_bus->connectSignal(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                         QStringLiteral("NotificationClosed"), [weak](const QDBusMessage& message) {
                             if (const auto state = weak.lock()) {
                                 forget(*state, firstUInt(message));
                             }
                         });
    // Whether the service reads the body as markup decides whether it is escaped.
    m_bus->call(methodCall(QStringLiteral("GetCapabilities")), [weak](const QDBusMessage& reply) {
        const auto state = weak.lock();
        if (!state || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return;
        }
        state->bodyMarkup = reply.arguments().first().toStringList().contains(QStringLiteral("body-markup"));
    });
    return true;
}

void FreedesktopNotifier::show(int id, const QString& title, const QString& body, const QString& payload) {
    if (!m_initialized) {
        return;
    }
    State& state = *m_state;
    QVariantMap hints;
    if (!state.identity.desktopEntry.isEmpty()) {
        hints.insert(QStringLiteral("desktop-entry"), state.identity.desktopEntry);
    }
    QDBusMessage message = methodCall(QStringLiteral("Notify"));
    message << state.identity.applicationName                     // app_name
            << state.serverIds.value(id, 0u)                      // replaces_id
            << state.identity.desktopEntry                        // app_icon
            << title                                              // summary
            << (state.bodyMarkup ? body.toHtmlEscaped() : body)   // body
            << QStringList{QStringLiteral("default"), QString()}  // actions
            << hints                                              // hints
            << qint32(-1);                                        // expire_timeout
    const quint64 serial = ++state.serial;
    state.pendingShows.insert(id, serial);
    state.cancelledWhileShowing.remove(id);
    std::weak_ptr<State> weak = m_state;
    // The bus holds this handler until the service answers, so the handler holds the bus
    // only weakly: a strong hold would keep the two alive for each other for good.
    std::weak_ptr<DBusLink> weakBus = m_bus;
    m_bus->call(message, [weak, id, serial, payload, weakBus](const QDBusMessage& reply) {
        const auto current = weak.lock();
        if (!current) {
            return;
        }
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            logServicesWarning(QStringLiteral("Showing a notification failed: ") + reply.errorMessage());
            current->pendingShows.remove(id);
            return;
        }
        const uint serverId = firstUInt(reply);
        const bool latest = current->pendingShows.value(id) == serial;
        if (latest) {
            current->pendingShows.remove(id);
        }
        if (latest && current->cancelledWhileShowing.remove(id)) {
            QDBusMessage close =
                QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                               QString::fromLatin1(kInterface), QStringLiteral("CloseNotification"));
            close << serverId;
            if (const auto bus = weakBus.lock()) {
                bus->call(close, {});
            }
            return;
        }
        current->serverIds.insert(id, serverId);
        current->payloads.insert(serverId, payload);
    });
}

void FreedesktopNotifier::cancel(int id) {
    if (!m_initialized) {
        return;
    }
    State& state = *m_state;
    if (state.pendingShows.contains(id)) {
        state.cancelledWhileShowing.insert(id);
    }
    const auto known = state.serverIds.constFind(id);
    if (known == state.serverIds.constEnd()) {
        return;
    }
    const uint serverId = *known;
    forget(state, serverId);
    QDBusMessage message = methodCall(QStringLiteral("CloseNotification"));
    message << serverId;
    m_bus->call(message, [](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ErrorMessage) {
            logServicesWarning(QStringLiteral("Closing a notification failed: ") + reply.errorMessage());
        }
    });
}

}  // namespace calvora
