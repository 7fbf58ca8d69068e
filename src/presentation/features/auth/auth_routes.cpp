#include "presentation/features/auth/auth_routes.h"

namespace calvora {

namespace {

using Kind = AppPageKind;
constexpr const char* kByRule = kRouteNameByRule;

const AppRouteRow kRows[] = {
    {0, "/auth/login", kByRule, Kind::plain, "LoginScreen"},
    {0, "/register", kByRule, Kind::plain, "RegisterScreen"},
    {0, "/reset-password/:token", kByRule, Kind::keyed, "ResetPasswordScreen"},
    {0, "/complete-name", kByRule, Kind::plain, "CompleteNameScreen"},
    {0, "/user-type", kByRule, Kind::plain, "SelectUserTypeScreen"},
    {0, "/email-verification", kByRule, Kind::plain, "EmailVerificationScreen"},
    {0, "/auth/callback", kByRule, Kind::plain, "OAuthCallbackScreen"},
    {0, "/auth/social-callback", kByRule, Kind::plain, "OAuthCallbackScreen"},
};

}  // namespace

std::span<const AppRouteRow> authRouteRows() {
    return kRows;
}

}  // namespace calvora
