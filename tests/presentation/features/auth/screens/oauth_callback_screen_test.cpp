// The sign-in callback page behind the route table's check of its links: errors and
// missing tokens, the redirect rule, impersonation with and without the administrator's
// own session, and the way back from a failure.

#include "auth_screen_test_support.h"

#include "core/async/run_task.h"
#include "presentation/common/states/error_state.h"
#include "presentation/features/auth/screens/oauth_callback_screen.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace calvora::auth_screens_testing {
namespace {

class OAuthCallbackScreenTest : public AuthScreenTest {
protected:
    OAuthCallbackScreen* openLink(const QString& query) {
        router->go(QStringLiteral("/auth/callback?") + query);
        settle();
        return page<OAuthCallbackScreen>();
    }
    void answerUser(const Json& user) {
        backend.answer(QStringLiteral("GET /auth/user"), Reply::ok(currentUserReply(user)));
        backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    }
    static Json adminJson() {
        Json admin = userJson(QStringLiteral("1"), QStringLiteral("admin@calvora.test"));
        admin["is_admin"] = true;
        return admin;
    }
    std::optional<QString> stored(const QString& key) { return runTask(credentials->read(key)); }
};

struct FailureCase {
    const char* name;
    QString query;
    QString message;
};

TEST_F(OAuthCallbackScreenTest, LinksWithoutAUsableTokenShowTheirFailureAndAdoptNothing) {
    const QString started = pendingSignIns.beginSignIn();
    const QList<FailureCase> cases = {
        {"token and error", QStringLiteral("token=abc&error=Access%20denied&state=") + started,
         QStringLiteral("Access denied")},
        {"empty token", QStringLiteral("token="), QStringLiteral("No authentication token received")},
        {"no token", QStringLiteral("user_id=3"), QStringLiteral("No authentication token received")},
        {"empty error", QStringLiteral("error="), QStringLiteral("Unknown Error")},
    };
    for (const FailureCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        OAuthCallbackScreen* screen = openLink(scenario.query);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([screen] { return !screen->isProcessing(); }));
        ASSERT_TRUE(screen->errorView());
        EXPECT_EQ(screen->errorView()->headlineLabel()->text(), scenario.message);
        EXPECT_EQ(screen->errorView()->iconView()->iconSize(), 64);
    }
    EXPECT_EQ(backend.count(QStringLiteral("GET /auth/user")), 0);
    EXPECT_FALSE(stored(QStringLiteral("auth_token")));
}

TEST_F(OAuthCallbackScreenTest, ATokenThisProgramDidNotAskForIsNeverAdopted) {
    answerUser(userJson(QStringLiteral("5"), QStringLiteral("someone@else.test")));
    OAuthCallbackScreen* screen = openLink(QStringLiteral("token=planted&state=guessed"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isProcessing(); }));
    EXPECT_FALSE(screen->arguments().token);
    EXPECT_EQ(backend.count(QStringLiteral("GET /auth/user")), 0);
    EXPECT_NE(session().status, AuthStatus::authenticated);
}

struct RedirectCase {
    const char* name;
    QString redirect;
    QString destination;
};

TEST_F(OAuthCallbackScreenTest, ASignInOpensAnInAppRedirectOrTheStartPage) {
    const QList<RedirectCase> cases = {
        {"in-app path", QStringLiteral("&redirect=%2Fprojects"), QStringLiteral("/projects")},
        {"web address", QStringLiteral("&redirect=https%3A%2F%2Fevil.test%2Fx"), QStringLiteral("/dashboard")},
        {"none", QString(), QStringLiteral("/dashboard")},
    };
    answerUser(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")));
    for (const RedirectCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        const QString started = pendingSignIns.beginSignIn();
        openLink(QStringLiteral("token=link-token&state=") + started + scenario.redirect);
        EXPECT_TRUE(waitFor([this, &scenario] { return location() == scenario.destination; }));
        EXPECT_EQ(session().status, AuthStatus::authenticated);
        EXPECT_EQ(stored(QStringLiteral("auth_token")), QStringLiteral("link-token"));
    }
}

TEST_F(OAuthCallbackScreenTest, AnImpersonationKeepsTheAdministratorsSessionToReturnTo) {
    signIn(adminJson());
    const std::optional<QString> started = pendingSignIns.beginImpersonation(session());
    ASSERT_TRUE(started);
    answerUser(userJson(QStringLiteral("6"), QStringLiteral("bob@shop.test"), true, QStringLiteral("fabricator"),
                        QStringLiteral("Bob Slab")));
    serviceCalls.clear();
    openLink(QStringLiteral("token=bob-token&impersonate=1&state=") + *started);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    const AuthState now = session();
    EXPECT_TRUE(now.isImpersonating);
    EXPECT_EQ(now.user->email, QStringLiteral("bob@shop.test"));
    EXPECT_EQ(now.impersonatedUserName, QStringLiteral("Bob Slab"));
    EXPECT_EQ(now.originalToken, QStringLiteral("session-token"));
    EXPECT_EQ(stored(QStringLiteral("auth_token")), QStringLiteral("bob-token"));
    EXPECT_EQ(serviceCalls, QStringList{QStringLiteral("resetUserProviders")});
}

TEST_F(OAuthCallbackScreenTest, AnImpersonationThatCannotKeepTheAdministratorsSessionSignsNobodyIn) {
    signIn(adminJson());
    const std::optional<QString> started = pendingSignIns.beginImpersonation(session());
    ASSERT_TRUE(started);
    // The target's token is refused, so the switch fails and the administrator's token goes back.
    backend.queue(QStringLiteral("GET /auth/user"), {Reply::fail(401, Json{{"message", "Unauthenticated."}})});
    serviceCalls.clear();
    OAuthCallbackScreen* screen = openLink(QStringLiteral("token=bob-token&impersonate=1&state=") + *started);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isProcessing(); }));
    EXPECT_EQ(screen->failureMessage(), QStringLiteral("Failed to complete login: ") +
                                            QString::fromLatin1(OAuthCallbackScreen::kNoAdministratorSession));
    EXPECT_FALSE(session().isImpersonating);
    EXPECT_EQ(session().user->email, QStringLiteral("admin@calvora.test"));
    EXPECT_EQ(stored(QStringLiteral("auth_token")), QStringLiteral("session-token"));
    EXPECT_FALSE(stored(QStringLiteral("impersonation_admin_token")));
    EXPECT_TRUE(serviceCalls.isEmpty());
}

TEST_F(OAuthCallbackScreenTest, ImpersonateOtherThanOneIsAnOrdinarySignIn) {
    answerUser(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")));
    const QString started = pendingSignIns.beginSignIn();
    openLink(QStringLiteral("token=link-token&impersonate=true&state=") + started);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_FALSE(session().isImpersonating);
}

TEST_F(OAuthCallbackScreenTest, ARefusedTokenShowsTheFailureAndItsActionLeadsToSignIn) {
    backend.answer(QStringLiteral("GET /auth/user"), Reply::fail(401, Json{{"message", "Token expired."}}));
    const QString started = pendingSignIns.beginSignIn();
    OAuthCallbackScreen* screen = openLink(QStringLiteral("token=old-token&state=") + started);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isProcessing(); }));
    EXPECT_EQ(screen->failureMessage(), QStringLiteral("Failed to complete login: Token expired."));
    ASSERT_TRUE(screen->errorView()->retryButton());
    EXPECT_EQ(screen->errorView()->retryButton()->text(), QStringLiteral("Try again"));
    QTest::mouseClick(screen->errorView()->retryButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

}  // namespace
}  // namespace calvora::auth_screens_testing
