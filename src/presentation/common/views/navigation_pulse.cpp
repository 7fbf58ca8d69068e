#include "presentation/common/views/navigation_pulse.h"

namespace calvora {

NavigationPulse::NavigationPulse(QObject* parent) : QObject(parent) {
}

bool NavigationPulse::isCurrent(const RoutePage& route) const {
    return current_ && current_->id == route.id;
}

void NavigationPulse::setCurrent(const RoutePage* route) {
    if (route)
        current_ = *route;
    else
        current_.reset();
}

void NavigationPulse::didPush(const RoutePage& route, const RoutePage*) {
    setCurrent(&route);
    emit changed();
}

void NavigationPulse::didPop(const RoutePage&, const RoutePage* previousRoute) {
    setCurrent(previousRoute);
    emit changed();
}

void NavigationPulse::didRemove(const RoutePage& route, const RoutePage* previousRoute) {
    if (isCurrent(route))
        setCurrent(previousRoute);
    emit changed();
}

void NavigationPulse::didReplace(const RoutePage& newRoute, const RoutePage& oldRoute) {
    if (isCurrent(oldRoute))
        setCurrent(&newRoute);
    emit changed();
}

}  // namespace calvora
