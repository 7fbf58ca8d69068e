#pragma once

// Wires the first-run screens into the route table: the company set-up wizard
// ("/company/setup", "?new=1" for a further company), the fabricator onboarding tour
// ("/fabricator-onboarding"), the initial preferences ("/initial-preferences") and the two
// permission requests ("/location-permission", "/notification-permission").
//
// Start-up calls it on AppScreenRegistry::instance() before the first router is built, and
// hands the permission holder in (PermissionScreensContext::usePermissionNotifier) and the
// device's preference store (OnboardingPreferences::usePreferenceStore).
#include "core/router/app/app_screen_registry.h"

namespace calvora {

void registerOnboardingScreens(AppScreenRegistry& screens);

}  // namespace calvora
