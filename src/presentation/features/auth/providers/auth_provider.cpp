#include "presentation/features/auth/providers/auth_provider.h"

#include <utility>

namespace calvora {

namespace {

std::optional<QString>& lastSignedOutEmailSlot() {
    static std::optional<QString> slot;
    return slot;
}

}  // namespace

AuthState AuthState::initial() {
    return AuthState{};
}

AuthState AuthState::signedOut() {
    AuthState state;
    state.status = AuthStatus::unauthenticated;
    return state;
}

AuthState AuthState::copyWith(const Changes& changes) const {
    AuthState next = *this;
    if (changes.status) {
        next.status = *changes.status;
    }
    if (changes.user) {
        next.user = changes.user;
    }
    if (changes.errorMessage) {
        next.errorMessage = changes.errorMessage;
    }
    if (changes.fieldErrors) {
        next.fieldErrors = changes.fieldErrors;
    }
    if (changes.needsUserType) {
        next.needsUserType = *changes.needsUserType;
    }
    if (changes.needsName) {
        next.needsName = *changes.needsName;
    }
    if (changes.needsSettingsConfirmation) {
        next.needsSettingsConfirmation = *changes.needsSettingsConfirmation;
    }
    if (changes.logoutReason) {
        next.logoutReason = changes.logoutReason;
    }
    if (changes.isImpersonating) {
        next.isImpersonating = *changes.isImpersonating;
    }
    if (changes.impersonatedUserName) {
        next.impersonatedUserName = changes.impersonatedUserName;
    }
    if (changes.originalToken) {
        next.originalToken = changes.originalToken;
    }
    if (changes.clearErrors) {
        next.errorMessage.reset();
        next.fieldErrors.reset();
    }
    if (changes.clearLogoutReason) {
        next.logoutReason.reset();
    }
    if (changes.clearImpersonation) {
        next.isImpersonating = false;
        next.impersonatedUserName.reset();
        next.originalToken.reset();
    }
    return next;
}

AuthState AuthNotifier::build() {
    return AuthState::initial();
}

void AuthNotifier::markSettingsConfirmed() {
    setState(state().copyWith({.needsSettingsConfirmation = false}));
}

void AuthNotifier::clearError() {
    setState(state().copyWith({.clearErrors = true}));
}

std::optional<QString> AuthNotifier::lastSignedOutEmail() {
    return lastSignedOutEmailSlot();
}

void AuthNotifier::setLastSignedOutEmail(std::optional<QString> email) {
    lastSignedOutEmailSlot() = std::move(email);
}

std::optional<QString> AuthNotifier::takeLastSignedOutEmail() {
    return std::exchange(lastSignedOutEmailSlot(), std::nullopt);
}

}  // namespace calvora
