#pragma once

// SIGINT and SIGTERM as an ordinary event: the signals are blocked and read from a
// signalfd, so the event loop ends between two requests, never inside one.
#include <QObject>

class QSocketNotifier;

namespace calvora::local_backend {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Call first in main(), before any thread starts, so every thread inherits the mask.
    static bool blockInProcess();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isWatching() const { return fd_ >= 0; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace calvora::local_backend
