#pragma once

#include <span>

#include "presentation/common/routing/app_route_rows.h"

namespace calvora {

// The user's own profile pages inside the app frame: profile edit and the change of
// password.
// The program gathers them into its route table (ROUTES in this feature's
// calvora_add_feature call).
std::span<const AppRouteRow> profileRouteRows();

}  // namespace calvora
