#pragma once

#include <QObject>
#include <QString>

namespace calvora {

// The broadcast of successful changes: every answered request other than GET and HEAD
// publishes its path (as the caller gave it, without base URL or query). Listeners match
// paths by substring (money freshness, side-bar counters). Delivery is queued on the event
// loop, never inside the request's own step, and nothing is replayed to late listeners.
//
//   connect(&ApiMutationEvents::instance(), &ApiMutationEvents::paths, this,
//           [](const QString& path) { ... });
class ApiMutationEvents : public QObject {
    Q_OBJECT
public:
    static ApiMutationEvents& instance();

    // Queues `path` for delivery on `paths`. ("emit" is taken by Qt.)
    static void publish(const QString& path);

signals:
    void paths(const QString& path);

private:
    ApiMutationEvents() = default;
};

}  // namespace calvora
