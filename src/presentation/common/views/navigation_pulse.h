#pragma once

// The program-wide navigation change signal: an observer of the main router that keeps
// the page on top and emits changed() after every push, pop, removal and replacement
// (whether or not the top page changed). The app router lists navigationPulse() among its
// observers, after the app route observer:
//
//   AppRoutingOptions options;
//   options.observers.push_back(&navigationPulse());
//
//   connect(&navigationPulse(), &NavigationPulse::changed, this, [] { ... });

#include "core/router/route_observer.h"

#include <QObject>

#include <optional>

namespace calvora {

class NavigationPulse : public QObject, public RouteObserver {
    Q_OBJECT
public:
    explicit NavigationPulse(QObject* parent = nullptr);

    // The page last seen on top of the navigator (none at first).
    const std::optional<RoutePage>& currentRoute() const { return current_; }

    void didPush(const RoutePage& route, const RoutePage* previousRoute) override;
    void didPop(const RoutePage& route, const RoutePage* previousRoute) override;
    void didRemove(const RoutePage& route, const RoutePage* previousRoute) override;
    void didReplace(const RoutePage& newRoute, const RoutePage& oldRoute) override;

signals:
    void changed();

private:
    bool isCurrent(const RoutePage& route) const;
    void setCurrent(const RoutePage* route);

    std::optional<RoutePage> current_;
};

// The program's one pulse, made at first use.
NavigationPulse& navigationPulse();

}  // namespace calvora
