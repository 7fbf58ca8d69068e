#include "app/routes/app_router.h"

#include <utility>

#include "presentation/common/shell/workspace_routing.h"

#include "presentation/common/routing/app_routes.h"
#include "core/router/app_route_observer.h"
#include "core/state/provider_container.h"
#include "core/state/providers.h"
#include "session/auth/auth_carry_over.h"

namespace calvora {

namespace {

AuthState sessionOf(ProviderContainer* container) {
    if (!container) {
        return AuthState::signedOut();
    }
    return container->read(authProvider);
}

// The container's carry-over, held for the router's life; without a container nobody
// signed out.
std::function<std::optional<QString>()> lastSignedOutEmailOf(ProviderContainer* container) {
    if (!container) {
        return {};
    }
    return [carryOver = container->read(authCarryOverProvider)] { return carryOver->takeLastSignedOutEmail(); };
}

}  // namespace

AppRouting::AppRouting(AppRoutingOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      gates_(GateInputs{
          .session = [container = options_.container] { return sessionOf(container); },
          .permissions = options_.permissions ? std::function<PermissionState()>(
                                                    [permissions = QPointer<PermissionNotifier>(options_.permissions)] {
                                                        return permissions ? permissions->state() : PermissionState{};
                                                    })
                                              : std::function<PermissionState()>(),
          .takeLastSignedOutEmail = lastSignedOutEmailOf(options_.container),
          .reportLocation = options_.reportLocation,
      }) {
    if (!options_.screens && options_.container) {
        options_.screens = options_.container->read(appScreenRegistryProvider).get();
    }
    if (!options_.pendingSignIns) {
        // Without a container nothing was started here, so every token is refused.
        pendingRecord_ =
            options_.container ? options_.container->read(pendingSignInsProvider) : std::make_shared<PendingSignIns>();
        options_.pendingSignIns = pendingRecord_.get();
    }
    listenable_ = new AuthNotifierListenable(options_.container, options_.permissions, this);

    RouterConfig config = configFor(options_.initialLocation, true);
    routeObserver_ = options_.container ? options_.container->read(appRouteObserverProvider)
                                        : std::make_shared<RouteAwareObserver>();
    config.observers.insert(config.observers.begin(), routeObserver_.get());
    for (RouteObserver* observer : options_.observers) {
        config.observers.push_back(observer);
    }
    router_ = new Router(std::move(config), this);
    router_->refreshOn(listenable_, &AuthNotifierListenable::changed);
}

AppRouting::~AppRouting() = default;

RouterConfig AppRouting::configFor(const QString& location, bool mainRouter) const {
    RouterConfig config;
    config.table =
        buildAppRouteTable(*options_.screens, [this](const RouteState& state) { return callbackArguments(state); });
    config.initialLocation = location;
    config.redirect = gates_.redirect(mainRouter);
    config.errorBuilder = [this](const RouteState& state) -> QWidget* {
        return new RouteNotFoundPage(missDetails(state));
    };
    return config;
}

std::unique_ptr<Router> AppRouting::makeTabRouter(const QString& location, QObject* parent) const {
    auto router = std::make_unique<Router>(configFor(location, false), parent);
    router->refreshOn(listenable_, &AuthNotifierListenable::changed);
    return router;
}

OAuthCallbackArguments AppRouting::callbackArguments(const RouteState& state) const {
    return oauthCallbackArguments(state, *options_.pendingSignIns, sessionOf(options_.container));
}

RouteMissDetails AppRouting::missDetails(const RouteState& errorState) const {
    const AuthState session = sessionOf(options_.container);
    RouteMissDetails details;
    details.location = errorState.location();
    details.matchedLocation = errorState.matchedLocation;
    details.authenticated = session.isAuthenticated();
    details.needsUserType = session.needsUserType;
    details.routerError = errorState.error;
    return details;
}

void attachWorkspaceRouting(WorkspaceRoutingNotifier& workspace, AppRouting& routing) {
    QPointer<AppRouting> owner(&routing);
    workspace.attach(
        [owner](const QString& location) -> std::unique_ptr<Router> {
            if (!owner) {
                return nullptr;
            }
            // A child of the routing, so that no tab router outlives the gates it asks.
            return owner->makeTabRouter(location, owner.data());
        },
        &routing.router());
}

}  // namespace calvora
