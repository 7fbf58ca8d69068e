#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "app/routes/app_gates.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "app/routes/auth_notifier_listenable.h"
#include "presentation/common/routing/oauth_callback_link.h"
#include "presentation/common/routing/route_not_found_page.h"
#include "core/router/router.h"

namespace calvora {

class ProviderContainer;
class RouteAwareObserver;
class WorkspaceRoutingNotifier;

struct AppRoutingOptions {
    ProviderContainer* container = nullptr;     // the session (authProvider); required
    PermissionNotifier* permissions = nullptr;  // the permission state; null: none known
    AppScreenRegistry* screens = nullptr;       // null: the container's appScreenRegistryProvider
    PendingSignIns* pendingSignIns = nullptr;   // null: the container's pendingSignInsProvider
    // Every location the gates of the main router see (the screen tracker); tab routers
    // report nothing. May be empty.
    std::function<void(const QString& location)> reportLocation;
    // Observers of the main router after the app route observer (the navigation pulse).
    std::vector<RouteObserver*> observers;
    QString initialLocation = QStringLiteral("/splash");
};

// The program's routing: one set of gates over the session and permission state, the main
// router (starting at "/splash", reporting to the container's appRouteObserverProvider first), and routers for the
// workspace tabs, each over a table of its own and through the same gates. The gates run
// again on every router when the session or permission state changes as they care.
// Locations no route matches, and redirect loops, show the not-found page.
class AppRouting : public QObject {
    Q_OBJECT
public:
    explicit AppRouting(AppRoutingOptions options, QObject* parent = nullptr);
    ~AppRouting() override;

    Router& router() const { return *router_; }
    const AppGates& gates() const { return gates_; }
    AuthNotifierListenable& refreshNotifier() const { return *listenable_; }

    // A router for a workspace tab that starts at `location`. Owned by the caller, and
    // destroyed before this object (its pages ask this object for the session); the gates
    // stop refreshing it when it is destroyed.
    std::unique_ptr<Router> makeTabRouter(const QString& location, QObject* parent = nullptr) const;

    // The checked arguments of a sign-in callback location.
    OAuthCallbackArguments callbackArguments(const RouteState& state) const;
    // What the not-found page shows and reports for a router's error state.
    RouteMissDetails missDetails(const RouteState& errorState) const;

private:
    RouterConfig configFor(const QString& location, bool mainRouter) const;

    AppRoutingOptions options_;
    std::shared_ptr<PendingSignIns> pendingRecord_;      // keeps the container's record alive
    std::shared_ptr<RouteAwareObserver> routeObserver_;  // the container's, or its own without one
    AppGates gates_;
    AuthNotifierListenable* listenable_ = nullptr;
    Router* router_ = nullptr;
};

// Workspace tabs get their routers from `routing` (every tab router passes the same gates
// as the main router), and they belong to it: they end at the latest with it.
void attachWorkspaceRouting(WorkspaceRoutingNotifier& workspace, AppRouting& routing);

}  // namespace calvora
