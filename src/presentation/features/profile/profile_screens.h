#pragma once

// Wires the user's own profile pages into the route table: the profile edit page
// ("/settings/profile") and the change of password ("/settings/profile/change-password").
// Start-up calls it on the program's registry before the first router is built.
#include "presentation/common/routing/app_screen_registry.h"

namespace calvora {

void registerProfileScreens(AppScreenRegistry& screens);

}  // namespace calvora
