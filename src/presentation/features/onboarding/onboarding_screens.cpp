#include "presentation/features/onboarding/onboarding_screens.h"

#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"
#include "presentation/features/onboarding/screens/fabricator_onboarding_screen.h"
#include "presentation/features/onboarding/screens/initial_preferences_screen.h"
#include "presentation/features/onboarding/screens/permission_screens.h"

namespace calvora {

void registerOnboardingScreens(AppScreenRegistry& screens) {
    // "?new=1" creates a further company; any other value (or none) sets up the user's own.
    screens.add(
        QStringLiteral("/company/setup"), {.build = [](const RouteState& state) {
            return new CompanySetupWizardScreen(state.queryParameter(QStringLiteral("new")) == QStringLiteral("1"));
        }});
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
