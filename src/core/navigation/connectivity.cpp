#include "core/navigation/connectivity.h"

#include <QNetworkInformation>
#include <QPointer>

#include <utility>

#include "core/async/detach.h"

namespace calvora {

namespace {

ConnectionKind kindOfMedium(QNetworkInformation::TransportMedium medium) {
    switch (medium) {
        case QNetworkInformation::TransportMedium::Ethernet:
            return ConnectionKind::ethernet;
        case QNetworkInformation::TransportMedium::WiFi:
            return ConnectionKind::wifi;
        case QNetworkInformation::TransportMedium::Cellular:
            return ConnectionKind::mobile;
        case QNetworkInformation::TransportMedium::Bluetooth:
            return ConnectionKind::bluetooth;
        case QNetworkInformation::TransportMedium::Unknown:
            break;
    }
    return ConnectionKind::other;
}

class QtConnectivityMonitor final : public ConnectivityMonitor {
public:
    QtConnectivityMonitor() {
        if (!QNetworkInformation::instance()) {
            QNetworkInformation::loadDefaultBackend();
        }
        if (QNetworkInformation* information = QNetworkInformation::instance()) {
            connect(information, &QNetworkInformation::reachabilityChanged, this,
                    [this] { emit connectivityChanged(current()); });
            connect(information, &QNetworkInformation::transportMediumChanged, this,
                    [this] { emit connectivityChanged(current()); });
        }
    }

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return current(); }

private:
    static QList<ConnectionKind> current() {
        QNetworkInformation* information = QNetworkInformation::instance();
        if (!information) {
            // Without a backend nothing is known; the program assumes it is online.
            return {ConnectionKind::other};
        }
        if (information->reachability() == QNetworkInformation::Reachability::Disconnected) {
            return {ConnectionKind::none};
        }
        return {kindOfMedium(information->transportMedium())};
    }
};

}  // namespace

std::shared_ptr<ConnectivityMonitor> desktopConnectivityMonitor() {
    return std::make_shared<QtConnectivityMonitor>();
}

bool ConnectivityNotifier::isOnlineFor(const QList<ConnectionKind>& kinds) {
    return !kinds.isEmpty() && kinds.first() != ConnectionKind::none;
}

ConnectivityState ConnectivityNotifier::build() {
    const std::shared_ptr<ConnectivityMonitor> monitor = ref().watch(connectivityMonitorProvider);
    if (monitor) {
        const QMetaObject::Connection changes =
            QObject::connect(monitor.get(), &ConnectivityMonitor::connectivityChanged, monitor.get(),
                             [this](const QList<ConnectionKind>& kinds) {
                                 if (mounted()) {
                                     setState(ConnectivityState{isOnlineFor(kinds)});
                                 }
                             });
        ref().onDispose([changes] { QObject::disconnect(changes); });
        // Asked once the first state is in place (the answer may come at once).
        QMetaObject::invokeMethod(
            monitor.get(),
            [this] {
                if (mounted()) {
                    detach(checkConnectivity(), "connectivity check");
                }
            },
            Qt::QueuedConnection);
    }
    return ConnectivityState{};
}

QCoro::Task<bool> ConnectivityNotifier::checkConnectivity() {
    const std::shared_ptr<ConnectivityMonitor> monitor = ref().read(connectivityMonitorProvider);
    if (!monitor) {
        co_return false;
    }
    QList<ConnectionKind> kinds;
    try {
        auto checking = monitor->checkConnectivity();
        kinds = co_await checking;
    } catch (...) {
        co_return false;
    }
    if (!mounted()) {
        co_return false;
    }
    const bool online = isOnlineFor(kinds);
    setState(ConnectivityState{online});
    co_return online;
}

}  // namespace calvora
