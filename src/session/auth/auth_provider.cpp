#include "session/auth/auth_provider.h"

#include "core/async/delay.h"
#include "core/async/detach.h"
#include "core/async/timeout.h"
#include "core/errors/app_exception.h"
#include "core/network/token_invalidation_manager.h"
#include "data/repositories/auth/auth_repository.h"
#include "session/auth/auth_carry_over.h"
#include "session/auth/session_services.h"

#include <QDebug>
#include <QTimer>

#include <utility>

namespace calvora {

namespace {

const char* authStatusName(AuthStatus status) {
    switch (status) {
        case AuthStatus::initial:
            return "initial";
        case AuthStatus::loading:
            return "loading";
        case AuthStatus::authenticated:
            return "authenticated";
        case AuthStatus::unauthenticated:
            return "unauthenticated";
        case AuthStatus::error:
            return "error";
    }
    return "unknown";
}

std::optional<QString> emailOf(const AuthState& state) {
    if (!state.user) {
        return std::nullopt;
    }
    return state.user->email;
}

// Transport failures and server errors may pass; a refused token or a reply of the wrong
// shape will not.
bool restoreMayRetry(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const UnauthorizedException&) {
        return false;
    } catch (const AppException& error) {
        return !error.statusCode() || *error.statusCode() >= 500;
    } catch (const TimeoutError&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString validationMessageText(const Json& message) {
    return message.is_string() ? QString::fromStdString(message.get<std::string>())
                               : QString::fromStdString(message.dump());
}

// One message per field: the first of each non-empty list.
std::optional<QMap<QString, QString>> fieldErrorsOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ValidationException& error) {
        QMap<QString, QString> fields;
        if (error.errors() && error.errors()->is_object()) {
            for (auto it = error.errors()->begin(); it != error.errors()->end(); ++it) {
                if (it->is_array() && !it->empty()) {
                    fields.insert(QString::fromStdString(it.key()), validationMessageText(it->front()));
                }
            }
        }
        return fields;
    } catch (...) {
        return std::nullopt;
    }
}

// Locale, theme and the prefetched settings of `carryOver` from the user's settings. The
// locale's failure reaches the caller.
QCoro::Task<> applyUserSettingsWith(std::shared_ptr<const SessionServices> services,
                                    std::shared_ptr<AuthCarryOver> carryOver, UserSettings settings) {
    if (services->syncLocale) {
        QCoro::Task<> syncing = services->syncLocale(settings.locale);
        co_await syncing;
    }
    std::optional<AppThemeMode> mode;
    if (settings.theme == QLatin1String("light")) {
        mode = AppThemeMode::light;
    } else if (settings.theme == QLatin1String("dark")) {
        mode = AppThemeMode::dark;
    }
    if (mode && services->applyThemeMode) {
        QCoro::Task<> theming = services->applyThemeMode(*mode);
        co_await theming;
    }
    carryOver->setPrefetchedUserSettings(std::move(settings));
}

QCoro::Task<> runPushSetup(std::shared_ptr<const SessionServices> services) {
    if (!services->initializePush) {
        co_return;
    }
    try {
        QCoro::Task<> initializing = services->initializePush();
        co_await initializing;
    } catch (const std::exception& error) {
        qDebug() << "[Auth] Push set-up skipped:" << error.what();
    } catch (...) {
        qDebug() << "[Auth] Push set-up skipped";
    }
}

// A new account takes the device's language; then push. Any failure ends it quietly.
QCoro::Task<> runRegistrationSetup(std::shared_ptr<const SessionServices> services) {
    try {
        if (services->detectLocaleCode && services->syncLocale) {
            const QString locale = services->detectLocaleCode();
            QCoro::Task<> syncing = services->syncLocale(locale);
            co_await syncing;
        }
        if (services->initializePush) {
            QCoro::Task<> initializing = services->initializePush();
            co_await initializing;
        }
    } catch (...) {
        qDebug() << "[Auth] Set-up after registration ended early";
    }
}

QCoro::Task<> clearStoredSessionOf(std::shared_ptr<AuthRepository> repository) {
    QCoro::Task<> clearing = repository->clearStoredSession();
    co_await clearing;
}

QCoro::Task<> ignoreFailuresOf(std::function<QCoro::Task<>()> step) {
    if (!step) {
        co_return;
    }
    try {
        QCoro::Task<> running = step();
        co_await running;
    } catch (...) {
        qDebug() << "[Auth] A sign-out step failed; ignored";
    }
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
    repository_ = ref().watch(authRepositoryProvider);
    services_ = ref().read(sessionServicesProvider);
    tokens_ = ref().watch(tokenInvalidationManagerProvider);
    carryOver_ = ref().read(authCarryOverProvider);
    // The restore's waits and time limits run on this build's timers, so they end with it
    // (a replaced or disposed holder leaves no restore waiting).
    timers_ = &ref().timers();
    endingImpersonation_ = false;

    const Alive alive = std::make_shared<bool>(true);
    alive_ = alive;
    ref().onDispose([alive] { *alive = false; });
    tokens_->setOnInvalidated([this, alive] {
        if (*alive) {
            handleTokenInvalidation();
        }
    });
    // The restore begins once build has returned: it sets the state, which build may not.
    QTimer::singleShot(0, [this, alive] {
        if (*alive) {
            detach(initializeAuth(alive), "restoring the stored session");
        }
    });
    return AuthState::initial();
}

AuthState AuthNotifier::withLoadedSession(const AuthState& from, const AuthUserStatus& status,
                                          const std::optional<ImpersonationSession>& impersonation) const {
    AuthState::Changes changes{
        .status = AuthStatus::authenticated,
        .user = status.user,
        .needsUserType = status.needsUserType,
        .needsName = status.needsName,
        .needsSettingsConfirmation = status.needsSettingsConfirmation,
    };
    if (impersonation) {
        changes.isImpersonating = true;
        changes.impersonatedUserName = impersonation->userName.isEmpty() ? status.user.name : impersonation->userName;
        changes.originalToken = impersonation->adminToken;
    } else {
        changes.clearImpersonation = true;
    }
    return from.copyWith(changes);
}

QCoro::Task<> AuthNotifier::initializeAuth(Alive alive) {
    const std::shared_ptr<AuthRepository> repository = repository_;
    const std::shared_ptr<const SessionServices> services = services_;
    const std::shared_ptr<TokenInvalidationManager> tokens = tokens_;
    const std::shared_ptr<AuthCarryOver> carryOver = carryOver_;
    TimerSource& timers = *timers_;
    // The restore answers the state it started from. Once anything else has changed the
    // session (a sign-in link, a refused token), its result is out of date and dropped.
    const AuthState started = AuthState::initial();
    if (state() != started) {
        co_return;
    }
    int attempt = 0;
    const AuthState::Changes signedOutFlags{.status = AuthStatus::unauthenticated,
                                            .needsUserType = false,
                                            .needsName = false,
                                            .needsSettingsConfirmation = false};
    for (;;) {
        std::exception_ptr failure;
        try {
            QCoro::Task<bool> checking =
                withTimeout(repository->isAuthenticated(), kTokenReadLimit, "Auth token read timed out", timers);
            const bool stored = co_await checking;
            if (!*alive) {
                co_return;
            }
            if (!stored) {
                if (state() == started) {
                    setState(state().copyWith(signedOutFlags));
                }
                co_return;
            }
            QCoro::Task<AuthUserStatus> loadingUser =
                withTimeout(repository->getCurrentUser(), kUserLoadLimit, "Auth initialization timed out", timers);
            const AuthUserStatus status = co_await loadingUser;
            if (!*alive) {
                co_return;
            }
            QCoro::Task<UserSettings> loadingSettings =
                withTimeout(repository->getSettings(), kSettingsLoadLimit, "Auth settings timed out", timers);
            const UserSettings settings = co_await loadingSettings;
            if (!*alive) {
                co_return;
            }
            tokens->markAuthenticated();
            QCoro::Task<> applying = applyUserSettingsWith(services, carryOver, settings);
            co_await applying;
            if (!*alive) {
                co_return;
            }
            QCoro::Task<std::optional<ImpersonationSession>> readingImpersonation =
                repository->readImpersonationSession();
            const std::optional<ImpersonationSession> impersonation = co_await readingImpersonation;
            if (!*alive) {
                co_return;
            }
            if (state() == started) {
                setState(withLoadedSession(state(), status, impersonation));
            }
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive) {
            co_return;
        }
        if (attempt < kRestoreRetries && restoreMayRetry(failure)) {
            qInfo().noquote() << QStringLiteral("Auth bootstrap failed (attempt %1) - keeping the session and retrying")
                                     .arg(attempt + 1);
            // Ended early when the holder goes: nothing more to restore for.
            QCoro::Task<bool> waiting = delay(Milliseconds(1000LL << attempt), CancellationToken(), timers);
            if (!co_await waiting || !*alive) {
                co_return;
            }
            ++attempt;
            continue;
        }
        qInfo().noquote() << "[Auth] Stored session not restored:" << failureText(failure);
        // The stored token stays: the next start tries again.
        if (state() == started && state().status != AuthStatus::unauthenticated) {
            setState(state().copyWith(signedOutFlags));
        }
        co_return;
    }
}

QCoro::Task<> AuthNotifier::checkAuthStatus() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const AuthState::Changes signedOutFlags{.status = AuthStatus::unauthenticated,
                                            .needsUserType = false,
                                            .needsName = false,
                                            .needsSettingsConfirmation = false};
    setState(state().copyWith({.status = AuthStatus::loading}));
    try {
        QCoro::Task<bool> checking = repository->isAuthenticated();
        const bool stored = co_await checking;
        if (!*alive) {
            co_return;
        }
        if (!stored) {
            setState(state().copyWith(signedOutFlags));
            co_return;
        }
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        if (!*alive) {
            co_return;
        }
        QCoro::Task<std::optional<ImpersonationSession>> readingImpersonation = repository->readImpersonationSession();
        const std::optional<ImpersonationSession> impersonation = co_await readingImpersonation;
        if (!*alive) {
            co_return;
        }
        setState(withLoadedSession(state(), status, impersonation));
        co_return;
    } catch (...) {
        qInfo().noquote() << "[Auth] Session check failed:" << failureText(std::current_exception());
    }
    if (*alive) {
        setState(state().copyWith(signedOutFlags));
    }
}

QCoro::Task<> AuthNotifier::refreshUserSilently() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    if (state().status != AuthStatus::authenticated) {
        co_return;
    }
    try {
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        if (!*alive) {
            co_return;
        }
        const AuthState& current = state();
        // A session that ended meanwhile is not brought back.
        if (current.status != AuthStatus::authenticated) {
            co_return;
        }
        if (current.user == status.user && current.needsUserType == status.needsUserType &&
            current.needsName == status.needsName &&
            current.needsSettingsConfirmation == status.needsSettingsConfirmation) {
            co_return;
        }
        setState(current.copyWith({.user = status.user,
                                   .needsUserType = status.needsUserType,
                                   .needsName = status.needsName,
                                   .needsSettingsConfirmation = status.needsSettingsConfirmation}));
    } catch (...) {
        qDebug().noquote() << "[Auth] Background user reload failed:" << failureText(std::current_exception());
    }
}

void AuthNotifier::handleTokenInvalidation() {
    const AuthState current = state();
    if (current.isImpersonating && current.originalToken) {
        // The session goes back to the administrator instead of ending.
        if (!endingImpersonation_) {
            detach(stopImpersonation(), "returning to the administrator's session");
        }
        return;
    }
    qInfo().noquote() << QStringLiteral("Token invalidated - logging out user (was: %1)")
                             .arg(QString::fromLatin1(authStatusName(current.status)));
    if (current.status == AuthStatus::unauthenticated) {
        return;
    }
    carryOver_->setLastSignedOutEmail(emailOf(current));
    // Settings nobody took yet belong to the session that ended, not to the next user.
    carryOver_->setPrefetchedUserSettings(std::nullopt);
    detach(clearStoredSessionOf(repository_), "clearing the refused session");
    AuthState next = current.copyWith(
        {.status = AuthStatus::unauthenticated, .needsUserType = false, .needsName = false, .clearErrors = true});
    next.user.reset();
    next.logoutReason = LogoutReason::sessionReplaced;
    setState(next);
}

QCoro::Task<> AuthNotifier::logout() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const std::shared_ptr<const SessionServices> services = services_;
    const std::shared_ptr<TokenInvalidationManager> tokens = tokens_;
    carryOver_->setLastSignedOutEmail(emailOf(state()));
    // Settings nobody took yet belong to the session that ends, not to the next user.
    carryOver_->setPrefetchedUserSettings(std::nullopt);
    tokens->markLoggingOut();
    QCoro::Task<> removingPushToken = ignoreFailuresOf(services->removePushToken);
    co_await removingPushToken;
    try {
        if (services->removeBadge) {
            services->removeBadge();
        }
    } catch (...) {
        qDebug() << "[Auth] Badge not cleared at sign-out";
    }
    try {
        QCoro::Task<> signingOut = repository->logout();
        co_await signingOut;
    } catch (...) {
        qWarning().noquote() << "[Auth] Stored session not fully cleared:" << failureText(std::current_exception());
    }
    try {
        if (services->clearActiveFacility) {
            QCoro::Task<> clearingFacility = services->clearActiveFacility();
            co_await clearingFacility;
        }
        if (services->clearLastProjectFacility) {
            QCoro::Task<> clearingProjectFacility = services->clearLastProjectFacility();
            co_await clearingProjectFacility;
        }
    } catch (...) {
        qDebug() << "[Auth] Facility caches not cleared at sign-out";
    }
    tokens->finishLoggingOut();
    if (*alive) {
        setState(AuthState::signedOut());
    }
}

QCoro::Task<bool> AuthNotifier::startImpersonation(QString token, QString userName) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const AuthState current = state();
    // Only a platform administrator acts as another user; one who already does so may
    // switch to a third, and still returns to the administrator's own session.
    const bool administrator = current.isAuthenticated() && current.user && current.user->isAdmin;
    const bool administratorsImpersonation =
        current.isAuthenticated() && current.isImpersonating && current.originalToken &&
        *current.originalToken != QLatin1String(ImpersonationSession::kNoAdminSession);
    if (!administrator && !administratorsImpersonation) {
        qWarning() << "[Auth] Impersonation refused: no administrator session";
        co_return false;
    }
    std::optional<QString> previousToken;
    bool switched = false;
    try {
        QCoro::Task<std::optional<QString>> readingToken = repository->getToken();
        previousToken = co_await readingToken;
        if (!*alive) {
            co_return false;
        }
        if (!previousToken || previousToken->isEmpty()) {
            co_return false;
        }
        const QString adminToken = administratorsImpersonation ? *current.originalToken : *previousToken;
        QCoro::Task<> saving = repository->saveToken(token);
        co_await saving;
        switched = true;
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        const QString displayName = userName.isEmpty() ? status.user.name : userName;
        QCoro::Task<> savingSession = repository->saveImpersonationSession(adminToken, displayName);
        co_await savingSession;
        QCoro::Task<> savingUser = repository->saveUserId(status.user.id);
        co_await savingUser;
        if (!*alive) {
            co_return false;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated,
                                   .user = status.user,
                                   .isImpersonating = true,
                                   .impersonatedUserName = displayName,
                                   .originalToken = adminToken}));
        co_return true;
    } catch (...) {
        qWarning().noquote() << "[Auth] Impersonation failed:" << failureText(std::current_exception());
    }
    if (switched && previousToken) {
        // The session in force before goes on: its token is stored again.
        try {
            QCoro::Task<> restoring = repository->saveToken(*previousToken);
            co_await restoring;
        } catch (...) {
            qWarning() << "[Auth] The previous session token could not be stored again";
        }
    }
    co_return false;
}

QCoro::Task<> AuthNotifier::stopImpersonation() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const std::optional<QString> originalToken = state().originalToken;
    if (!originalToken || endingImpersonation_) {
        co_return;
    }
    endingImpersonation_ = true;
    std::exception_ptr failure;
    try {
        // The placeholder is no token: the backend would refuse it, so it is not sent.
        if (*originalToken == QLatin1String(ImpersonationSession::kNoAdminSession)) {
            throw UnauthorizedException();
        }
        QCoro::Task<> saving = repository->saveToken(*originalToken);
        co_await saving;
        QCoro::Task<> clearing = repository->clearImpersonationSession();
        co_await clearing;
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        QCoro::Task<> savingUser = repository->saveUserId(status.user.id);
        co_await savingUser;
        if (*alive) {
            setState(state().copyWith(
                {.status = AuthStatus::authenticated, .user = status.user, .clearImpersonation = true}));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        bool refused = false;
        try {
            std::rethrow_exception(failure);
        } catch (const UnauthorizedException&) {
            refused = true;
        } catch (...) {
            qWarning().noquote() << "[Auth] Return to the administrator's session failed:" << failureText(failure);
        }
        if (refused) {
            try {
                QCoro::Task<> signingOut = repository->logout();
                co_await signingOut;
            } catch (...) {
                qDebug() << "[Auth] Sign-out after a refused administrator token failed; ignored";
            }
            if (*alive) {
                AuthState next = state().copyWith(
                    {.status = AuthStatus::unauthenticated, .clearErrors = true, .clearImpersonation = true});
                next.user.reset();
                next.logoutReason = LogoutReason::sessionReplaced;
                setState(next);
            }
        } else if (*alive) {
            setState(state().copyWith({.clearImpersonation = true}));
        }
    }
    if (*alive) {
        endingImpersonation_ = false;
    }
}

QCoro::Task<> AuthNotifier::markImpersonationWithoutAdminSession() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const QString name = state().user ? state().user->name : QString();
    const QString placeholder = QString::fromLatin1(ImpersonationSession::kNoAdminSession);
    QCoro::Task<> saving = repository->saveImpersonationSession(placeholder, name);
    co_await saving;
    if (*alive) {
        setState(
            state().copyWith({.isImpersonating = true, .impersonatedUserName = name, .originalToken = placeholder}));
    }
}

void AuthNotifier::updateCompanyFromModel(const Company& company) {
    const AuthState current = state();
    if (!current.user) {
        return;
    }
    const AuthCompany* previous = current.user->company.get();
    AuthCompany next;
    next.id = company.id;
    next.name = company.name;
    next.tradeName = company.tradeName;
    next.logo = company.logo;
    next.dashboardLogoUrl = company.dashboardLogoUrl;
    next.isVerified = company.isVerified;
    next.defaultProjectDeadlineDays = company.defaultProjectDeadlineDays;
    next.latitude = company.latitude;
    next.longitude = company.longitude;
    next.quoteNumberStart = company.quoteNumberStart;
    next.orderNumberStart = company.orderNumberStart;
    next.invoiceNumberStart = company.invoiceNumberStart;
    next.paymentNumberStart = company.paymentNumberStart;
    next.businessHours = company.businessHours;
    if (company.disabledModules) {
        next.disabledModules = *company.disabledModules;
    } else if (previous) {
        next.disabledModules = previous->disabledModules;
    }
    next.country = company.country ? company.country : (previous ? previous->country : std::nullopt);
    next.countryCode = company.countryCode ? company.countryCode : (previous ? previous->countryCode : std::nullopt);
    if (previous) {
        next.approvalStatus = previous->approvalStatus;
        next.rejectionReason = previous->rejectionReason;
        next.newestUnsentDraftQuoteId = previous->newestUnsentDraftQuoteId;
        next.newestUnquotedProjectId = previous->newestUnquotedProjectId;
        next.timezone = previous->timezone;
        next.deletionRequestedAt = previous->deletionRequestedAt;
        next.savedQuotesCount = previous->savedQuotesCount;
        next.sentQuotesCount = previous->sentQuotesCount;
        next.savedProjectsCount = previous->savedProjectsCount;
        next.userTimeClockOnly = previous->userTimeClockOnly;
        next.maxClientDiscountPercentage = previous->maxClientDiscountPercentage;
        next.projectCodePrefix = previous->projectCodePrefix;
        next.projectCodeStart = previous->projectCodeStart;
        next.userRole = previous->userRole;
        next.userPermissions = previous->userPermissions;
    } else {
        // Provisional until the backend's own membership arrives with the reload below.
        next.approvalStatus = ApprovalStatus::approved;
        next.userRole = QStringLiteral("owner");
        OrderedMap<QString, bool> permissions;
        for (const char* key : {"manage_team", "edit_company", "delete_company", "view_analytics", "approve_quotes"}) {
            permissions.insert(QString::fromLatin1(key), true);
        }
        next.userPermissions = permissions;
    }
    AuthUser user = *current.user;
    user.company = next;
    setState(current.copyWith({.user = user}));
    if (!previous) {
        detach(refreshUserSilently(), "reloading the user after the company was created");
    }
}

void AuthNotifier::markSettingsConfirmed() {
    setState(state().copyWith({.needsSettingsConfirmation = false}));
}

void AuthNotifier::clearError() {
    setState(state().copyWith({.clearErrors = true}));
}

// ---- sign-in and account operations ---------------------------------------------------

QString AuthNotifier::failureText(const std::exception_ptr& failure) {
    if (!failure) {
        return QString();
    }
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void AuthNotifier::startNewSession() {
    tokens_->markAuthenticated();
    if (services_->resetUserProviders) {
        services_->resetUserProviders();
    }
}

QCoro::Task<> AuthNotifier::syncUserSettings(Alive alive) {
    const std::shared_ptr<AuthRepository> repository = repository_;
    const std::shared_ptr<const SessionServices> services = services_;
    const std::shared_ptr<AuthCarryOver> carryOver = carryOver_;
    try {
        QCoro::Task<UserSettings> loading = repository->getSettings();
        const UserSettings settings = co_await loading;
        if (!*alive) {
            co_return;
        }
        QCoro::Task<> applying = applyUserSettingsWith(services, carryOver, settings);
        co_await applying;
    } catch (...) {
        qDebug().noquote() << "[Auth] User settings not applied:" << failureText(std::current_exception());
    }
}

void AuthNotifier::schedulePushSetup() {
    const std::shared_ptr<const SessionServices> services = services_;
    QTimer::singleShot(0, [services] { detach(runPushSetup(services), "push set-up"); });
}

void AuthNotifier::applyFailure(const std::exception_ptr& failure, bool withFieldErrors) {
    AuthState::Changes changes{.status = AuthStatus::error, .errorMessage = failureText(failure)};
    if (withFieldErrors) {
        changes.fieldErrors = fieldErrorsOf(failure);
    }
    setState(state().copyWith(changes));
}

// A change to a signed-in account that failed leaves the session signed in, with the reason.
void AuthNotifier::applyAccountChangeFailure(const std::exception_ptr& failure) {
    setState(state().copyWith({.status = AuthStatus::authenticated, .errorMessage = failureText(failure)}));
}

QCoro::Task<bool> AuthNotifier::login(QString email, QString password) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading, .clearErrors = true, .clearLogoutReason = true}));
    std::exception_ptr failure;
    try {
        QCoro::Task<AuthResponse> signingIn = repository->login(email, password);
        const AuthResponse response = co_await signingIn;
        if (!*alive) {
            co_return false;
        }
        startNewSession();
        QCoro::Task<> syncing = syncUserSettings(alive);
        co_await syncing;
        if (!*alive) {
            co_return false;
        }
        setState(
            state().copyWith({.status = AuthStatus::authenticated, .user = response.user, .needsUserType = false}));
        schedulePushSetup();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyFailure(failure, true);
    }
    co_return false;
}

QCoro::Task<bool> AuthNotifier::registerUser(QString name, QString email, QString password,
                                             QString passwordConfirmation, UserType userType) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const std::shared_ptr<const SessionServices> services = services_;
    setState(state().copyWith({.status = AuthStatus::loading, .clearErrors = true}));
    std::exception_ptr failure;
    try {
        QCoro::Task<AuthResponse> registering =
            repository->registerUser(name, email, password, passwordConfirmation, userType);
        const AuthResponse response = co_await registering;
        if (!*alive) {
            co_return false;
        }
        startNewSession();
        setState(state().copyWith({.status = AuthStatus::authenticated,
                                   .user = response.user,
                                   .needsUserType = false,
                                   .needsSettingsConfirmation = true}));
        QTimer::singleShot(0, [services] { detach(runRegistrationSetup(services), "set-up after registration"); });
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyFailure(failure, true);
    }
    co_return false;
}

QCoro::Task<SocialAuthStep> AuthNotifier::socialLogin(QString idToken, QString nonce) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading, .clearErrors = true, .clearLogoutReason = true}));
    std::exception_ptr failure;
    try {
        QCoro::Task<SocialAuthResult> signingIn = repository->socialLogin(idToken, nonce);
        const SocialAuthResult result = co_await signingIn;
        if (!*alive) {
            co_return SocialAuthStep::error;
        }
        startNewSession();
        const bool firstSteps = result.needsUserType || result.needsName;
        if (!firstSteps) {
            QCoro::Task<> syncing = syncUserSettings(alive);
            co_await syncing;
            if (!*alive) {
                co_return SocialAuthStep::error;
            }
        }
        setState(state().copyWith({.status = AuthStatus::authenticated,
                                   .user = result.response.user,
                                   .needsUserType = result.needsUserType,
                                   .needsName = result.needsName,
                                   .needsSettingsConfirmation = result.needsSettingsConfirmation}));
        if (!firstSteps) {
            schedulePushSetup();
        }
        if (result.needsName) {
            co_return SocialAuthStep::needsName;
        }
        if (result.needsUserType) {
            co_return SocialAuthStep::needsUserType;
        }
        if (result.needsSettingsConfirmation) {
            co_return SocialAuthStep::needsSettingsConfirmation;
        }
        co_return SocialAuthStep::authenticated;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyFailure(failure, true);
    }
    co_return SocialAuthStep::error;
}

QCoro::Task<> AuthNotifier::completeOAuthLogin(QString token, bool skipPushSync) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading, .clearErrors = true}));
    std::exception_ptr failure;
    try {
        QCoro::Task<> saving = repository->saveToken(token);
        co_await saving;
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        // Whose token it is, so that the backend client can adopt a newer one of the same user.
        QCoro::Task<> savingUser = repository->saveUserId(status.user.id);
        co_await savingUser;
        if (!*alive) {
            co_return;
        }
        startNewSession();
        const bool firstSteps = status.needsUserType || status.needsName;
        if (!firstSteps) {
            QCoro::Task<> syncing = syncUserSettings(alive);
            co_await syncing;
            if (!*alive) {
                co_return;
            }
        }
        setState(state().copyWith({.status = AuthStatus::authenticated,
                                   .user = status.user,
                                   .needsUserType = status.needsUserType,
                                   .needsName = status.needsName,
                                   .needsSettingsConfirmation = status.needsSettingsConfirmation}));
        if (!skipPushSync && !firstSteps) {
            schedulePushSetup();
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        setState(state().copyWith({.status = AuthStatus::error, .errorMessage = failureText(failure)}));
    }
    std::rethrow_exception(failure);
}

QCoro::Task<bool> AuthNotifier::linkOAuthAccount(QString token) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const AuthState before = state();
    if (!before.isAuthenticated() || !before.user || before.user->id.isEmpty()) {
        co_return false;
    }
    const QString signedInId = before.user->id;
    // Whose token it is, asked with the token itself before anything is stored: a browser
    // sign-in with an account linked to another user must never switch the session to
    // that user.
    QCoro::Task<AuthUserStatus> checking = repository->getUserOfToken(token);
    const AuthUserStatus status = co_await checking;
    if (!*alive) {
        co_return false;
    }
    const AuthState current = state();
    if (status.user.id != signedInId || !current.user || current.user->id != signedInId) {
        qInfo() << "[Auth] The linked account signs in as another user; the session is kept";
        co_return false;
    }
    QCoro::Task<> saving = repository->saveToken(token);
    co_await saving;
    QCoro::Task<> savingUser = repository->saveUserId(status.user.id);
    co_await savingUser;
    if (!*alive) {
        co_return true;
    }
    // The same user: nothing of another user's data to reset, only the grace period for the
    // requests still under way with the previous token.
    tokens_->markAuthenticated();
    setState(state().copyWith({.status = AuthStatus::authenticated,
                               .user = status.user,
                               .needsUserType = status.needsUserType,
                               .needsName = status.needsName,
                               .needsSettingsConfirmation = status.needsSettingsConfirmation}));
    co_return true;
}

QCoro::Task<bool> AuthNotifier::forgotPassword(QString email) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    std::exception_ptr failure;
    try {
        QCoro::Task<> sending = repository->forgotPassword(email);
        co_await sending;
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        setState(state().copyWith({.errorMessage = failureText(failure)}));
    }
    co_return false;
}

QCoro::Task<> AuthNotifier::resetPassword(QString email, QString password, QString passwordConfirmation,
                                          QString token) {
    const std::shared_ptr<AuthRepository> repository = repository_;
    QCoro::Task<> resetting = repository->resetPassword(email, password, passwordConfirmation, token);
    co_await resetting;
}

QCoro::Task<bool> AuthNotifier::updateUserType(UserType userType) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading, .clearErrors = true}));
    std::exception_ptr failure;
    try {
        QCoro::Task<AuthUser> updating = repository->updateUserType(userType);
        const AuthUser user = co_await updating;
        if (!*alive) {
            co_return false;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated, .user = user, .needsUserType = false}));
        schedulePushSetup();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyFailure(failure, true);
    }
    co_return false;
}

QCoro::Task<bool> AuthNotifier::skipUserType() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading, .clearErrors = true}));
    std::exception_ptr failure;
    try {
        QCoro::Task<AuthUser> skipping = repository->skipUserType();
        const AuthUser user = co_await skipping;
        if (!*alive) {
            co_return false;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated,
                                   .user = user,
                                   .needsUserType = false,
                                   .needsSettingsConfirmation = false}));
        schedulePushSetup();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyFailure(failure, false);
    }
    co_return false;
}

QCoro::Task<bool> AuthNotifier::updateProfile(QString email, QString name, std::optional<QString> phone,
                                              std::optional<QString> avatar) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading}));
    std::exception_ptr failure;
    try {
        QCoro::Task<AuthUser> updating = repository->updateProfile(email, name, phone, avatar);
        const AuthUser user = co_await updating;
        if (!*alive) {
            co_return false;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated, .user = user, .needsName = false}));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyAccountChangeFailure(failure);
    }
    co_return false;
}

QCoro::Task<bool> AuthNotifier::changePassword(QString currentPassword, QString newPassword,
                                               QString newPasswordConfirmation) {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading}));
    std::exception_ptr failure;
    try {
        QCoro::Task<> changing = repository->changePassword(currentPassword, newPassword, newPasswordConfirmation);
        co_await changing;
        if (!*alive) {
            co_return false;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated}));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyAccountChangeFailure(failure);
    }
    co_return false;
}

QCoro::Task<std::optional<DateTime>> AuthNotifier::requestAccountDeletion() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    const std::shared_ptr<const SessionServices> services = services_;
    setState(state().copyWith({.status = AuthStatus::loading}));
    QCoro::Task<> removingPushToken = ignoreFailuresOf(services->removePushToken);
    co_await removingPushToken;
    std::exception_ptr failure;
    try {
        QCoro::Task<DateTime> requesting = repository->requestAccountDeletion();
        const DateTime scheduled = co_await requesting;
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        if (!*alive) {
            co_return std::nullopt;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated, .user = status.user}));
        std::optional<DateTime> answer = scheduled;
        co_return answer;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyAccountChangeFailure(failure);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AuthNotifier::cancelAccountDeletion() {
    const Alive alive = alive_;
    const std::shared_ptr<AuthRepository> repository = repository_;
    setState(state().copyWith({.status = AuthStatus::loading}));
    std::exception_ptr failure;
    try {
        QCoro::Task<> cancelling = repository->cancelAccountDeletion();
        co_await cancelling;
        QCoro::Task<AuthUserStatus> loadingUser = repository->getCurrentUser();
        const AuthUserStatus status = co_await loadingUser;
        if (!*alive) {
            co_return false;
        }
        setState(state().copyWith({.status = AuthStatus::authenticated, .user = status.user}));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        applyAccountChangeFailure(failure);
    }
    co_return false;
}

QString postSignInRoute(const AuthState& state) {
    if (!state.user) {
        return QStringLiteral("/auth/login");
    }
    if (!state.user->company) {
        return state.user->userType == UserType::fabricator ? QStringLiteral("/company/setup") : QStringLiteral("/");
    }
    return QStringLiteral("/dashboard");
}

}  // namespace calvora
