#include <gtest/gtest.h>

#include "shell_test_support.h"

#include <QPointer>
#include <QSignalSpy>

#include "data/repositories/company/company_repository.h"
#include "presentation/common/shell/user_scope_reset.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "presentation/common/shell/workspace_tabs_persistence.h"

namespace calvora {
namespace {

using namespace shell_test;

int projectBuilds = 0;
int themeBuilds = 0;

QString signedInUserOf(Ref& ref) {
    const AuthState& session = ref.read(authProvider);
    return session.user ? session.user->id : QStringLiteral("nobody");
}

// A detail family cached per user, as feature providers declare theirs.
const ProviderFamily<QString, QString> projectTitleProvider{"projectTitleProvider",
                                                            [](Ref ref, const QString& id) {
                                                                ++projectBuilds;
                                                                return id + QStringLiteral(" for ") +
                                                                       signedInUserOf(ref);
                                                            },
                                                            {.scope = &userScope}};

// Not tied to the user: kept.
const Provider<QString> themeNameProvider{"themeNameProvider", [](Ref) {
                                              ++themeBuilds;
                                              return QStringLiteral("dark");
                                          }};

class SessionActions : public Notifier<int> {
public:
    int build() override { return 0; }
    void startNewSession() { invalidateAllUserProvidersFromRef(ref()); }
};
const NotifierProvider<SessionActions> sessionActionsProvider{"sessionActionsProvider"};

class UserScopeResetTest : public ::testing::Test {
protected:
    UserScopeResetTest() {
        projectBuilds = 0;
        themeBuilds = 0;
        signIn(QStringLiteral("u1"));
    }
    void signIn(const QString& user, const QString& company = QStringLiteral("c1")) {
        container.notifier(authProvider).setState(signedIn(user, company));
    }
    void openTab() {
        ASSERT_TRUE(container.notifier(workspaceTabsProvider)
                        .open(WorkspaceTabSpec{"/quotes", "Quotes", "requestQuote", std::nullopt}));
    }
    WorkspaceTabsState tabs() { return container.read(workspaceTabsProvider); }

    ProviderContainer container;
    PlainRouting routing{container};
};

TEST_F(UserScopeResetTest, AnotherUserDropsFamilyMembersAndTabs) {
    UserScopeGuard guard(container);
    QSignalSpy resets(&guard, &UserScopeGuard::userScopeReset);
    EXPECT_EQ(container.read(projectTitleProvider(QStringLiteral("p1"))), QStringLiteral("p1 for u1"));
    container.read(themeNameProvider);
    openTab();
    QPointer<Router> tabRouter(tabs().tabs[0].router());

    signIn(QStringLiteral("u2"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(container.read(projectTitleProvider(QStringLiteral("p1"))), QStringLiteral("p1 for u2"));
    EXPECT_EQ(projectBuilds, 2);
    EXPECT_TRUE(tabs().tabs.isEmpty());
    EXPECT_EQ(tabs().activeIndex, 0);
    EXPECT_TRUE(tabRouter.isNull());
    container.read(themeNameProvider);
    EXPECT_EQ(themeBuilds, 1);
    ASSERT_TRUE(guard.lastIdentity());
    EXPECT_EQ(guard.lastIdentity()->userId, QStringLiteral("u2"));
}

TEST_F(UserScopeResetTest, SignOutAndTheSameUserAgainResetNothingButACompanySwitchDoes) {
    UserScopeGuard guard(container);
    QSignalSpy resets(&guard, &UserScopeGuard::userScopeReset);
    container.read(projectTitleProvider(QStringLiteral("p1")));
    openTab();

    container.notifier(authProvider).setState(AuthState::signedOut());
    signIn(QStringLiteral("u1"));
    // A refresh of the session that passes through loading keeps everything too.
    AuthState loading = signedIn(QStringLiteral("u1"));
    loading.status = AuthStatus::loading;
    container.notifier(authProvider).setState(loading);
    signIn(QStringLiteral("u1"));
    EXPECT_EQ(resets.count(), 0);
    container.read(projectTitleProvider(QStringLiteral("p1")));
    EXPECT_EQ(projectBuilds, 1);
    EXPECT_EQ(tabs().tabs.size(), 1);

    signIn(QStringLiteral("u1"), QStringLiteral("c2"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(container.read(projectTitleProvider(QStringLiteral("p1"))), QStringLiteral("p1 for u1"));
    EXPECT_EQ(projectBuilds, 2);
    EXPECT_TRUE(tabs().tabs.isEmpty());
}

// The company repository keeps the permission catalogue with the company's custom roles:
// the next user gets a repository of their own, with nothing cached.
TEST_F(UserScopeResetTest, TheCompanyRepositoryIsBuiltAgainForTheNextUser) {
    ProviderContainer scoped({.overrides = {companyDataSourceProvider.overrideWithValue(nullptr)}});
    scoped.notifier(authProvider).setState(signedIn(QStringLiteral("u1")));
    UserScopeGuard guard(scoped);
    const std::shared_ptr<CompanyRepository> first = scoped.read(companyRepositoryProvider);
    scoped.notifier(authProvider).setState(AuthState::signedOut());
    scoped.notifier(authProvider).setState(signedIn(QStringLiteral("u1")));
    EXPECT_EQ(scoped.read(companyRepositoryProvider), first) << "the same user again keeps it";
    scoped.notifier(authProvider).setState(AuthState::signedOut());
    scoped.notifier(authProvider).setState(signedIn(QStringLiteral("u2")));
    EXPECT_NE(scoped.read(companyRepositoryProvider), first);
}

TEST_F(UserScopeResetTest, AnImpersonationCountsAsAnotherUser) {
    UserScopeGuard guard(container);
    container.read(projectTitleProvider(QStringLiteral("p1")));
    AuthState impersonating = signedIn(QStringLiteral("u9"));
    impersonating.isImpersonating = true;
    container.notifier(authProvider).setState(impersonating);
    EXPECT_EQ(container.read(projectTitleProvider(QStringLiteral("p1"))), QStringLiteral("p1 for u9"));
    signIn(QStringLiteral("u1"));  // stopped
    EXPECT_EQ(container.read(projectTitleProvider(QStringLiteral("p1"))), QStringLiteral("p1 for u1"));
    EXPECT_EQ(projectBuilds, 3);
}

TEST_F(UserScopeResetTest, HoldersResetDirectlyFromAViewOrFromInsideAHolder) {
    container.read(projectTitleProvider(QStringLiteral("p1")));
    container.read(projectTitleProvider(QStringLiteral("p2")));
    openTab();
    invalidateAllUserProviders(container);
    EXPECT_TRUE(tabs().tabs.isEmpty());
    container.read(projectTitleProvider(QStringLiteral("p1")));
    container.read(projectTitleProvider(QStringLiteral("p2")));
    EXPECT_EQ(projectBuilds, 4);

    openTab();
    container.notifier(sessionActionsProvider).startNewSession();
    EXPECT_TRUE(tabs().tabs.isEmpty());
    container.read(projectTitleProvider(QStringLiteral("p1")));
    EXPECT_EQ(projectBuilds, 5);
}

TEST(SessionIdentityTest, OnlyAnAuthenticatedUserHasOne) {
    EXPECT_EQ(sessionIdentity(AuthState::signedOut()), std::nullopt);
    EXPECT_EQ(sessionIdentity(AuthState::initial()), std::nullopt);
    AuthState noUser;
    noUser.status = AuthStatus::authenticated;
    EXPECT_EQ(sessionIdentity(noUser), std::nullopt);
    EXPECT_EQ(sessionIdentity(signedIn(QStringLiteral("u1"))), (SessionIdentity{"u1", "c1"}));
    EXPECT_EQ(sessionIdentity(signedIn(QStringLiteral("u1"), QString())), (SessionIdentity{"u1", ""}));
}

}  // namespace
}  // namespace calvora

namespace calvora {
namespace {

using namespace shell_test;

// The root view's guard and the workspace host's persistence both follow the session;
// whichever hears of a new user first, the new user ends up with their own stored tabs.
TEST(UserScopeWithPersistenceTest, TheNewUsersTabsSurviveTheResetInEitherOrder) {
    for (const bool guardFirst : {true, false}) {
        ManualTimerSource clock;
        auto store = std::make_shared<FakeTabsStore>(&clock);
        ContainerOptions options;
        options.timers = &clock;
        options.overrides.push_back(workspaceTabsStoreProvider.overrideWithValue(store));
        ProviderContainer container(std::move(options));
        PlainRouting routing(container);
        container.notifier(authProvider).setState(signedIn(QStringLiteral("u1")));
        store->stored = {{std::nullopt, QStringLiteral("/quotes")}};

        std::unique_ptr<UserScopeGuard> guard;
        if (guardFirst) {
            guard = std::make_unique<UserScopeGuard>(container);
        }
        WorkspaceTabsPersistence keeper(container);
        keeper.start();
        if (!guardFirst) {
            guard = std::make_unique<UserScopeGuard>(container);
        }
        ASSERT_EQ(container.read(workspaceTabsProvider).tabs.size(), 1) << guardFirst;

        store->stored = {{std::nullopt, QStringLiteral("/inventory")}, {std::nullopt, QStringLiteral("/clients")}};
        container.notifier(authProvider).setState(signedIn(QStringLiteral("u2")));
        const WorkspaceTabsState& tabs = container.read(workspaceTabsProvider);
        ASSERT_EQ(tabs.tabs.size(), 2) << guardFirst;
        EXPECT_EQ(tabs.tabs[0].route, QStringLiteral("/inventory")) << guardFirst;
        clock.advance(std::chrono::seconds(5));
        EXPECT_TRUE(store->writes.isEmpty()) << guardFirst;
    }
}

}  // namespace
}  // namespace calvora
