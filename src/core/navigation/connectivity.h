#pragma once

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <memory>

#include "core/state/notifier.h"
#include "core/state/providers.h"

namespace calvora {

// The kinds of connection the platform reports; `none` when there is no connection.
enum class ConnectionKind { none, ethernet, wifi, mobile, bluetooth, other };

// The platform's connectivity service: the current connection kinds, and their changes.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The kinds of the current connection; may fail.
    virtual QCoro::Task<QList<ConnectionKind>> checkConnectivity() = 0;

signals:
    void connectivityChanged(const QList<calvora::ConnectionKind>& kinds);
};

// Qt's network information: no connection when the system reports the network as
// disconnected, else the transport medium it reports (`other` when it does not know).
std::shared_ptr<ConnectivityMonitor> desktopConnectivityMonitor();

struct ConnectivityState {
    bool isOnline = true;

    bool operator==(const ConnectivityState&) const = default;
};

// Starts online, checks the current connection at once and follows the platform's
// changes: online exactly when the first kind reported is not `none` (no kind at all
// counts as none).
class ConnectivityNotifier : public Notifier<ConnectivityState> {
public:
    ConnectivityState build() override;

    // Asks the platform now and takes its answer; false, with the state left as it was,
    // when the check fails, else whether the machine is online.
    QCoro::Task<bool> checkConnectivity();

    static bool isOnlineFor(const QList<ConnectionKind>& kinds);
};

// The platform service the notifier asks; tests replace it.
inline const Provider<std::shared_ptr<ConnectivityMonitor>> connectivityMonitorProvider{
    "connectivityMonitorProvider", [](Ref) { return desktopConnectivityMonitor(); }};

inline const NotifierProvider<ConnectivityNotifier> connectivityProvider{"connectivityProvider"};

inline const Provider<bool> isOnlineProvider{"isOnlineProvider",
                                             [](Ref ref) { return ref.watch(connectivityProvider).isOnline; }};

}  // namespace calvora
