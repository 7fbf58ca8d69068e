#include "presentation/features/profile/profile_screens.h"

#include "presentation/features/profile/screens/change_password_screen.h"
#include "presentation/features/profile/screens/profile_edit_screen.h"

namespace calvora {

void registerProfileScreens(AppScreenRegistry& screens) {
    screens.add(QStringLiteral("/settings/profile"),
                {.build = [](const RouteState&) { return new ProfileEditScreen; }});
    screens.add(QStringLiteral("/settings/profile/change-password"),
                {.build = [](const RouteState&) { return new ChangePasswordScreen; }});
}

}  // namespace calvora
