#include "core/network/api_mutation_events.h"

#include <QMetaObject>

namespace calvora {

void ApiMutationEvents::publish(const QString& path) {
    // Queued with this object as the context: dropped if it is gone before delivery.
    QMetaObject::invokeMethod(
        this, [this, path] { emit paths(path); }, Qt::QueuedConnection);
}

}  // namespace calvora
