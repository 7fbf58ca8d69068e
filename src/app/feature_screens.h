#pragma once

namespace calvora {

class AppScreenRegistry;

// Registers every feature's screens on `screens`: the features that declare SCREENS in
// their calvora_add_feature call, in the order the build adds them. Defined in a file the
// build generates, so a new feature needs no edit here.
void registerFeatureScreens(AppScreenRegistry& screens);

}  // namespace calvora
