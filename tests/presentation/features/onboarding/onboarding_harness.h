#pragma once

// The harness options of the first-run screen tests: the screens of this area registered.
#include "presentation/features/onboarding/onboarding_screens.h"
#include "screen_test_support.h"

namespace calvora::screen_testing {

inline HarnessOptions onboardingOptions(HarnessOptions options = {}) {
    options.registerScreens = [](AppScreenRegistry& screens) { registerOnboardingScreens(screens); };
    return options;
}

}  // namespace calvora::screen_testing
