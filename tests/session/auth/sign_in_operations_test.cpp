// The sign-in operations of the session holder and the replies and refusals of the
// sign-in data source they rest on, with the backend answered in memory.

#include "core/errors/app_exception.h"
#include "data/repositories/auth/auth_repository.h"
#include "data/repositories/auth/email_verification_repository.h"
#include "session_test_support.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace calvora::session_testing {

using namespace std::chrono_literals;

class SignInOperationsTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start(std::vector<Override> overrides = {}) {
        container.reset();
        container = makeSessionContainer(backend, timers, log, stores, std::move(overrides));
        container->read(authProvider);
        EXPECT_TRUE(runUntil([this] { return settled(session()); }, {.fakeTimers = &timers}));
    }
    void TearDown() override { container.reset(); }

    AuthState session() { return container->read(authProvider); }
    AuthNotifier& auth() { return container->notifier(authProvider); }
    AuthRepository& repository() { return *container->read(authRepositoryProvider); }
    template <typename T>
    T run(QCoro::Task<T> task) {
        return runTask(std::move(task), {.timeLimit = Milliseconds(5000), .fakeTimers = &timers});
    }
    // Lets the work scheduled for after an operation (push set-up) run.
    void settle() {
        runUntil([] { return false; }, {.timeLimit = Milliseconds(30)});
    }

    ManualTimerSource timers;
    SessionStores stores{timers};
    MemoryBackend backend{timers};
    std::shared_ptr<ServiceLog> log = std::make_shared<ServiceLog>();
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(SignInOperationsTest, SignInStoresTheSessionSyncsSettingsThenSetsUpPush) {
    auth().setState(session().copyWith({.needsUserType = true, .logoutReason = LogoutReason::sessionReplaced}));
    backend.answer(QStringLiteral("POST /auth/login"),
                   Answer::ok(loginReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")),
                                         QStringLiteral("token-1"))));
    backend.answer(QStringLiteral("GET /auth/settings"), Answer::ok(settingsReply(QStringLiteral("es_ES"), "light")));
    log->calls.clear();

    EXPECT_TRUE(run(auth().login(QStringLiteral("ann@shop.test"), QStringLiteral("secret-123"))));
    const AuthState signedIn = session();
    EXPECT_EQ(signedIn.status, AuthStatus::authenticated);
    EXPECT_EQ(signedIn.user->email, QStringLiteral("ann@shop.test"));
    EXPECT_FALSE(signedIn.needsUserType);
    EXPECT_FALSE(signedIn.logoutReason);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("token-1"));
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("42"));
    EXPECT_EQ(stores.tokens->cachedToken(), QStringLiteral("token-1"));
    EXPECT_TRUE(stores.tokens->isInGracePeriod());
    const Json sent = backend.requests(QStringLiteral("POST /auth/login")).first().body;
    EXPECT_EQ(sent, (Json{{"email", "ann@shop.test"}, {"password", "secret-123"}, {"platform", "linux"}}));
    // Push comes after the state was set, never before.
    EXPECT_EQ(log->calls, (QStringList{QStringLiteral("resetUserProviders"), QStringLiteral("locale:es_ES"),
                                       QStringLiteral("theme:1")}));
    settle();
    EXPECT_EQ(log->calls.last(), QStringLiteral("push"));
}

struct RefusalCase {
    const char* name;
    Answer answer;
    QString message;
    bool unauthorized;
    QMap<QString, QString> fieldErrors;  // empty: none
};

void PrintTo(const RefusalCase& scenario, std::ostream* os) {
    *os << scenario.name;
}

class SignInRefusalTest : public SignInOperationsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SignInRefusalTest, TheFailureBecomesTheStatesMessage) {
    const RefusalCase& scenario = GetParam();
    backend.answer(QStringLiteral("POST /auth/login"), scenario.answer);
    EXPECT_FALSE(run(auth().login(QStringLiteral("ann@shop.test"), QStringLiteral("wrong"))));
    const AuthState failed = session();
    EXPECT_EQ(failed.status, AuthStatus::error);
    EXPECT_EQ(failed.errorMessage, scenario.message);
    if (scenario.fieldErrors.isEmpty()) {
        EXPECT_FALSE(failed.fieldErrors);
    } else {
        EXPECT_EQ(failed.fieldErrors, scenario.fieldErrors);
    }
    EXPECT_FALSE(stores.stored("auth_token"));

    // The data source's own mapping says the same, with its kind.
    try {
        run(repository().dataSource().login(QStringLiteral("ann@shop.test"), QStringLiteral("wrong")));
        ADD_FAILURE() << "no failure";
    } catch (const AppException& error) {
        EXPECT_EQ(error.message(), scenario.message);
        EXPECT_EQ(dynamic_cast<const UnauthorizedException*>(&error) != nullptr, scenario.unauthorized);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInRefusalTest,
    ::testing::Values(
        RefusalCase{
            "WrongPasswordWithoutMessage", Answer::fail(401), QStringLiteral("Invalid email or password."), true, {}},
        RefusalCase{"WrongPasswordWithMessage",
                    Answer::fail(401, Json{{"message", "Account locked."}}),
                    QStringLiteral("Account locked."),
                    true,
                    {}},
        RefusalCase{"FirstFieldMessage",
                    Answer::fail(422, Json{{"message", "Invalid."}, {"errors", {{"email", {"Not an address.", "x"}}}}}),
                    QStringLiteral("Not an address."),
                    false,
                    {}},
        RefusalCase{"MessageWhenErrorsAreEmpty",
                    Answer::fail(422, Json{{"message", "Check the form."}, {"errors", {}}}),
                    QStringLiteral("Check the form."),
                    false,
                    {}},
        RefusalCase{"ValidationWithFieldErrors",
                    Answer::fail(422, Json{{"errors", {{"name", Json::array()}, {"email", {"Already taken."}}}}}),
                    QStringLiteral("Validation error"),
                    false,
                    {{QStringLiteral("email"), QStringLiteral("Already taken.")}}},
        RefusalCase{"TooManyAttempts",
                    Answer::fail(429),
                    QStringLiteral("Too many attempts. Please try again later."),
                    false,
                    {}},
        RefusalCase{"TooManyAttemptsWithMessage",
                    Answer::fail(429, Json{{"message", "Wait a minute."}}),
                    QStringLiteral("Wait a minute."),
                    false,
                    {}},
        // A reply without a token is no session (and says so like any malformed reply).
        RefusalCase{"ReplyWithoutToken",
                    Answer::ok(Json{{"user", userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"))}}),
                    QStringLiteral("Authentication error. Please check your credentials."),
                    false,
                    {}},
        RefusalCase{"ReplyWithoutUser",
                    Answer::ok(Json{{"token", "token-1"}}),
                    QStringLiteral("Authentication error. Please check your credentials."),
                    false,
                    {}}),
    [](const ::testing::TestParamInfo<RefusalCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(SignInOperationsTest, RegistrationAsksForThePreferencesAndTakesTheDeviceLanguage) {
    // The container's detector is the one the sign-in data source asks.
    start({regionalSettingsDetectorProvider.overrideWithValue([]() -> QCoro::Task<Json> {
        co_return Json{{"locale", "it-IT"},
                       {"timezone", "Europe/Rome"},
                       {"currency", "EUR"},
                       {"measurement_unit", "metric"},
                       {"other", 1}};
    })});
    auth().setState(session().copyWith({.logoutReason = LogoutReason::sessionReplaced}));
    Json reply = loginReply(userJson(QStringLiteral("43"), QStringLiteral("new@shop.test"), false), "token-2");
    reply["data"]["needs_user_type"] = true;
    backend.answer(QStringLiteral("POST /auth/register"), Answer::ok(reply));
    log->calls.clear();

    EXPECT_TRUE(
        run(auth().registerUser(QStringLiteral("Nia"), QStringLiteral("new@shop.test"), QStringLiteral("password-1"),
                                QStringLiteral("password-1"), UserType::professional)));
    const AuthState registered = session();
    EXPECT_EQ(registered.status, AuthStatus::authenticated);
    EXPECT_FALSE(registered.needsUserType);
    EXPECT_TRUE(registered.needsSettingsConfirmation);
    EXPECT_EQ(registered.logoutReason, LogoutReason::sessionReplaced);
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("43"));
    EXPECT_EQ(backend.requests(QStringLiteral("POST /auth/register")).first().body,
              (Json{{"name", "Nia"},
                    {"email", "new@shop.test"},
                    {"password", "password-1"},
                    {"password_confirmation", "password-1"},
                    {"user_type", "professional"},
                    {"locale", "it-IT"},
                    {"timezone", "Europe/Rome"},
                    {"currency", "EUR"},
                    {"measurement_unit", "metric"}}));
    EXPECT_TRUE(backend.requests(QStringLiteral("GET /auth/settings")).isEmpty());
    settle();
    EXPECT_EQ(log->calls, (QStringList{QStringLiteral("resetUserProviders"), QStringLiteral("locale:it-IT"),
                                       QStringLiteral("push")}));
}

TEST_F(SignInOperationsTest, AppleSignInAnswersTheFirstStepStillDue) {
    struct Case {
        bool needsUserType, needsName, needsSettings;
        SocialAuthStep step;
        bool syncsSettings;
    };
    const QList<Case> cases = {
        {true, true, true, SocialAuthStep::needsName, false},
        {true, false, false, SocialAuthStep::needsUserType, false},
        {false, false, true, SocialAuthStep::needsSettingsConfirmation, true},
        {false, false, false, SocialAuthStep::authenticated, true},
    };
    backend.answer(QStringLiteral("GET /auth/settings"), Answer::ok(settingsReply()));
    for (const Case& c : cases) {
        Json reply = {{"token", "apple-token"},
                      {"user", userJson(QStringLiteral("44"), QStringLiteral("apple@shop.test"))},
                      {"needs_user_type", c.needsUserType},
                      {"needs_name", c.needsName},
                      {"needs_settings_confirmation", c.needsSettings}};
        backend.answer(QStringLiteral("POST /auth/social/login"), Answer::ok(reply));
        const int settingsReads = backend.requests(QStringLiteral("GET /auth/settings")).size();
        EXPECT_EQ(run(auth().socialLogin(QStringLiteral("id-token"), QStringLiteral("nonce"))), c.step);
        EXPECT_EQ(session().needsName, c.needsName);
        EXPECT_EQ(session().needsSettingsConfirmation, c.needsSettings);
        EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/settings")).size() - settingsReads,
                  c.syncsSettings ? 1 : 0);
    }
    const Json sent = backend.requests(QStringLiteral("POST /auth/social/login")).first().body;
    EXPECT_EQ(sent, (Json{{"provider", "apple"}, {"id_token", "id-token"}, {"nonce", "nonce"}, {"platform", "linux"}}));
}

TEST_F(SignInOperationsTest, ABrowserTokenIsAdoptedWithItsUsersId) {
    // A previous session of user 42 is stored; the browser sign-in is for the same user.
    stores.storeSession(QStringLiteral("old-token"), QStringLiteral("42"));
    run(repository().saveToken(QStringLiteral("browser-token")));
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("42"));  // kept, so a newer token can be adopted
    EXPECT_EQ(stores.tokens->cachedUserId(), QStringLiteral("42"));

    backend.answer(
        QStringLiteral("GET /auth/user"),
        Answer::ok(currentUserReply(userJson(QStringLiteral("77"), QStringLiteral("bo@shop.test")), false, true)));
    run(auth().completeOAuthLogin(QStringLiteral("browser-token-2")));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_TRUE(session().needsName);
    // The loaded user names the token from now on.
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("77"));
    EXPECT_EQ(stores.tokens->cachedUserId(), QStringLiteral("77"));
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).last().authorization,
              QStringLiteral("Bearer browser-token-2"));
    EXPECT_TRUE(backend.requests(QStringLiteral("GET /auth/settings")).isEmpty());  // a name is due first

    // A refused token: error in the state, and the caller gets the failure.
    backend.answer(QStringLiteral("GET /auth/user"), Answer::fail(401, Json{{"message", "Unauthenticated."}}));
    EXPECT_THROW(run(auth().completeOAuthLogin(QStringLiteral("refused"))), UnauthorizedException);
    EXPECT_EQ(session().status, AuthStatus::error);
    EXPECT_EQ(session().errorMessage, QStringLiteral("Unauthenticated."));
    // An empty token is never stored.
    EXPECT_THROW(run(auth().completeOAuthLogin(QString())), AppException);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("refused"));
}

// A registration or an Apple sign-in whose reply carries no token (absent or empty) starts no
// session: the operation fails, nothing is stored and the state is an error.
TEST_F(SignInOperationsTest, RegistrationOrAppleReplyWithoutATokenIsNoSession) {
    const Json user = userJson(QStringLiteral("43"), QStringLiteral("new@shop.test"));
    for (const Json& token : {Json(), Json("")}) {
        SCOPED_TRACE(token.dump());
        Json reply = {{"user", user}};
        if (!token.is_null()) {
            reply["token"] = token;
        }
        backend.answer(QStringLiteral("POST /auth/register"), Answer::ok(reply));
        backend.answer(QStringLiteral("POST /auth/social/login"), Answer::ok(reply));

        EXPECT_FALSE(
            run(auth().registerUser(QStringLiteral("Nia"), QStringLiteral("new@shop.test"),
                                    QStringLiteral("password-1"), QStringLiteral("password-1"), UserType::fabricator)));
        EXPECT_EQ(session().status, AuthStatus::error);
        EXPECT_FALSE(session().user);
        EXPECT_TRUE(session().errorMessage);

        EXPECT_EQ(run(auth().socialLogin(QStringLiteral("id-token"), QStringLiteral("nonce"))), SocialAuthStep::error);
        EXPECT_EQ(session().status, AuthStatus::error);
        EXPECT_FALSE(session().user);
        EXPECT_FALSE(stores.stored("auth_token"));
        EXPECT_FALSE(stores.stored("user_id"));
        EXPECT_FALSE(stores.tokens->cachedToken());
    }
}

// Linking an outside account adopts its token only for the signed-in user; the token is
// checked with itself, never stored first.
TEST_F(SignInOperationsTest, LinkingAdoptsOnlyATokenOfTheSignedInUser) {
    stores.storeSession(QStringLiteral("own-token"), QStringLiteral("42"));
    ASSERT_TRUE(run(repository().isAuthenticated()));
    const Json own = userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"));
    auth().setState(session().copyWith({.status = AuthStatus::authenticated, .user = readRecord<AuthUser>(own)}));
    const AuthState before = session();

    backend.answer(QStringLiteral("GET /auth/user"),
                   Answer::ok(currentUserReply(userJson(QStringLiteral("77"), QStringLiteral("bo@shop.test")))));
    EXPECT_FALSE(run(auth().linkOAuthAccount(QStringLiteral("other-token"))));
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).last().authorization,
              QStringLiteral("Bearer other-token"));
    EXPECT_EQ(session(), before);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("own-token"));
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("42"));
    EXPECT_EQ(stores.tokens->cachedToken(), QStringLiteral("own-token"));

    backend.answer(QStringLiteral("GET /auth/user"), Answer::unreachable());
    EXPECT_ANY_THROW(run(auth().linkOAuthAccount(QStringLiteral("same-token"))));
    EXPECT_EQ(session(), before);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("own-token"));

    Json linked = own;
    linked["has_google_connected"] = true;
    backend.answer(QStringLiteral("GET /auth/user"), Answer::ok(currentUserReply(linked, false, false, true)));
    EXPECT_TRUE(run(auth().linkOAuthAccount(QStringLiteral("same-token"))));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_TRUE(session().user->hasGoogleConnected);
    EXPECT_TRUE(session().needsSettingsConfirmation);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("same-token"));
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("42"));
    EXPECT_EQ(stores.tokens->cachedToken(), QStringLiteral("same-token"));

    // Nobody signed in: nothing to link to.
    auth().setState(AuthState::signedOut());
    EXPECT_FALSE(run(auth().linkOAuthAccount(QStringLiteral("same-token"))));
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("same-token"));
}

TEST_F(SignInOperationsTest, AccountOperationsKeepTheSessionAndReportFailures) {
    const Json user = userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"));
    auth().setState(session().copyWith({.status = AuthStatus::authenticated,
                                        .user = readRecord<AuthUser>(user),
                                        .needsUserType = true,
                                        .needsName = true,
                                        .needsSettingsConfirmation = true}));
    backend.answer(QStringLiteral("PUT /auth/user-type"), Answer::ok(Json{{"user", user}}));
    EXPECT_TRUE(run(auth().skipUserType()));
    EXPECT_FALSE(session().needsUserType);
    EXPECT_FALSE(session().needsSettingsConfirmation);
    EXPECT_EQ(backend.requests(QStringLiteral("PUT /auth/user-type")).last().body, (Json{{"skip_settings", true}}));

    backend.answer(QStringLiteral("PUT /auth/profile"), Answer::ok(Json{{"success", true}, {"data", user}}));
    EXPECT_TRUE(run(auth().updateProfile(QStringLiteral("ann@shop.test"), QStringLiteral("Ann Stone"))));
    EXPECT_FALSE(session().needsName);
    EXPECT_EQ(backend.requests(QStringLiteral("PUT /auth/profile")).last().body,
              (Json{{"name", "Ann Stone"}, {"email", "ann@shop.test"}}));

    backend.answer(QStringLiteral("POST /auth/change-password"),
                   Answer::fail(422, Json{{"errors", {{"current_password", {"The current password is incorrect."}}}}}));
    EXPECT_FALSE(
        run(auth().changePassword(QStringLiteral("x"), QStringLiteral("password-2"), QStringLiteral("password-2"))));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_EQ(session().errorMessage, QStringLiteral("The current password is incorrect."));
    auth().clearError();

    backend.answer(QStringLiteral("POST /auth/forgot-password"), Answer::unreachable());
    EXPECT_FALSE(run(auth().forgotPassword(QStringLiteral("ann@shop.test"))));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_TRUE(session().errorMessage);

    Json deleting = user;
    deleting["deletion_requested_at"] = "2031-05-01T10:00:00Z";
    backend.answer(QStringLiteral("POST /auth/request-deletion"),
                   Answer::ok(Json{{"data", {{"deletion_scheduled_at", "2031-05-31T10:00:00Z"}}}}));
    backend.answer(QStringLiteral("GET /auth/user"), Answer::ok(currentUserReply(deleting)));
    log->calls.clear();
    const std::optional<DateTime> scheduled = run(auth().requestAccountDeletion());
    ASSERT_TRUE(scheduled);
    EXPECT_EQ(*scheduled, DateTime::utc(2031, 5, 31, 10));
    EXPECT_TRUE(session().user->deletionRequestedAt);
    EXPECT_EQ(log->calls, (QStringList{QStringLiteral("removePushToken")}));

    backend.answer(QStringLiteral("POST /auth/request-deletion"), Answer::ok(Json{{"data", Json::object()}}));
    EXPECT_FALSE(run(auth().requestAccountDeletion()));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_TRUE(session().errorMessage);
}

TEST_F(SignInOperationsTest, TheRepositoryKeepsAndClearsTheStoredSession) {
    // An empty administrator token is no impersonation.
    run(repository().saveImpersonationSession(QString(), QStringLiteral("Ann")));
    EXPECT_FALSE(run(repository().readImpersonationSession()));
    run(repository().saveImpersonationSession(QStringLiteral("admin-token"), QStringLiteral("Ann")));
    const auto impersonation = run(repository().readImpersonationSession());
    ASSERT_TRUE(impersonation);
    EXPECT_EQ(impersonation->userName, QStringLiteral("Ann"));

    // A stored empty token is no session.
    stores.storeSession(QString(), QStringLiteral("42"));
    EXPECT_FALSE(run(repository().isAuthenticated()));
    EXPECT_FALSE(stores.tokens->cachedToken());
    stores.storeSession(QStringLiteral("token-9"), QStringLiteral("42"));
    EXPECT_TRUE(run(repository().isAuthenticated()));
    EXPECT_EQ(stores.tokens->cachedToken(), QStringLiteral("token-9"));

    run(repository().clearStoredSession());
    for (const char* key : {"auth_token", "user_id", "impersonation_admin_token", "impersonation_user_name"}) {
        EXPECT_FALSE(stores.stored(key)) << key;
    }
    EXPECT_FALSE(stores.tokens->cachedToken());
}

TEST_F(SignInOperationsTest, PostSignInRouteFollowsTheUserAndCompany) {
    AuthState state = AuthState::signedOut();
    EXPECT_EQ(postSignInRoute(state), QStringLiteral("/auth/login"));
    state.user = readRecord<AuthUser>(userJson(QStringLiteral("1"), QStringLiteral("a@b.test"), false));
    EXPECT_EQ(postSignInRoute(state), QStringLiteral("/company/setup"));
    state.user->userType = UserType::homeowner;
    EXPECT_EQ(postSignInRoute(state), QStringLiteral("/"));
    state.user = readRecord<AuthUser>(userJson(QStringLiteral("1"), QStringLiteral("a@b.test"), true));
    EXPECT_EQ(postSignInRoute(state), QStringLiteral("/dashboard"));
}

// The verification replies are read from the whole body; what is missing or of another
// kind reads as an empty address that is not confirmed.
TEST(EmailVerificationReplies, MissingOrOddKeysReadAsNotConfirmed) {
    struct Case {
        const char* name;
        Json body;
        QString email;
        bool verified;
    };
    const Case cases[] = {
        {"empty reply", Json::object(), QString(), false},
        {"no reply body", Json(), QString(), false},
        {"both keys", {{"email", "ann@shop.test"}, {"email_verified", true}}, QStringLiteral("ann@shop.test"), true},
        {"flag as text",
         {{"email", "ann@shop.test"}, {"email_verified", "true"}},
         QStringLiteral("ann@shop.test"),
         false},
        {"address not a text", {{"email", 5}, {"email_verified", true}}, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmailVerificationStatus status = EmailVerificationRepository::statusFromJson(c.body);
        EXPECT_EQ(status.email, c.email);
        EXPECT_EQ(status.emailVerified, c.verified);
    }
    EXPECT_TRUE(EmailVerificationRepository::sendResultFromJson(Json{{"already_verified", true}}).alreadyVerified);
    EXPECT_FALSE(EmailVerificationRepository::sendResultFromJson(Json{{"message", "Sent"}}).alreadyVerified);
}

}  // namespace calvora::session_testing
