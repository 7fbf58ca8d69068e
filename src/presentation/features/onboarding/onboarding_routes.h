#pragma once

#include <span>

#include "presentation/common/routing/app_route_rows.h"

namespace calvora {

// The first-run pages: the permission requests, the initial preferences and the
// fabricator tour full-window, the company set-up wizard inside the app frame.
// The program gathers them into its route table (ROUTES in this feature's
// calvora_add_feature call).
std::span<const AppRouteRow> onboardingRouteRows();

}  // namespace calvora
