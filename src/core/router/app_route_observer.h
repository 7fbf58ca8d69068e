#pragma once

#include <QtGlobal>

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/router/route_observer.h"
#include "core/state/providers.h"

namespace calvora {

class RouteAwareObserver;

// A screen that wants to know when its page is covered or shown again. Subscriptions end
// by themselves when the object is destroyed.
class RouteAware {
public:
    RouteAware() = default;
    RouteAware(const RouteAware&) = delete;
    RouteAware& operator=(const RouteAware&) = delete;
    virtual ~RouteAware();

    virtual void didPush() {}      // the page was pushed (also told once when subscribing)
    virtual void didPop() {}       // the page was closed
    virtual void didPushNext() {}  // a page was put on top of it
    virtual void didPopNext() {}   // the page on top of it was closed: it shows again

private:
    friend class RouteAwareObserver;
    std::vector<RouteAwareObserver*> observers_;
};

// Passes a router's page events to the screens subscribed to the pages concerned.
class RouteAwareObserver : public RouteObserver {
public:
    RouteAwareObserver() = default;
    RouteAwareObserver(const RouteAwareObserver&) = delete;
    RouteAwareObserver& operator=(const RouteAwareObserver&) = delete;
    ~RouteAwareObserver() override;

    // `pageId` is the RoutePage id of the subscriber's own page (RouterView::pageIdOf).
    void subscribe(RouteAware* aware, quint64 pageId);
    void unsubscribe(RouteAware* aware);
    // Subscriptions held, over all pages.
    std::size_t subscriptionCount() const;

    void didPush(const RoutePage& route, const RoutePage* previousRoute) override;
    void didPop(const RoutePage& route, const RoutePage* previousRoute) override;

private:
    void tell(quint64 pageId, void (RouteAware::*event)());

    std::unordered_map<quint64, std::vector<RouteAware*>> subscribers_;
};

// The observer the application's main router reports to first, kept for the run; screens
// subscribe to the one of their container.
inline const Provider<std::shared_ptr<RouteAwareObserver>> appRouteObserverProvider{
    "appRouteObserverProvider", [](Ref) { return std::make_shared<RouteAwareObserver>(); }};

}  // namespace calvora
