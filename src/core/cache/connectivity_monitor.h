#pragma once

#include <QList>
#include <QNetworkInformation>
#include <QObject>

#include <QCoroTask>

namespace calvora {

// The kinds of connection the device reports, the most relevant first. A list whose
// first kind is `none` (or an empty list) means offline.
enum class ConnectionKind { none, wifi, ethernet, mobile, bluetooth, vpn, other };

// Tells whether the device has a network connection and when that changes.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ConnectivityMonitor() override = default;

    // The current connection.
    virtual QCoro::Task<QList<calvora::ConnectionKind>> checkConnectivity() = 0;

signals:
    // Every report of the platform, repeated equal reports included.
    void connectivityChanged(QList<calvora::ConnectionKind> kinds);
};

// True when the first kind of a report is a connection.
bool isConnected(const QList<ConnectionKind>& kinds);

// The platform's connection through Qt's network information (NetworkManager on Linux).
// Where no backend can tell, the device counts as connected: requests then find out.
class NetworkInformationConnectivity final : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit NetworkInformationConnectivity(QObject* parent = nullptr);

    QCoro::Task<QList<calvora::ConnectionKind>> checkConnectivity() override;

    // The report for what the backend says; `known` false when there is no backend.
    static QList<ConnectionKind> kindsFor(bool known, QNetworkInformation::Reachability reachability,
                                          QNetworkInformation::TransportMedium medium);

private:
    QList<ConnectionKind> current() const;
};

}  // namespace calvora
