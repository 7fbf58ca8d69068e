#include "presentation/features/onboarding/onboarding_routes.h"

namespace calvora {

namespace {

using Kind = AppPageKind;
constexpr const char* kByRule = kRouteNameByRule;

const AppRouteRow kRows[] = {
    {0, "/location-permission", kByRule, Kind::plain, "LocationPermissionScreen"},
    {0, "/notification-permission", kByRule, Kind::plain, "NotificationPermissionScreen"},
    {0, "/initial-preferences", kByRule, Kind::plain, "InitialPreferencesScreen"},
    {0, "/fabricator-onboarding", kByRule, Kind::plain, "FabricatorOnboardingScreen"},
    {1, "/company/setup", kByRule, Kind::plain, "CompanySetupWizardScreen"},
};

}  // namespace

std::span<const AppRouteRow> onboardingRouteRows() {
    return kRows;
}

}  // namespace calvora
