#pragma once

#include "core/constants/app_enums.h"
#include "core/state/providers.h"
#include "session/auth/auth_provider.h"

namespace calvora {

// The signed-in user's type; fabricator when there is no user (a user without a type
// reads as a fabricator already).
inline const Provider<UserType> currentUserTypeProvider{"currentUserTypeProvider",
                                                        [](Ref ref) {
                                                            const AuthState& session = ref.watch(authProvider);
                                                            return session.user ? session.user->userType
                                                                                : UserType::fabricator;
                                                        },
                                                        {.autoDispose = true}};

// Whether the user may sell (quotes, orders, invoices): only shop users.
inline const Provider<bool> canSellProvider{
    "canSellProvider",
    [](Ref ref) { return ref.watch(currentUserTypeProvider) == UserType::fabricator; },
    {.autoDispose = true}};

}  // namespace calvora
