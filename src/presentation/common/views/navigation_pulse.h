#pragma once

// The program's navigation change signal: an observer of the main router that keeps the
// page on top and emits changed() after every push, pop, removal and replacement (whether
// or not the top page changed). The root view lists its container's pulse among the app
// router's observers, after the app route observer:
//
//   AppRoutingOptions options;
//   options.observers.push_back(container.read(navigationPulseProvider).get());
//
//   connect(container.read(navigationPulseProvider).get(), &NavigationPulse::changed, this, [] { ... });

#include "core/router/route_observer.h"
#include "core/state/providers.h"

#include <QObject>

#include <memory>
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

// The pulse of a container's main router: each program (and test) has its own.
inline const Provider<std::shared_ptr<NavigationPulse>> navigationPulseProvider{
    "navigationPulseProvider", [](Ref) { return std::make_shared<NavigationPulse>(); }};

}  // namespace calvora
