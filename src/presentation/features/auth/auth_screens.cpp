#include "presentation/features/auth/auth_screens.h"

#include "presentation/common/routing/app_route_arguments.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "presentation/features/auth/screens/complete_name_screen.h"
#include "presentation/features/auth/screens/email_verification_screen.h"
#include "presentation/features/auth/screens/login_screen.h"
#include "presentation/features/auth/screens/oauth_callback_screen.h"
#include "presentation/features/auth/screens/register_screen.h"
#include "presentation/features/auth/screens/reset_password_screen.h"
#include "presentation/features/auth/screens/select_user_type_screen.h"

namespace calvora {

void registerAuthScreens(AppScreenRegistry& screens) {
    screens.add(QStringLiteral("/auth/login"), {.build = [](const RouteState&) { return new LoginScreen(false); }});
    screens.add(QStringLiteral("/register"), {.build = [](const RouteState& state) {
                    const std::optional<QString> campaign = route_args::query(state, QStringLiteral("utm_campaign"));
                    return new RegisterScreen(false, RegisterScreen::userTypeForCampaign(campaign));
                }});
    screens.add(QStringLiteral("/reset-password/:token"), {.build = [](const RouteState& state) {
                    return new ResetPasswordScreen(state.pathParameter(QStringLiteral("token")),
                                                   route_args::query(state, QStringLiteral("email")));
                }});
    screens.add(QStringLiteral("/email-verification"),
                {.build = [](const RouteState&) { return new EmailVerificationScreen; }});
    screens.add(QStringLiteral("/complete-name"), {.build = [](const RouteState&) { return new CompleteNameScreen; }});
    screens.add(QStringLiteral("/user-type"), {.build = [](const RouteState&) { return new SelectUserTypeScreen; }});
    screens.setOAuthCallbackScreen(
        [](const OAuthCallbackArguments& arguments) { return new OAuthCallbackScreen(arguments); });
}

}  // namespace calvora
