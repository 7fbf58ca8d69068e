#include "core/router/route_observer.h"

#include "core/router/route_table.h"

namespace calvora {

bool RoutePage::isShell() const {
    return entry != nullptr && entry->isShell();
}

void RouteObserver::didPush(const RoutePage&, const RoutePage*) {
}
void RouteObserver::didPop(const RoutePage&, const RoutePage*) {
}
void RouteObserver::didRemove(const RoutePage&, const RoutePage*) {
}
void RouteObserver::didReplace(const RoutePage&, const RoutePage&) {
}

}  // namespace calvora
