#include "core/cache/connectivity_monitor.h"

namespace calvora {

bool isConnected(const QList<ConnectionKind>& kinds) {
    return !kinds.isEmpty() && kinds.first() != ConnectionKind::none;
}

NetworkInformationConnectivity::NetworkInformationConnectivity(QObject* parent) : ConnectivityMonitor(parent) {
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

QCoro::Task<QList<ConnectionKind>> NetworkInformationConnectivity::checkConnectivity() {
    co_return current();
}

QList<ConnectionKind> NetworkInformationConnectivity::current() const {
    const QNetworkInformation* information = QNetworkInformation::instance();
    if (!information) {
        return kindsFor(false, QNetworkInformation::Reachability::Unknown,
                        QNetworkInformation::TransportMedium::Unknown);
    }
    return kindsFor(true, information->reachability(), information->transportMedium());
}

QList<ConnectionKind> NetworkInformationConnectivity::kindsFor(bool known,
                                                               QNetworkInformation::Reachability reachability,
                                                               QNetworkInformation::TransportMedium medium) {
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    if (!known || reachability == Reachability::Unknown) {
        return {ConnectionKind::other};
    }
    if (reachability == Reachability::Disconnected) {
        return {ConnectionKind::none};
    }
    switch (medium) {
    case Medium::Ethernet:
        return {ConnectionKind::ethernet};
    case Medium::WiFi:
        return {ConnectionKind::wifi};
    case Medium::Cellular:
        return {ConnectionKind::mobile};
    case Medium::Bluetooth:
        return {ConnectionKind::bluetooth};
    case Medium::Unknown:
        break;
    }
    return {ConnectionKind::other};
}

}  // namespace calvora
