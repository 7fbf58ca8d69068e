#pragma once

// Where the sign-in screens send the user after a step, in one place so that the login
// view, the registration view and their embedded forms agree.

#include "core/constants/app_enums.h"
#include "session/auth/auth_provider.h"

#include <QString>

#include <optional>

class QWidget;

namespace calvora {

// After a sign-in that ended in `step`: "/user-type", "/complete-name" or
// "/initial-preferences" for a step still due; for `authenticated` the start page
// (postSignInRoute), or nothing inside the sign-in prompt (the user stays on the page
// under it); nothing for `error`.
std::optional<QString> routeAfterSignIn(SocialAuthStep step, bool embedded, const AuthState& session);

// After a registration as `type`: "/company/setup" for a fabricator (also inside the
// sign-in prompt); otherwise the start page, or nothing inside the prompt.
std::optional<QString> routeAfterRegistration(UserType type, bool embedded, const AuthState& session);

// Closes the sheet (the modal route) that holds `view`; nothing when it stands in none.
void closeEnclosingSheet(QWidget* view);

}  // namespace calvora
