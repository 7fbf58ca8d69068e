#include "presentation/features/settings/providers/timezone_providers.h"

#include "core/timezone/timezone_service.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/settings/providers/user_settings_provider.h"

#include <optional>

namespace calvora {

namespace {

std::optional<QString> companyZoneOf(const AuthState& state) {
    const AuthCompany* company = state.company();
    return company ? company->timezone : std::nullopt;
}

// The zone of the settings held now (the earlier ones while they load again).
std::optional<QString> userZoneOf(const AsyncValue<std::optional<UserSettings>>& settings) {
    const std::optional<UserSettings>* held = settings.valueOrNull();
    if (!held || !*held) {
        return std::nullopt;
    }
    return (*held)->timezone;
}

}  // namespace

const Provider<QString> companyTimezoneProvider{
    "companyTimezoneProvider", [](Ref ref) {
        const std::optional<QString> company = ref.watch(authProvider.select(companyZoneOf));
        const std::optional<QString> user = ref.watch(userSettingsProvider.select(userZoneOf));
        return TimezoneService::resolveCompanyTimezone(company, user);
    }};

const Provider<QString> userTimezoneProvider{
    "userTimezoneProvider",
    [](Ref ref) { return TimezoneService::resolveUserTimezone(ref.watch(userSettingsProvider.select(userZoneOf))); }};

}  // namespace calvora
