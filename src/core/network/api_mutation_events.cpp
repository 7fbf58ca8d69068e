#include "core/network/api_mutation_events.h"

#include <QMetaObject>

namespace calvora {

ApiMutationEvents& ApiMutationEvents::instance() {
    static ApiMutationEvents* events = new ApiMutationEvents;  // lives until the process ends
    return *events;
}

void ApiMutationEvents::publish(const QString& path) {
    ApiMutationEvents* events = &instance();
    QMetaObject::invokeMethod(
        events, [events, path] { emit events->paths(path); }, Qt::QueuedConnection);
}

}  // namespace calvora
