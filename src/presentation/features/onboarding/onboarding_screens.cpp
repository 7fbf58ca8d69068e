#include "presentation/features/onboarding/onboarding_screens.h"

#include "presentation/features/onboarding/screens/fabricator_onboarding_screen.h"
#include "presentation/features/onboarding/screens/initial_preferences_screen.h"
#include "presentation/features/onboarding/screens/permission_screens.h"

namespace calvora {

void registerOnboardingScreens(AppScreenRegistry& screens) {
    screens.add(QStringLiteral("/fabricator-onboarding"),
                {.build = [](const RouteState&) { return new FabricatorOnboardingScreen; }});
    screens.add(QStringLiteral("/initial-preferences"),
                {.build = [](const RouteState&) { return new InitialPreferencesScreen; }});
    screens.add(QStringLiteral("/location-permission"),
                {.build = [](const RouteState&) { return new LocationPermissionScreen; }});
    screens.add(QStringLiteral("/notification-permission"),
                {.build = [](const RouteState&) { return new NotificationPermissionScreen; }});
}

}  // namespace calvora
