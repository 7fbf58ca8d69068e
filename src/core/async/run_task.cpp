#include "core/async/run_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace calvora {

namespace detail {

bool pumpUntil(const std::function<bool()>& done, const RunTaskOptions& options) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done()) {
            break;
        }
        if (options.fakeTimers && options.fakeTimers->runNext()) {
            continue;
        }
        if (clock.elapsed() >= options.timeLimit.count()) {
            return false;
        }
        // Nothing ready: let real events (a network reply, a real timer) arrive.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace detail

bool runUntil(const std::function<bool()>& condition, RunTaskOptions options) {
    return detail::pumpUntil(condition, options);
}

}  // namespace calvora
