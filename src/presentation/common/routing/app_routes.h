#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "presentation/common/routing/app_route_rows.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "core/router/route_table.h"

namespace calvora {

// One route of the application's table, as features and tests see it.
struct AppRouteInfo {
    QString fullPath;  // the pattern, e.g. "/clients/detail/:id"; the registry's key
    QString name;      // empty for a route without a name
    AppPageKind pageKind;
    QString screen;    // the screen class the route shows (empty for a redirect-only route)
    bool insideFrame;  // shown inside the app frame (the shell)
};

// Every route of the table in table order (appRouteRows()): the full-window routes, then
// those inside the app frame (each child right after its parent).
const std::vector<AppRouteInfo>& appRouteCatalogue();
const AppRouteInfo* appRouteInfo(const QString& fullPath);

// The application's routes: the full-window pages (sign-in, onboarding, callbacks, the
// legacy aliases) and, last, one shell route that holds every page shown inside the app
// frame. Every call builds fresh entries (and so a fresh shell key per table). Pages are
// looked up in `screens` whenever one is built; a route without a registered screen shows
// the not-found page. `screens` must outlive the tables built from the entries.
// `vetting` checks the links of the sign-in callback routes (see oauth_callback_link.h);
// without it no token of a link is ever adopted.
std::vector<RouteEntry> buildAppRoutes(const AppScreenRegistry& screens, OAuthCallbackVetting vetting = {});
std::shared_ptr<const RouteTable> buildAppRouteTable(const AppScreenRegistry& screens,
                                                     OAuthCallbackVetting vetting = {});

}  // namespace calvora
