#pragma once

// Wires the first-run screens into the route table: the company set-up wizard
// ("/company/setup", "?new=1" for a further company), the fabricator onboarding tour
// ("/fabricator-onboarding"), the initial preferences ("/initial-preferences") and the two
// permission requests ("/location-permission", "/notification-permission").
//
// Start-up calls it on the program's registry before the first router is built. The tour
// keeps its flag in the container's preferenceStoreProvider; the permission screens reach
// the permission holder through permissionNotifierProvider.
#include "presentation/common/routing/app_screen_registry.h"

namespace calvora {

void registerOnboardingScreens(AppScreenRegistry& screens);

}  // namespace calvora
