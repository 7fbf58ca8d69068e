#pragma once

#include "core/services/dbus_link.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace calvora {

// Who the program is towards the desktop's notification service.
struct NotifierIdentity {
    QString applicationName;  // "Calvora"
    QString applicationId;    // the Windows application user model id; unused here
    QString activatorGuid;    // the Windows notification activator; unused here
    QString desktopEntry;     // the desktop entry's name without ".desktop"
};

// Local desktop notifications, keyed by the program's own integer ids. A tap on a
// notification hands its payload text back.
class DesktopNotifier {
public:
    using TapHandler = std::function<void(const QString& payload)>;

    virtual ~DesktopNotifier() = default;
    // Starts the component; false when the desktop offers no notifications.
    virtual bool initialize(const NotifierIdentity& identity, TapHandler onTap) = 0;
    // Shows (or replaces) the notification with this id.
    virtual void show(int id, const QString& title, const QString& body, const QString& payload) = 0;
    virtual void cancel(int id) = 0;
};

// Notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Every call is asynchronous and
// its failure is logged, never reported.
class FreedesktopNotifier final : public DesktopNotifier {
public:
    static constexpr auto kService = "org.freedesktop.Notifications";
    static constexpr auto kPath = "/org/freedesktop/Notifications";
    static constexpr auto kInterface = "org.freedesktop.Notifications";

    explicit FreedesktopNotifier(std::shared_ptr<DBusLink> bus = sessionBusLink());

    bool initialize(const NotifierIdentity& identity, TapHandler onTap) override;
    void show(int id, const QString& title, const QString& body, const QString& payload) override;
    void cancel(int id) override;

private:
    struct State {
        NotifierIdentity identity;
        TapHandler onTap;
        bool bodyMarkup = true;           // until the service says otherwise
        QHash<int, uint> serverIds;       // our id -> the service's id
        QHash<uint, QString> payloads;    // the service's id -> payload
        QSet<int> cancelledWhileShowing;  // cancelled before the service answered
        QHash<int, quint64> pendingShows;
        quint64 serial = 0;
    };

    QDBusMessage methodCall(const QString& method) const;
    static void forget(State& state, uint serverId);

    std::shared_ptr<DBusLink> m_bus;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    bool m_initialized = false;
};

}  // namespace calvora
