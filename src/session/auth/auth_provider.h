#pragma once

// The session holder: who is signed in, as one immutable AuthState behind authProvider.
//
// Every screen that needs the user, the company membership, the role or a permission
// watches authProvider; the router's gates redirect on `status` and on the three "needs"
// flags; the root view keeps the splash while `status` is initial or loading.
//
// The holder restores the stored session when it is built (and again whenever it is
// rebuilt, as after a company switch), ends the session when the backend refuses its token
// (LogoutReason::sessionReplaced), signs out, lets a platform administrator act as another
// user and come back, and runs the operations of the sign-in screens. All backend calls and
// all reads and writes of the credential store go through AuthRepository.
//
// Operations report success as their result (bool, SocialAuthStep, a date-time) and put a
// failure into `errorMessage` (the AppException's message, else the failure's text) and,
// for a validation failure, `fieldErrors`; the screen shows them once and calls
// clearError(). While `status` is loading the sign-in screens disable their controls.
//
//   auto& auth = container.notifier(authProvider);
//   if (co_await auth.login(email, password)) router.go(postSignInRoute(container.read(authProvider)));
//   else showError(container.read(authProvider).errorMessage);
#include <QMap>
#include <QString>

#include <optional>

#include "core/async/timer_source.h"
#include "core/json/date_time.h"
#include "core/state/notifier.h"
#include "core/state/providers.h"
#include "data/models/company/auth_user.h"
#include "data/models/company/user.h"
#include "data/models/company/user_settings.h"

#include <QCoroTask>

#include <exception>
#include <memory>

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

// How a social sign-in ended, by priority: a name is still needed, then a user type, then
// the confirmation of the initial preferences; otherwise signed in. `error`: it failed.
enum class SocialAuthStep { authenticated, needsUserType, needsName, needsSettingsConfirmation, error };

class AuthRepository;
struct AuthUserStatus;
struct ImpersonationSession;
class TokenInvalidationManager;
struct SessionServices;
class AuthCarryOver;

class AuthNotifier : public Notifier<AuthState> {
public:
    // The restore's limits and waits.
    static constexpr Milliseconds kTokenReadLimit{4000};
    static constexpr Milliseconds kUserLoadLimit{15000};
    static constexpr Milliseconds kSettingsLoadLimit{15000};
    static constexpr int kRestoreRetries = 4;  // after the first attempt; waits 1, 2, 4, 8 s

    // Registers the reaction to a refused token, starts the restore of the stored session
    // on the next turn of the event loop, and gives the initial (loading) state.
    AuthState build() override;

    // ---- the session ----------------------------------------------------------------
    // Reloads the session from the stored token: loading, then authenticated with the
    // user, or unauthenticated (the stored token is kept). No time limits, no retries.
    QCoro::Task<> checkAuthStatus();
    // While authenticated: reloads the user in the background; the state changes (and
    // listeners hear of it) only when the user or a "needs" flag changed. Never fails.
    QCoro::Task<> refreshUserSilently();
    // Ends the session on the backend and here: the signed-out state, no logout reason.
    // The caller goes to "/auth/login". Never fails.
    QCoro::Task<> logout();
    // A platform administrator (or an impersonation an administrator started) switches to
    // `token`, keeping the administrator's own token to return to. False when no session is
    // stored, when the signed-in user is not an administrator, or on any failure (the
    // administrator's token is then put back). The caller resets the user-scoped providers
    // after true.
    QCoro::Task<bool> startImpersonation(QString token, QString userName);
    // Back to the administrator's session. A refused administrator token ends the session
    // (sessionReplaced); other failures only drop the impersonation fields. Runs once at a
    // time.
    QCoro::Task<> stopImpersonation();
    // The session is an impersonation with no administrator session to return to.
    QCoro::Task<> markImpersonationWithoutAdminSession();
    // Copies a saved company into the user's membership (keeping role, permissions and
    // counters); a user without a membership gets the owner's and a background reload.
    void updateCompanyFromModel(const Company& company);
    // The user confirmed the initial preferences.
    void markSettingsConfirmed();
    // The screen that showed the last failure is done with it.
    void clearError();

    // ---- sign-in and account operations -----------------------------------------------
    // loading (errors and logout reason cleared) -> authenticated, or error with the
    // message (and field errors of a validation failure).
    QCoro::Task<bool> login(QString email, QString password);
    // Named so because `register` is a keyword of C++. Ends with needsSettingsConfirmation
    // set; the logout reason stays.
    QCoro::Task<bool> registerUser(QString name, QString email, QString password, QString passwordConfirmation,
                                   UserType userType);
    // Apple sign-in with its identity token and raw nonce.
    QCoro::Task<SocialAuthStep> socialLogin(QString idToken, QString nonce);
    // Adopts a session token from a browser sign-in or a checked sign-in link. On failure
    // the state is error with the message and the failure is rethrown.
    QCoro::Task<> completeOAuthLogin(QString token, bool skipPushSync = false);
    // Linking an outside account (a browser sign-in) to the signed-in user: the token is
    // adopted only when it signs in as that same user. It is checked with the backend
    // first; false when it belongs to someone else (or nobody is signed in), and then the
    // session, its stored token and its user stay as they were. True: the token is the
    // session's, the user and the "needs" flags reloaded. A failed check reaches the caller,
    // the session untouched.
    QCoro::Task<bool> linkOAuthAccount(QString token);
    // True when the backend took the request; on failure only errorMessage is set.
    QCoro::Task<bool> forgotPassword(QString email);
    // The state is not touched; a failure reaches the caller.
    QCoro::Task<> resetPassword(QString email, QString password, QString passwordConfirmation, QString token);
    QCoro::Task<bool> updateUserType(UserType userType);
    QCoro::Task<bool> skipUserType();
    // Stays authenticated; on failure errorMessage is set.
    QCoro::Task<bool> updateProfile(QString email, QString name, std::optional<QString> phone = std::nullopt,
                                    std::optional<QString> avatar = std::nullopt);
    QCoro::Task<bool> changePassword(QString currentPassword, QString newPassword, QString newPasswordConfirmation);
    // When the account will be deleted; none on failure (errorMessage set).
    QCoro::Task<std::optional<DateTime>> requestAccountDeletion();
    QCoro::Task<bool> cancelAccountDeletion();

    // The text a screen shows for a failure: an AppException's message, else the
    // failure's own text.
    static QString failureText(const std::exception_ptr& failure);

private:
    using Alive = std::shared_ptr<bool>;

    QCoro::Task<> initializeAuth(Alive alive);
    void handleTokenInvalidation();
    void startNewSession();
    QCoro::Task<> syncUserSettings(Alive alive);
    void schedulePushSetup();
    void applyFailure(const std::exception_ptr& failure, bool withFieldErrors);
    void applyAccountChangeFailure(const std::exception_ptr& failure);
    AuthState withLoadedSession(const AuthState& from, const AuthUserStatus& status,
                                const std::optional<ImpersonationSession>& impersonation) const;

    std::shared_ptr<AuthRepository> repository_;
    std::shared_ptr<const SessionServices> services_;
    std::shared_ptr<TokenInvalidationManager> tokens_;
    std::shared_ptr<AuthCarryOver> carryOver_;  // the container's; see authCarryOverProvider
    TimerSource* timers_ = nullptr;
    Alive alive_;
    bool endingImpersonation_ = false;
};

// Where a finished sign-in or first-run step goes: no user, "/auth/login"; a user without
// a company, "/company/setup" for a fabricator and "/" otherwise; else "/dashboard". The
// router's gates apply on top.
QString postSignInRoute(const AuthState& state);

// Kept for the whole run.
inline const NotifierProvider<AuthNotifier> authProvider{"authProvider"};

}  // namespace calvora
