#pragma once

#include <span>

#include "presentation/common/routing/app_route_rows.h"

namespace calvora {

// The sign-in pages, all full-window: sign-in, registration, password reset, name and user
// type, e-mail verification and the two sign-in callbacks (their screen is set with
// setOAuthCallbackScreen).
// The program gathers them into its route table (ROUTES in this feature's
// calvora_add_feature call).
std::span<const AppRouteRow> authRouteRows();

}  // namespace calvora
