#include "core/router/app_route_observer.h"

#include <algorithm>

namespace calvora {

RouteAware::~RouteAware() {
    const std::vector<RouteAwareObserver*> observers = observers_;
    for (RouteAwareObserver* observer : observers) {
        observer->unsubscribe(this);
    }
}

RouteAwareObserver::~RouteAwareObserver() {
    for (auto& [id, list] : subscribers_) {
        for (RouteAware* aware : list) {
            std::erase(aware->observers_, this);
        }
    }
}

void RouteAwareObserver::subscribe(RouteAware* aware, quint64 pageId) {
    if (!aware) {
        return;
    }
    std::vector<RouteAware*>& list = subscribers_[pageId];
    if (std::find(list.begin(), list.end(), aware) != list.end()) {
        return;
    }
    list.push_back(aware);
    if (std::find(aware->observers_.begin(), aware->observers_.end(), this) == aware->observers_.end()) {
        aware->observers_.push_back(this);
    }
    aware->didPush();
}

void RouteAwareObserver::unsubscribe(RouteAware* aware) {
    for (auto it = subscribers_.begin(); it != subscribers_.end();) {
        std::erase(it->second, aware);
        it = it->second.empty() ? subscribers_.erase(it) : std::next(it);
    }
    if (aware) {
        std::erase(aware->observers_, this);
    }
}

std::size_t RouteAwareObserver::subscriptionCount() const {
    std::size_t count = 0;
    for (const auto& [id, list] : subscribers_) {
        count += list.size();
    }
    return count;
}

void RouteAwareObserver::tell(quint64 pageId, void (RouteAware::*event)()) {
    const auto it = subscribers_.find(pageId);
    if (it == subscribers_.end()) {
        return;
    }
    // A subscriber may unsubscribe (or another one) while being told.
    const std::vector<RouteAware*> list = it->second;
    for (RouteAware* aware : list) {
        const auto now = subscribers_.find(pageId);
        if (now != subscribers_.end() &&
            std::find(now->second.begin(), now->second.end(), aware) != now->second.end()) {
            (aware->*event)();
        }
    }
}

void RouteAwareObserver::didPush(const RoutePage&, const RoutePage* previousRoute) {
    if (previousRoute) {
        tell(previousRoute->id, &RouteAware::didPushNext);
    }
}

void RouteAwareObserver::didPop(const RoutePage& route, const RoutePage* previousRoute) {
    tell(route.id, &RouteAware::didPop);
    if (previousRoute) {
        tell(previousRoute->id, &RouteAware::didPopNext);
    }
}

}  // namespace calvora
