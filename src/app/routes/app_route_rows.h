#pragma once

#include <QString>

#include <span>

#include "presentation/common/routing/app_route_rows.h"

namespace calvora {

// The routes the app itself holds: the older addresses kept working, the calendar
// callbacks, and the pages of areas that have no feature folder in the tree yet. A
// feature that lands takes its rows into its own <feature>_routes.cpp.
std::span<const AppRouteRow> appOwnRouteRows();

// The page key of the drawing editor: "drawing_", the project id, "_", and the drawing id
// (query "drawingId") or "new"; the step, view and scratch flag stay out of it.
QString drawingPageKey(const RouteState& state);

}  // namespace calvora
