#include <gtest/gtest.h>

#include "presentation/common/routing/app_shell_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/text_checks.h"
#include "router_app_test_support.h"
#include "session/auth/auth_carry_over.h"

namespace calvora {
namespace {

using namespace router_app_test;

TEST(AppShellTextsTest, EveryTextHasItsFourForms) {
    EXPECT_TRUE(findTextProblems(AppShellTexts::entries()).isEmpty())
        << findTextProblems(AppShellTexts::entries()).join(u'\n').toStdString();
    const AppShellTexts italian{AppLocalizations(Locale(QStringLiteral("it"), QStringLiteral("IT")))};
    EXPECT_EQ(italian.pageNotFound(), QStringLiteral("Pagina non trovata"));
    EXPECT_EQ(italian.accessDeniedResourceMessage(QStringLiteral("Report")),
              QStringLiteral("Non hai il permesso di accedere a Report."));
}

TEST(AuthStateTest, CopyWithReplacesOnlyWhatIsGivenAndClearsOnlyByFlag) {
    AuthState state = signedInShopUser();
    state.errorMessage = QStringLiteral("wrong password");
    state.fieldErrors = QMap<QString, QString>{{QStringLiteral("email"), QStringLiteral("taken")}};
    state.logoutReason = LogoutReason::sessionReplaced;
    state.isImpersonating = true;
    state.impersonatedUserName = QStringLiteral("Bob");
    state.originalToken = QStringLiteral("admin-token");

    const AuthState same = state.copyWith({.errorMessage = std::nullopt});
    EXPECT_EQ(same, state);

    const AuthState loadingAgain = state.copyWith({.status = AuthStatus::loading, .needsName = true});
    EXPECT_EQ(loadingAgain.status, AuthStatus::loading);
    EXPECT_TRUE(loadingAgain.needsName);
    EXPECT_EQ(loadingAgain.user, state.user);

    const AuthState cleared = state.copyWith({.errorMessage = QStringLiteral("ignored"),
                                              .clearErrors = true,
                                              .clearImpersonation = true,
                                              .clearLogoutReason = true});
    EXPECT_EQ(cleared.errorMessage, std::nullopt);
    EXPECT_EQ(cleared.fieldErrors, std::nullopt);
    EXPECT_EQ(cleared.logoutReason, std::nullopt);
    EXPECT_FALSE(cleared.isImpersonating);
    EXPECT_EQ(cleared.impersonatedUserName, std::nullopt);
    EXPECT_EQ(cleared.originalToken, std::nullopt);
    EXPECT_TRUE(cleared.user);
}

TEST(AuthStateTest, FixedStatesAndTheLastSignedOutSlot) {
    EXPECT_TRUE(AuthState::initial().isLoading());
    EXPECT_FALSE(AuthState::initial().user);
    EXPECT_EQ(AuthState::signedOut().status, AuthStatus::unauthenticated);
    AuthState unknown;
    unknown.status = AuthStatus::initial;
    EXPECT_TRUE(unknown.isLoading());

    AuthCarryOver carryOver;
    carryOver.setLastSignedOutEmail(QStringLiteral("ann@shop.test"));
    EXPECT_EQ(carryOver.takeLastSignedOutEmail(), QStringLiteral("ann@shop.test"));
    EXPECT_EQ(carryOver.takeLastSignedOutEmail(), std::nullopt);
}

TEST(AuthStateTest, TheNotifierStartsLoadingAndConfirmsSettings) {
    ProviderContainer container;
    EXPECT_EQ(container.read(authProvider), AuthState::initial());
    AuthState onboarding = signedInShopUser();
    onboarding.needsSettingsConfirmation = true;
    onboarding.errorMessage = QStringLiteral("x");
    container.notifier(authProvider).setState(onboarding);
    container.notifier(authProvider).markSettingsConfirmed();
    container.notifier(authProvider).clearError();
    EXPECT_FALSE(container.read(authProvider).needsSettingsConfirmation);
    EXPECT_EQ(container.read(authProvider).errorMessage, std::nullopt);
    EXPECT_TRUE(container.read(authProvider).isAuthenticated());
}

}  // namespace
}  // namespace calvora
