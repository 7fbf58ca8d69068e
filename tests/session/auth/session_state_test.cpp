// The session holder's own transitions: the start-up restore with its retries, waits and
// time limits, the reaction to a refused token, sign-out, impersonation, the silent reload
// and the company copy. The backend is answered in memory and time is fake.

#include "core/errors/app_exception.h"
#include "data/repositories/auth/auth_repository.h"
#include "session_test_support.h"
#include "support/qt_printers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace calvora::session_testing {

using namespace std::chrono_literals;

class SessionStateTest : public ::testing::Test {
protected:
    void TearDown() override { container.reset(); }

    // Builds the holder; its restore starts on the next turn of the event loop.
    void start() {
        container = makeSessionContainer(backend, timers, log, stores);
        container->read(authProvider);
    }
    AuthState session() { return container->read(authProvider); }
    AuthNotifier& auth() { return container->notifier(authProvider); }
    AuthCarryOver& carryOver() { return *container->read(authCarryOverProvider); }
    void waitFor(const std::function<bool()>& condition) {
        ASSERT_TRUE(runUntil(condition, {.timeLimit = Milliseconds(5000), .fakeTimers = &timers}));
    }
    void waitSettled() {
        waitFor([this] { return settled(session()); });
    }
    template <typename T>
    T run(QCoro::Task<T> task) {
        return runTask(std::move(task), {.timeLimit = Milliseconds(5000), .fakeTimers = &timers});
    }
    // A restored session of `user` with token "stored-token".
    void startSignedIn(const Json& user) {
        stores.storeSession(QStringLiteral("stored-token"), QString::number(user["id"].get<int>()));
        backend.answer(QStringLiteral("GET /auth/user"), Answer::ok(currentUserReply(user)));
        backend.answer(QStringLiteral("GET /auth/settings"), Answer::ok(settingsReply()));
        start();
        waitSettled();
        ASSERT_EQ(session().status, AuthStatus::authenticated);
    }

    ManualTimerSource timers;
    SessionStores stores{timers};
    MemoryBackend backend{timers};
    std::shared_ptr<ServiceLog> log = std::make_shared<ServiceLog>();
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(SessionStateTest, WithoutAStoredTokenTheRestoreSignsOutAtOnce) {
    start();
    EXPECT_EQ(session(), AuthState::initial());
    waitSettled();
    EXPECT_EQ(session().status, AuthStatus::unauthenticated);
    EXPECT_FALSE(session().user);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(timers.elapsed(), 0ms);
}

TEST_F(SessionStateTest, TheRestoreLoadsUserSettingsAndStoredImpersonation) {
    stores.storeSession(QStringLiteral("stored-token"), QStringLiteral("42"));
    runTask(stores.storage->write(QStringLiteral("impersonation_admin_token"), QStringLiteral("admin-token")));
    runTask(stores.storage->write(QStringLiteral("impersonation_user_name"), QString()));
    backend.answer(QStringLiteral("GET /auth/user"),
                   Answer::ok(currentUserReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")), false,
                                               false, true)));
    backend.answer(QStringLiteral("GET /auth/settings"), Answer::ok(settingsReply(QStringLiteral("pt_BR"))));
    start();
    waitSettled();

    const AuthState restored = session();
    EXPECT_EQ(restored.status, AuthStatus::authenticated);
    ASSERT_TRUE(restored.user);
    EXPECT_EQ(restored.user->email, QStringLiteral("ann@shop.test"));
    ASSERT_TRUE(restored.company());
    EXPECT_EQ(restored.company()->userRole, QStringLiteral("admin"));
    EXPECT_TRUE(restored.needsSettingsConfirmation);
    EXPECT_TRUE(restored.isImpersonating);
    EXPECT_EQ(restored.impersonatedUserName, QStringLiteral("Ann Stone"));  // the stored name was empty
    EXPECT_EQ(restored.originalToken, QStringLiteral("admin-token"));
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).first().authorization,
              QStringLiteral("Bearer stored-token"));
    EXPECT_EQ(log->calls, (QStringList{QStringLiteral("locale:pt_BR"), QStringLiteral("theme:2")}));
    ASSERT_TRUE(carryOver().prefetchedUserSettings());
    EXPECT_EQ(carryOver().takePrefetchedUserSettings()->locale, QStringLiteral("pt_BR"));
    EXPECT_TRUE(stores.tokens->isInGracePeriod());
    EXPECT_EQ(stores.tokens->cachedUserId(), QStringLiteral("42"));
}

struct RestoreCase {
    const char* name;
    const char* failing;  // the endpoint whose answers are scripted
    QList<Answer> answers;
    AuthStatus ends;
    QList<Milliseconds> attemptsAt;
};

void PrintTo(const RestoreCase& scenario, std::ostream* os) {
    *os << scenario.name;
}

class RestoreRetryTest : public SessionStateTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreRetryTest, RetriesTransientFailuresWithGrowingWaits) {
    const RestoreCase& scenario = GetParam();
    stores.storeSession(QStringLiteral("stored-token"), QStringLiteral("42"));
    backend.answer(QStringLiteral("GET /auth/user"),
                   Answer::ok(currentUserReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")))));
    backend.answer(QStringLiteral("GET /auth/settings"), Answer::ok(settingsReply()));
    backend.queue(QString::fromLatin1(scenario.failing), scenario.answers);
    start();
    waitSettled();

    EXPECT_EQ(session().status, scenario.ends);
    EXPECT_EQ(backend.times(QString::fromLatin1(scenario.failing)), scenario.attemptsAt);
    // A failed restore keeps the stored session for the next start.
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("stored-token"));
}

const QList<Milliseconds> kFiveAttempts{0ms, 1000ms, 3000ms, 7000ms, 15000ms};

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRetryTest,
    ::testing::Values(
        RestoreCase{
            "SettingsFailFourTimesThenLoad",
            "GET /auth/settings",
            {Answer::fail(500), Answer::fail(502), Answer::fail(500), Answer::fail(503), Answer::ok(settingsReply())},
            AuthStatus::authenticated,
            kFiveAttempts},
        RestoreCase{"BackendUnreachableFiveTimes",
                    "GET /auth/user",
                    {Answer::unreachable(), Answer::unreachable(), Answer::unreachable(), Answer::unreachable(),
                     Answer::unreachable()},
                    AuthStatus::unauthenticated,
                    kFiveAttempts},
        RestoreCase{"StalledBackendTimesOut",
                    "GET /auth/user",
                    {Answer::stall(), Answer::stall(), Answer::stall(), Answer::stall(), Answer::stall()},
                    AuthStatus::unauthenticated,
                    {0ms, 16000ms, 33000ms, 52000ms, 75000ms}},
        RestoreCase{"ForbiddenIsFinal", "GET /auth/user", {Answer::fail(403)}, AuthStatus::unauthenticated, {0ms}},
        RestoreCase{"MalformedUserIsFinal",
                    "GET /auth/user",
                    {Answer::ok(Json{{"success", true}, {"data", {{"needs_name", true}}}})},
                    AuthStatus::unauthenticated,
                    {0ms}}),
    [](const ::testing::TestParamInfo<RestoreCase>& testCase) { return std::string(testCase.param.name); });

// The restore's waits belong to the holder: one that goes while its restore waits, for a
// backend under a time limit or between two attempts, leaves nothing waiting on the clock
// and is freed (its restore does not stay suspended on a wait nobody ends).
TEST_F(SessionStateTest, AHolderThatGoesWhileItsRestoreWaitsLeavesNothingWaiting) {
    struct Case {
        const char* name;
        QList<Answer> answers;
        int requests;  // sent before the holder goes
    };
    const Case cases[] = {
        {"a stalled backend under the time limit", {Answer::stall()}, 1},
        {"the wait before the next attempt", {Answer::unreachable(), Answer::stall()}, 1},
    };
    stores.storeSession(QStringLiteral("stored-token"), QStringLiteral("42"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBackend scripted(timers);
        scripted.queue(QStringLiteral("GET /auth/user"), c.answers);
        container = makeSessionContainer(scripted, timers, log, stores);
        container->read(authProvider);
        waitFor([&] { return scripted.requests(QStringLiteral("GET /auth/user")).size() == c.requests; });
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        ASSERT_GT(timers.pendingCount(), 0);
        EXPECT_FALSE(settled(session()));
        const std::weak_ptr<const detail::NotifierBase> holder = detail::holdNotifier(auth());
        container.reset();
        EXPECT_TRUE(holder.expired());
        EXPECT_EQ(timers.pendingCount(), 0);
    }
}

TEST_F(SessionStateTest, ARefusedTokenEndsTheSessionOnlyAfterTheGracePeriod) {
    startSignedIn(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")));
    auth().update([](AuthState state) { return state.copyWith({.needsSettingsConfirmation = true}); });

    stores.tokens->notifyInvalidation();
    EXPECT_EQ(session().status, AuthStatus::authenticated);

    timers.advance(6000ms);
    carryOver().setPrefetchedUserSettings(UserSettings{});
    stores.tokens->notifyInvalidation();
    EXPECT_FALSE(carryOver().prefetchedUserSettings());
    const AuthState ended = session();
    EXPECT_EQ(ended.status, AuthStatus::unauthenticated);
    EXPECT_FALSE(ended.user);
    EXPECT_EQ(ended.logoutReason, LogoutReason::sessionReplaced);
    EXPECT_TRUE(ended.needsSettingsConfirmation);  // left as it was
    EXPECT_EQ(carryOver().lastSignedOutEmail(), QStringLiteral("ann@shop.test"));
    waitFor([this] { return !stores.stored("auth_token") && !stores.stored("user_id"); });

    // Already signed out: nothing more happens.
    stores.tokens->notifyInvalidation();
    EXPECT_EQ(session(), ended);
}

TEST_F(SessionStateTest, SignOutClearsEverythingEvenWithTheBackendDownAndIgnoresLate401s) {
    startSignedIn(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")));
    runTask(stores.storage->write(QStringLiteral("impersonation_admin_token"), QStringLiteral("admin-token")));
    runTask(stores.storage->write(QStringLiteral("impersonation_user_name"), QStringLiteral("Ann")));
    backend.answer(QStringLiteral("POST /auth/logout"), Answer::unreachable());
    timers.advance(6000ms);  // past the grace period of the restore
    log->calls.clear();
    UserSettings untaken;
    untaken.locale = QStringLiteral("pt_BR");
    carryOver().setPrefetchedUserSettings(untaken);

    QCoro::Task<> signingOut = auth().logout();
    // A late answer of the old session arrives while the sign-out runs.
    stores.tokens->notifyInvalidation();
    run(std::move(signingOut));

    EXPECT_EQ(session(), AuthState::signedOut());  // no sessionReplaced
    EXPECT_EQ(carryOver().lastSignedOutEmail(), QStringLiteral("ann@shop.test"));
    EXPECT_FALSE(carryOver().prefetchedUserSettings()) << "the next user would be given them";
    for (const char* key : {"auth_token", "user_id", "impersonation_admin_token", "impersonation_user_name"}) {
        EXPECT_FALSE(stores.stored(key)) << key;
    }
    EXPECT_FALSE(stores.tokens->cachedToken());
    EXPECT_FALSE(stores.tokens->isLoggingOut());
    EXPECT_EQ(log->calls, (QStringList{QStringLiteral("removePushToken"), QStringLiteral("badge"),
                                       QStringLiteral("facility"), QStringLiteral("projectFacility")}));
    EXPECT_EQ(backend.requests(QStringLiteral("POST /auth/logout")).size(), 1);
}

TEST_F(SessionStateTest, AnAdministratorImpersonatesAndA401ReturnsToTheAdministrator) {
    const Json admin =
        userJson(QStringLiteral("1"), QStringLiteral("admin@calvora.test"), true, true, QStringLiteral("Root Admin"));
    const Json target = userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"));
    stores.storeSession(QStringLiteral("admin-token"), QStringLiteral("1"));
    backend.queue(QStringLiteral("GET /auth/user"),
                  {Answer::ok(currentUserReply(admin)), Answer::ok(currentUserReply(target)),
                   Answer::later(currentUserReply(admin), 50ms)});
    backend.answer(QStringLiteral("GET /auth/settings"), Answer::ok(settingsReply()));
    start();
    waitSettled();

    ASSERT_TRUE(run(auth().startImpersonation(QStringLiteral("user-token"), QString())));
    AuthState acting = session();
    EXPECT_TRUE(acting.isImpersonating);
    EXPECT_EQ(acting.user->email, QStringLiteral("ann@shop.test"));
    EXPECT_EQ(acting.impersonatedUserName, QStringLiteral("Ann Stone"));
    EXPECT_EQ(acting.originalToken, QStringLiteral("admin-token"));
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("user-token"));
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("42"));
    EXPECT_EQ(stores.stored("impersonation_admin_token"), QStringLiteral("admin-token"));
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).last().authorization,
              QStringLiteral("Bearer user-token"));

    timers.advance(6000ms);
    stores.tokens->notifyInvalidation();
    stores.tokens->notifyInvalidation();  // a second refusal while returning
    waitFor([this] { return !session().isImpersonating; });
    const AuthState back = session();
    EXPECT_EQ(back.status, AuthStatus::authenticated);
    EXPECT_EQ(back.user->email, QStringLiteral("admin@calvora.test"));
    EXPECT_FALSE(back.originalToken);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("admin-token"));
    EXPECT_EQ(stores.stored("user_id"), QStringLiteral("1"));
    EXPECT_FALSE(stores.stored("impersonation_admin_token"));
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).size(), 3);  // returned once
}

TEST_F(SessionStateTest, ImpersonationNeedsAnAdministratorAndAFailedSwitchKeepsTheSession) {
    // An ordinary user cannot start one: nothing is sent, nothing stored.
    startSignedIn(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")));
    const int before = backend.requests().size();
    EXPECT_FALSE(run(auth().startImpersonation(QStringLiteral("other-token"), QStringLiteral("Bob"))));
    EXPECT_EQ(backend.requests().size(), before);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("stored-token"));
    EXPECT_FALSE(session().isImpersonating);

    // An administrator whose target token is refused keeps the own session.
    auth().update([](AuthState state) {
        AuthUser user = *state.user;
        user.isAdmin = true;
        return state.copyWith({.user = user});
    });
    backend.queue(QStringLiteral("GET /auth/user"), {Answer::fail(401, Json{{"message", "Unauthenticated."}})});
    const AuthState adminState = session();
    EXPECT_FALSE(run(auth().startImpersonation(QStringLiteral("bad-token"), QString())));
    EXPECT_EQ(session(), adminState);
    EXPECT_EQ(stores.stored("auth_token"), QStringLiteral("stored-token"));
    EXPECT_FALSE(stores.stored("impersonation_admin_token"));
}

TEST_F(SessionStateTest, StoppingAnImpersonationWithoutAdministratorEndsTheSession) {
    startSignedIn(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")));
    run(auth().markImpersonationWithoutAdminSession());
    EXPECT_TRUE(session().isImpersonating);
    EXPECT_EQ(session().originalToken, QStringLiteral("no-admin-session"));
    EXPECT_EQ(stores.stored("impersonation_admin_token"), QStringLiteral("no-admin-session"));
    const int userReads = backend.requests(QStringLiteral("GET /auth/user")).size();

    QCoro::Task<> first = auth().stopImpersonation();
    QCoro::Task<> second = auth().stopImpersonation();
    run(std::move(first));
    run(std::move(second));

    const AuthState ended = session();
    EXPECT_EQ(ended.status, AuthStatus::unauthenticated);
    EXPECT_FALSE(ended.user);
    EXPECT_FALSE(ended.isImpersonating);
    EXPECT_EQ(ended.logoutReason, LogoutReason::sessionReplaced);
    // The placeholder is never sent as a token; the sign-out ran once.
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).size(), userReads);
    EXPECT_EQ(backend.requests(QStringLiteral("POST /auth/logout")).size(), 1);
    EXPECT_FALSE(stores.stored("auth_token"));
}

TEST_F(SessionStateTest, ASilentReloadChangesTheStateOnlyWhenSomethingChanged) {
    const Json user = userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"));
    startSignedIn(user);
    int changes = 0;
    auto subscription = container->listen(authProvider, [&](const auto&, const AuthState&) { ++changes; });

    run(auth().refreshUserSilently());
    EXPECT_EQ(changes, 0);

    Json renamed = user;
    renamed["name"] = "Ann Marble";
    backend.answer(QStringLiteral("GET /auth/user"), Answer::ok(currentUserReply(renamed, false, true)));
    run(auth().refreshUserSilently());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(session().user->name, QStringLiteral("Ann Marble"));
    EXPECT_TRUE(session().needsName);

    // Signed out meanwhile: the late answer does not bring the session back.
    backend.answer(QStringLiteral("GET /auth/user"), Answer::later(currentUserReply(user), 50ms));
    QCoro::Task<> reloading = auth().refreshUserSilently();
    auth().setState(AuthState::signedOut());
    run(std::move(reloading));
    EXPECT_EQ(session(), AuthState::signedOut());
}

TEST_F(SessionStateTest, ASavedCompanyIsCopiedIntoTheMembership) {
    Company company;
    company.id = QStringLiteral("9");
    company.name = QStringLiteral("Granite Co");
    company.logo = QStringLiteral("https://cdn.test/logo.png");
    company.country = QStringLiteral("Brazil");

    // With a membership: role, permissions, counters and time zone stay.
    startSignedIn(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")));
    auth().updateCompanyFromModel(company);
    const AuthCompany* kept = session().company();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, QStringLiteral("Granite Co"));
    EXPECT_EQ(kept->logo, QStringLiteral("https://cdn.test/logo.png"));
    EXPECT_EQ(kept->userRole, QStringLiteral("admin"));
    EXPECT_EQ(kept->savedQuotesCount, 4);
    EXPECT_EQ(kept->timezone, QStringLiteral("America/Sao_Paulo"));
    EXPECT_TRUE(kept->userPermissions && kept->userPermissions->contains(QStringLiteral("projects.view")));

    // Without one: the owner's provisional membership and a reload from the backend.
    const Json withoutCompany = userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"), false);
    auth().update([&](AuthState state) { return state.copyWith({.user = readRecord<AuthUser>(withoutCompany)}); });
    backend.answer(
        QStringLiteral("GET /auth/user"),
        Answer::later(currentUserReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test"))), 50ms));
    const int reads = backend.requests(QStringLiteral("GET /auth/user")).size();
    auth().updateCompanyFromModel(company);
    const AuthCompany* made = session().company();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->userRole, QStringLiteral("owner"));
    EXPECT_EQ(made->approvalStatus, ApprovalStatus::approved);
    EXPECT_EQ(made->maxClientDiscountPercentage, 100.0);
    ASSERT_TRUE(made->userPermissions);
    EXPECT_EQ(made->userPermissions->size(), 5);
    EXPECT_EQ(made->country, QStringLiteral("Brazil"));
    EXPECT_EQ(backend.requests(QStringLiteral("GET /auth/user")).size(), reads + 1);
    // The backend's own membership then takes its place.
    waitFor([this] { return session().company() && session().company()->userRole == QStringLiteral("admin"); });
}

// A change left out keeps the old value; only the clear flags remove a message, the field
// errors, the logout reason or the impersonation.
TEST(AuthStateCopyWith, AbsentChangesKeepValuesOnlyFlagsClear) {
    AuthState full = AuthState::signedOut();
    full.errorMessage = QStringLiteral("Wrong password.");
    full.fieldErrors = QMap<QString, QString>{{QStringLiteral("email"), QStringLiteral("Unknown.")}};
    full.logoutReason = LogoutReason::sessionReplaced;
    full.isImpersonating = true;
    full.impersonatedUserName = QStringLiteral("Bo");
    full.originalToken = QStringLiteral("admin-token");

    EXPECT_EQ(full.copyWith({}), full);
    EXPECT_EQ(full.copyWith({.errorMessage = std::nullopt}).errorMessage, QStringLiteral("Wrong password."));
    EXPECT_EQ(full.copyWith({.errorMessage = QStringLiteral("Other.")}).errorMessage, QStringLiteral("Other."));

    const AuthState cleared = full.copyWith({.clearErrors = true});
    EXPECT_FALSE(cleared.errorMessage);
    EXPECT_FALSE(cleared.fieldErrors);
    EXPECT_EQ(cleared.logoutReason, LogoutReason::sessionReplaced);
    EXPECT_TRUE(cleared.isImpersonating);
    // A clear flag wins over a value given in the same change.
    EXPECT_FALSE(full.copyWith({.errorMessage = QStringLiteral("Other."), .clearErrors = true}).errorMessage);

    EXPECT_FALSE(full.copyWith({.clearLogoutReason = true}).logoutReason);
    const AuthState plain = full.copyWith({.clearImpersonation = true});
    EXPECT_FALSE(plain.isImpersonating);
    EXPECT_FALSE(plain.impersonatedUserName);
    EXPECT_FALSE(plain.originalToken);
    EXPECT_EQ(plain.errorMessage, QStringLiteral("Wrong password."));
}

}  // namespace calvora::session_testing
