#pragma once

// Wires the sign-in screens into the application's route table:
//   "/auth/login"               LoginScreen (a page, not embedded)
//   "/register"                 RegisterScreen, its user type preset by query "utm_campaign"
//   "/reset-password/:token"    ResetPasswordScreen with the token and query "email"
//   "/email-verification"       EmailVerificationScreen
//   "/complete-name"            CompleteNameScreen
//   "/user-type"                SelectUserTypeScreen
//   "/auth/callback", "/auth/social-callback"
//                               OAuthCallbackScreen, built from the link only after the
//                               route table checked it (setOAuthCallbackScreen)
//
// Start-up calls it on the program's registry before the first router is built.

namespace calvora {

class AppScreenRegistry;

void registerAuthScreens(AppScreenRegistry& screens);

}  // namespace calvora
