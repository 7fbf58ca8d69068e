#pragma once

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace calvora {

struct RouteState;

// How a route's page is keyed (pages whose key stays the same are kept, not rebuilt).
enum class AppPageKind {
    plain,           // the router's own key (a fresh page per location when the screen has no update hook)
    keyed,           // routePageKey(state): the matched location, query left out
    keyedWithQuery,  // routePageKey(state, true): a location differing only in its query is a new page
    explicitKey,     // a key of its own: the row's pageKey, or the whole location with its query
    redirectOnly,    // no page: the route always sends elsewhere
};

// A row's name: by the naming rule (the full path without its trailing parameter
// segments), none, or the one the row gives.
inline constexpr const char* kRouteNameByRule = nullptr;
inline constexpr const char* kRouteNoName = "";

// Where a route sends instead of showing its page; none to stay.
using AppRouteRedirect = std::optional<QString> (*)(const RouteState& state);
// The key of an explicitKey row's page.
using AppRoutePageKey = QString (*)(const RouteState& state);

// One row of the application's route table, as the code that owns the route declares it:
// plain constant data, so a feature's rows are a static array beside its screens.
struct AppRouteRow {
    int level;         // 0: full-window; 1: inside the app frame; 2: child of the level-1 row above
    const char* path;  // level 2: relative to its parent
    const char* name;  // kRouteNameByRule, kRouteNoName or the name itself
    AppPageKind kind;
    const char* screen;  // the screen class the route shows ("" for a redirect-only route)
    // Older addresses: where they lead now (the query is dropped).
    const char* aliasTarget = nullptr;
    // A redirect of the route's own (a callback that leads on, a page that needs a query).
    AppRouteRedirect redirect = nullptr;
    // Routes that stay only with an extra object their screen accepts
    // (ScreenRegistration::acceptsExtra): where they send otherwise.
    const char* awayWithoutExtra = nullptr;
    // explicitKey rows: the page's key; without it, the whole location with its query.
    AppRoutePageKey pageKey = nullptr;
};

// The rows one owner (common, the app, a feature) brings to the table.
struct AppRouteGroup {
    QString owner;  // "common", "app", or the feature's folder under presentation/features/
    std::span<const AppRouteRow> rows;
};

// The pages of common itself: the splash page shown while the session is restored.
std::span<const AppRouteRow> commonRouteRows();

// The rows of the whole table in matching order, gathered by the program from common, the
// app and every feature that declares ROUTES in its calvora_add_feature call. Defined by
// the program's route table (app/routes/app_route_table.cpp), which the routing library
// links, so screens and the registry here see every route without knowing the features.
const std::vector<AppRouteRow>& appRouteRows();

}  // namespace calvora
