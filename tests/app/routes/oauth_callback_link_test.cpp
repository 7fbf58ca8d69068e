#include <gtest/gtest.h>

#include "core/async/timer_source.h"
#include "presentation/common/routing/oauth_callback_link.h"
#include "core/router/route_uri.h"
#include "router_app_test_support.h"

namespace calvora {
namespace {

using namespace router_app_test;

RouteState callbackAt(const QString& query) {
    RouteState state;
    state.uri = RouteUri::parse(QStringLiteral("/auth/callback?") + query);
    state.matchedLocation = state.uri.path;
    state.queryParameters = state.uri.queryParameters();
    return state;
}

AuthState signedInAdmin() {
    AuthUser admin = user(QStringLiteral("root@calvora.test"), true);
    admin.isAdmin = true;
    return signedIn(admin);
}

class CallbackLinkTest : public ::testing::Test {
protected:
    ManualTimerSource clock;
    PendingSignIns pending{&clock};
    const QString notRecognized =
        QStringLiteral("This sign-in link was not started from this app. Please sign in again.");
};

TEST_F(CallbackLinkTest, ATokenNobodyAskedForIsNeverAdopted) {
    const OAuthCallbackArguments bare = oauthCallbackArguments(
        callbackAt(QStringLiteral("token=t0k&user_id=9&name=Eve&redirect=%2Fprojects")), pending, signedOut());
    EXPECT_EQ(bare.token, std::nullopt);
    EXPECT_EQ(bare.error, notRecognized);
    EXPECT_FALSE(bare.impersonate);
    EXPECT_EQ(bare.redirect, QStringLiteral("/projects"));

    const OAuthCallbackArguments guessed =
        oauthCallbackArguments(callbackAt(QStringLiteral("token=t0k&state=guess")), pending, signedOut());
    EXPECT_EQ(guessed.token, std::nullopt);
    EXPECT_EQ(guessed.error, notRecognized);
}

TEST_F(CallbackLinkTest, AnAnswerToOurOwnSignInIsAdoptedOnce) {
    const QString state = pending.beginSignIn();
    EXPECT_GE(state.size(), 43);
    const QString query = QStringLiteral("token=t0k&user_id=9&state=") + encodeQueryComponent(state);
    const OAuthCallbackArguments first = oauthCallbackArguments(callbackAt(query), pending, signedOut());
    EXPECT_EQ(first.token, QStringLiteral("t0k"));
    EXPECT_EQ(first.userId, QStringLiteral("9"));
    EXPECT_EQ(first.error, std::nullopt);
    EXPECT_EQ(pending.count(), 0);

    const OAuthCallbackArguments replay = oauthCallbackArguments(callbackAt(query), pending, signedOut());
    EXPECT_EQ(replay.token, std::nullopt);
    EXPECT_EQ(replay.error, notRecognized);
}

TEST_F(CallbackLinkTest, AnOrdinarySignInCannotTurnIntoAnImpersonation) {
    const QString state = pending.beginSignIn();
    const OAuthCallbackArguments args = oauthCallbackArguments(
        callbackAt(QStringLiteral("token=t0k&impersonate=1&state=") + state), pending, signedInShopUser());
    EXPECT_EQ(args.token, std::nullopt);
    EXPECT_FALSE(args.impersonate);
}

TEST_F(CallbackLinkTest, ImpersonationOnlyForTheAdministratorWhoStartedIt) {
    EXPECT_EQ(pending.beginImpersonation(signedInShopUser()), std::nullopt);
    EXPECT_EQ(pending.beginImpersonation(signedOut()), std::nullopt);

    const AuthState admin = signedInAdmin();
    const QString state = *pending.beginImpersonation(admin);
    const QString query = QStringLiteral("token=t0k&impersonate=1&state=") + state;
    const OAuthCallbackArguments accepted = oauthCallbackArguments(callbackAt(query), pending, admin);
    EXPECT_EQ(accepted.token, QStringLiteral("t0k"));
    EXPECT_TRUE(accepted.impersonate);

    const QString signedOutMeanwhile = *pending.beginImpersonation(admin);
    EXPECT_EQ(oauthCallbackArguments(callbackAt(QStringLiteral("token=t0k&impersonate=1&state=") + signedOutMeanwhile),
                                     pending, signedOut())
                  .token,
              std::nullopt);

    const QString unflagged = *pending.beginImpersonation(admin);
    EXPECT_EQ(oauthCallbackArguments(callbackAt(QStringLiteral("token=t0k&state=") + unflagged), pending, admin).token,
              std::nullopt);
}

TEST_F(CallbackLinkTest, ErrorsAndMissingTokensPassThroughWithoutAToken) {
    const QString state = pending.beginSignIn();
    const OAuthCallbackArguments both = oauthCallbackArguments(
        callbackAt(QStringLiteral("token=t0k&error=denied&state=") + state), pending, signedOut());
    EXPECT_EQ(both.error, QStringLiteral("denied"));
    EXPECT_EQ(both.token, std::nullopt);

    const OAuthCallbackArguments empty =
        oauthCallbackArguments(callbackAt(QStringLiteral("token=")), pending, signedOut());
    EXPECT_EQ(empty.token, QString());
    EXPECT_EQ(empty.error, std::nullopt);
}

TEST_F(CallbackLinkTest, PendingSignInsExpire) {
    const QString state = pending.beginSignIn();
    clock.advance(PendingSignIns::kLifetime + Milliseconds(1));
    EXPECT_EQ(pending.take(state), std::nullopt);
    const QString fresh = pending.beginSignIn();
    clock.advance(PendingSignIns::kLifetime);
    EXPECT_TRUE(pending.take(fresh));
}

}  // namespace
}  // namespace calvora
