#pragma once

// The session holder: who is signed in, as one immutable AuthState behind authProvider.
//
// Every screen that needs the user, the company membership, the role or a permission
// watches authProvider; the router's gates redirect on `status` and on the three "needs"
// flags; the root view keeps the splash while `status` is initial or loading.
//
// This file holds the state, its transitions that need no backend, and the program-wide
// slot of the last signed-out e-mail. The operations that load or change a session
// through the backend (start-up restore, sign-in, sign-out, impersonation) belong to the
// same holder and are added here with the session repository.
#include <QMap>
#include <QString>

#include <optional>

#include "core/state/notifier.h"
#include "core/state/providers.h"
#include "data/models/company/auth_user.h"

namespace calvora {

// Where the session stands. The holder never sets `initial` itself; readers treat it
// like `loading`.
enum class AuthStatus { initial, loading, authenticated, unauthenticated, error };

// Why the last session ended; only the backend refusing the token (the account was
// signed in elsewhere) is recorded.
enum class LogoutReason { sessionReplaced };

struct AuthState {
    AuthStatus status = AuthStatus::loading;
    std::optional<AuthUser> user;  // with the company membership (AuthCompany), if any
    std::optional<QString> errorMessage;
    std::optional<QMap<QString, QString>> fieldErrors;  // by request field name
    bool needsUserType = false;
    bool needsName = false;
    bool needsSettingsConfirmation = false;
    std::optional<LogoutReason> logoutReason;
    bool isImpersonating = false;
    std::optional<QString> impersonatedUserName;
    std::optional<QString> originalToken;  // the administrator's token to return to; a secret

    // The state at start and after a rebuild: loading, nothing known.
    static AuthState initial();
    // Signed out: unauthenticated, no user, no errors, no logout reason, no impersonation.
    static AuthState signedOut();

    bool isAuthenticated() const { return status == AuthStatus::authenticated; }
    // Initial and loading alike: the session is not known yet.
    bool isLoading() const { return status == AuthStatus::initial || status == AuthStatus::loading; }
    const AuthCompany* company() const { return user && user->company ? user->company.get() : nullptr; }

    bool operator==(const AuthState&) const = default;

    // What copyWith changes: a field given (not none) replaces the old value, an absent
    // one keeps it; it never clears a field or removes the user. The flags clear their
    // fields whatever else is given.
    struct Changes {
        std::optional<AuthStatus> status{};
        std::optional<AuthUser> user{};
        std::optional<QString> errorMessage{};
        std::optional<QMap<QString, QString>> fieldErrors{};
        std::optional<bool> needsUserType{};
        std::optional<bool> needsName{};
        std::optional<bool> needsSettingsConfirmation{};
        std::optional<LogoutReason> logoutReason{};
        std::optional<bool> isImpersonating{};
        std::optional<QString> impersonatedUserName{};
        std::optional<QString> originalToken{};
        bool clearErrors = false;         // errorMessage and fieldErrors
        bool clearImpersonation = false;  // isImpersonating, impersonatedUserName, originalToken
        bool clearLogoutReason = false;
    };
    AuthState copyWith(const Changes& changes) const;
};

class AuthNotifier : public Notifier<AuthState> {
public:
    AuthState build() override;

    // The user confirmed the initial preferences.
    void markSettingsConfirmed();
    // The screen that showed the last failure is done with it.
    void clearError();

    // The e-mail of the user whose session ended last (none when there was no user),
    // program-wide. The router reads and empties it after a sign-in that carries a
    // "redirect" parameter, so another user is never taken to the previous user's page.
    static std::optional<QString> lastSignedOutEmail();
    static void setLastSignedOutEmail(std::optional<QString> email);
    static std::optional<QString> takeLastSignedOutEmail();
};

// Kept for the whole run.
inline const NotifierProvider<AuthNotifier> authProvider{"authProvider"};

}  // namespace calvora
