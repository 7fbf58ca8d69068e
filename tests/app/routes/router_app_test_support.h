#pragma once

#include "support/qt_printers.h"

#include <QString>

#include "core/constants/app_enums.h"
#include "data/models/company/auth_company.h"
#include "data/models/company/auth_user.h"
#include "core/state/state.h"
#include "session/auth/auth_provider.h"

namespace calvora::router_app_test {

inline AuthCompany company(const QString& id = QStringLiteral("c1")) {
    AuthCompany membership;
    membership.id = id;
    membership.name = QStringLiteral("Stone Works");
    return membership;
}

inline AuthUser user(const QString& email, bool withCompany, UserType type = UserType::fabricator) {
    AuthUser signedIn;
    signedIn.id = QStringLiteral("u-") + email;
    signedIn.name = QStringLiteral("Ann");
    signedIn.email = email;
    signedIn.userType = type;
    if (withCompany) {
        signedIn.company = company();
    }
    return signedIn;
}

inline AuthState signedIn(const AuthUser& who) {
    AuthState state;
    state.status = AuthStatus::authenticated;
    state.user = who;
    return state;
}

inline AuthState signedInShopUser(const QString& email = QStringLiteral("ann@shop.test")) {
    return signedIn(user(email, true));
}

inline AuthState loading() {
    return AuthState::initial();
}

inline AuthState signedOut() {
    return AuthState::signedOut();
}

}  // namespace calvora::router_app_test
