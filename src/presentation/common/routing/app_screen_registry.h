#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <optional>

#include "presentation/common/routing/oauth_callback_link.h"
#include "core/router/route_table.h"
#include "core/state/providers.h"

#include <memory>

namespace calvora {

// What a feature registers for one route of the application's route table.
struct ScreenRegistration {
    // Builds the screen from the route state (path parameters, query, extra object).
    PageBuilder build{};
    // Optional: told when the router keeps the page for a new state (same page key, other
    // location, query or extra). A route without it gets a fresh page whenever its
    // location changes, so a screen that cannot follow changes never shows stale data.
    PageUpdater update{};
    // Optional, for routes that stay only with a fitting extra object
    // ("/company/pricing-settings" needs a Company, "/settings/facilities/service-areas" a
    // Facility): whether the extra object is what the screen needs. Without it those
    // routes always redirect away.
    std::function<bool(const std::any& extra)> acceptsExtra{};
};

// Builds the sign-in callback screen from the checked link (see oauth_callback_link.h).
using OAuthCallbackScreenBuilder = std::function<QWidget*(const OAuthCallbackArguments& arguments)>;

// The accepter for an extra object of type T (extra objects are passed by value).
template <typename T>
std::function<bool(const std::any&)> extraIs() {
    return [](const std::any& extra) { return std::any_cast<T>(&extra) != nullptr; };
}

// Where features wire their screens into the route table.
//
// A route is addressed by its full path pattern exactly as the table writes it
// ("/clients/detail/:id", "/settings/omie", "/inventory/receipts/:id"): every route has
// one, also the routes without a name. appRouteCatalogue() (app_routes.h) lists them with
// the screen each one expects.
//
// Each feature offers one function that registers its screens, e.g.
//
//   void registerClientScreens(AppScreenRegistry& screens) {
//       screens.add("/clients", {.build = [](const RouteState&) { return new ClientsListScreen; }});
//       screens.add("/clients/detail/:id",
//                   {.build = [](const RouteState& s) { return new ClientDetailScreen(s.pathParameter("id")); },
//                    .update = ...});
//   }
//
// and the program's start-up calls it on the registry of its container
// (appScreenRegistryProvider) before the first router is built (screens looked up later
// still work: the table asks the registry each time it builds a page). Until a route has a
// screen it shows the not-found page.
//
// The app frame around the pages inside the shell is registered the same way
// (setShellFrame); until then the pages stand in a plain frame.
//
// The two sign-in callback routes ("/auth/callback", "/auth/social-callback") take their
// screen through setOAuthCallbackScreen instead of add(): that screen never sees the raw
// link, only its arguments after the token was checked against the sign-ins this program
// started.
//
// UI thread only.
class AppScreenRegistry {
public:
    AppScreenRegistry() = default;
    AppScreenRegistry(const AppScreenRegistry&) = delete;
    AppScreenRegistry& operator=(const AppScreenRegistry&) = delete;

    // Wires a screen to a route; a later registration for the same route replaces the
    // earlier one. False (with a warning, nothing registered) for a pattern that is not a
    // route of the table with a page, for the callback routes and for a registration
    // without a builder.
    bool add(const QString& fullPath, ScreenRegistration registration);
    void remove(const QString& fullPath);
    const ScreenRegistration* find(const QString& fullPath) const;
    bool contains(const QString& fullPath) const { return find(fullPath) != nullptr; }
    QStringList registeredPaths() const { return screens_.keys(); }

    // The screen of both sign-in callback routes.
    void setOAuthCallbackScreen(OAuthCallbackScreenBuilder builder) { oauthCallbackScreen_ = std::move(builder); }
    const OAuthCallbackScreenBuilder& oauthCallbackScreen() const { return oauthCallbackScreen_; }

    // The frame of the app shell (the page frame with its navigation) around `child`.
    void setShellFrame(ShellBuilder frame) { shellFrame_ = std::move(frame); }
    const ShellBuilder& shellFrame() const { return shellFrame_; }

private:
    QMap<QString, ScreenRegistration> screens_;
    ShellBuilder shellFrame_;
    OAuthCallbackScreenBuilder oauthCallbackScreen_;
};

// The program's registry: empty here; start-up overrides it with one that holds the
// features' screens, tests with their own.
inline const Provider<std::shared_ptr<AppScreenRegistry>> appScreenRegistryProvider{
    "appScreenRegistryProvider", [](Ref) { return std::make_shared<AppScreenRegistry>(); }};

}  // namespace calvora
