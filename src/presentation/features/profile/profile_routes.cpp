#include "presentation/features/profile/profile_routes.h"

namespace calvora {

namespace {

using Kind = AppPageKind;
constexpr const char* kByRule = kRouteNameByRule;

const AppRouteRow kRows[] = {
    {1, "/settings/profile", kByRule, Kind::plain, "ProfileEditScreen"},
    {1, "/settings/profile/change-password", kByRule, Kind::plain, "ChangePasswordScreen"},
};

}  // namespace

std::span<const AppRouteRow> profileRouteRows() {
    return kRows;
}

}  // namespace calvora
