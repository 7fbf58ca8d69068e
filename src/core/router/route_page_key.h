#pragma once

#include <QString>

#include "core/router/route_state.h"

namespace calvora {

// The key of a keyed page: the matched location, then (only with `withQuery` and when the
// location has a query) "?" and the query as written, then "|" and the router's own key.
// Locations that differ only in their query share a key unless `withQuery` is set.
QString routePageKey(const RouteState& state, bool withQuery = false);

}  // namespace calvora
