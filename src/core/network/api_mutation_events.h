#pragma once

#include "core/state/providers.h"

#include <QObject>
#include <QString>

#include <memory>

namespace calvora {

// The broadcast of successful changes: every answered request other than GET and HEAD
// publishes its path (as the caller gave it, without base URL or query). Listeners match
// paths by substring (money freshness, side-bar counters). Delivery is queued on the event
// loop, never inside the request's own step, and nothing is replayed to late listeners.
// The program has one (apiMutationEventsProvider), fed by its backend client.
//
//   auto events = container.read(apiMutationEventsProvider);
//   connect(events.get(), &ApiMutationEvents::paths, this, [](const QString& path) { ... });
class ApiMutationEvents : public QObject {
    Q_OBJECT
public:
    ApiMutationEvents() = default;

    // Queues `path` for delivery on `paths`. ("emit" is taken by Qt.)
    void publish(const QString& path);

signals:
    void paths(const QString& path);
};

inline const Provider<std::shared_ptr<ApiMutationEvents>> apiMutationEventsProvider{
    "apiMutationEventsProvider", [](Ref) { return std::make_shared<ApiMutationEvents>(); }};

}  // namespace calvora
