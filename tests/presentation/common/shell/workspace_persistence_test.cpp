#include <gtest/gtest.h>

#include "shell_test_support.h"

#include <QPointer>
#include <QSignalSpy>

#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "presentation/common/shell/workspace_tabs_persistence.h"

namespace calvora {
namespace {

using namespace shell_test;
using namespace std::chrono_literals;

ContainerOptions optionsWith(ManualTimerSource& clock, const std::shared_ptr<FakeTabsStore>& store) {
    ContainerOptions options;
    options.timers = &clock;
    options.overrides.push_back(workspaceTabsStoreProvider.overrideWithValue(store));
    return options;
}

WorkspaceTabSpec sectionSpec(const char* route) {
    return WorkspaceTabSpec{QLatin1String(route), QLatin1String(route), QStringLiteral("dashboard"), std::nullopt};
}

class WorkspacePersistenceTest : public ::testing::Test {
protected:
    WorkspacePersistenceTest() { signIn(QStringLiteral("u1")); }

    void signIn(const QString& user, const QString& company = QStringLiteral("c1")) {
        container.notifier(authProvider).setState(signedIn(user, company));
    }
    WorkspaceTabsNotifier& tabs() { return container.notifier(workspaceTabsProvider); }
    WorkspaceTabsState state() { return container.read(workspaceTabsProvider); }
    std::unique_ptr<WorkspaceTabsPersistence> persistence() {
        WorkspaceTabsPersistence::Options options;
        options.texts = [] { return english(); };
        return std::make_unique<WorkspaceTabsPersistence>(container, options);
    }
    QStringList routes() {
        QStringList list;
        for (const WorkspaceTab& tab : state().tabs) {
            list << tab.route;
        }
        return list;
    }

    ManualTimerSource clock;
    std::shared_ptr<FakeTabsStore> store = std::make_shared<FakeTabsStore>(&clock);
    ProviderContainer container{optionsWith(clock, store)};
    PlainRouting routing{container};
};

TEST_F(WorkspacePersistenceTest, RestoresOnceThenSavesLaterChangesDebounced) {
    store->stored = {{std::nullopt, QStringLiteral("/quotes")},
                     {QStringLiteral("Ann Smith"), QStringLiteral("/clients/detail/3/edit")}};
    auto keeper = persistence();
    EXPECT_FALSE(keeper->isHydrated());
    keeper->start();
    keeper->start();
    EXPECT_EQ(store->reads, 1);
    EXPECT_TRUE(keeper->isHydrated());
    EXPECT_EQ(routes(), (QStringList{"/quotes", "/clients/detail/3"}));
    // The restore itself saves nothing.
    EXPECT_FALSE(keeper->isSavePending());
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());

    // Showing a tab or maximising saves nothing.
    tabs().activate(1);
    tabs().toggleMaximized();
    EXPECT_FALSE(keeper->isSavePending());

    // A rename saves 1 s after the last change; navigating inside a tab is a change.
    tabs().rename(0, QStringLiteral("Mine"));
    clock.advance(999ms);
    state().tabs[0].router()->go(QStringLiteral("/quotes/detail/7?tab=lines"));
    clock.advance(999ms);
    EXPECT_TRUE(store->writes.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(store->writes.size(), 1);
    EXPECT_EQ(store->writes[0], (QList<StoredWorkspaceTab>{{QStringLiteral("Mine"), "/quotes/detail/7"},
                                                           {QStringLiteral("Ann Smith"), "/clients/detail/3"}}));

    // Closing and reordering are changes too.
    tabs().open(sectionSpec("/inventory"));
    clock.advance(1s);
    ASSERT_EQ(store->writes.size(), 2);
    WorkspaceTabsState reordered = state();
    std::swap(reordered.tabs[0], reordered.tabs[2]);
    tabs().setState(reordered);
    clock.advance(1s);
    ASSERT_EQ(store->writes.size(), 3);
    EXPECT_EQ(store->writes[2].first().route, QStringLiteral("/inventory"));
    tabs().close(0);
    clock.advance(1s);
    ASSERT_EQ(store->writes.size(), 4);
    EXPECT_EQ(store->writes[3].size(), 2);
}

TEST_F(WorkspacePersistenceTest, ChangesBeforeTheRestoreEndsAreNotSavedByThemselves) {
    store->stored = {{std::nullopt, QStringLiteral("/quotes")}};
    store->readDelay = 500ms;
    auto keeper = persistence();
    keeper->start();
    tabs().open(sectionSpec("/inventory"));
    EXPECT_FALSE(keeper->isSavePending());
    clock.advance(500ms);
    EXPECT_TRUE(keeper->isHydrated());
    // The user's tab stays; the stored ones are not merged in.
    EXPECT_EQ(routes(), QStringList{"/inventory"});
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());
    // The next change writes what is open then.
    tabs().rename(0, QStringLiteral("Stock"));
    clock.advance(1s);
    ASSERT_EQ(store->writes.size(), 1);
    EXPECT_EQ(store->writes[0], (QList<StoredWorkspaceTab>{{QStringLiteral("Stock"), "/inventory"}}));
}

TEST_F(WorkspacePersistenceTest, FailuresAreQuiet) {
    store->failReads = true;
    store->stored = {{std::nullopt, QStringLiteral("/quotes")}};
    auto keeper = persistence();
    QSignalSpy finished(keeper.get(), &WorkspaceTabsPersistence::hydrationFinished);
    keeper->start();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(keeper->isHydrated());
    EXPECT_TRUE(state().tabs.isEmpty());

    store->failWrites = true;
    tabs().open(sectionSpec("/quotes"));
    clock.advance(1s);
    EXPECT_EQ(store->writes.size(), 1);
    store->failWrites = false;
    tabs().rename(0, QStringLiteral("Q"));
    clock.advance(1s);
    EXPECT_EQ(store->writes.size(), 2);
    EXPECT_EQ(store->stored, (QList<StoredWorkspaceTab>{{QStringLiteral("Q"), "/quotes"}}));
}

TEST_F(WorkspacePersistenceTest, DestroyingTheHostDropsAPendingSave) {
    auto keeper = persistence();
    keeper->start();
    tabs().open(sectionSpec("/quotes"));
    EXPECT_TRUE(keeper->isSavePending());
    clock.advance(500ms);
    keeper.reset();
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());
    // Navigation in a tab no longer reaches anyone.
    state().tabs[0].router()->go(QStringLiteral("/quotes/detail/1"));
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());
}

TEST_F(WorkspacePersistenceTest, AnotherUserNeverSeesNorStoresThePreviousUsersTabs) {
    store->stored = {{QStringLiteral("Ann's job"), QStringLiteral("/projects/detail/1")}};
    auto keeper = persistence();
    keeper->start();
    ASSERT_EQ(routes(), QStringList{"/projects/detail/1"});
    QPointer<Router> annsRouter(state().tabs[0].router());
    tabs().open(sectionSpec("/quotes"));
    EXPECT_TRUE(keeper->isSavePending());

    // Bob signs in: Ann's pending save is dropped, her tabs close, Bob's list is restored.
    const QList<StoredWorkspaceTab> bobs = {{std::nullopt, QStringLiteral("/inventory")}};
    store->stored = bobs;
    signIn(QStringLiteral("u2"));
    EXPECT_FALSE(keeper->isSavePending());
    EXPECT_TRUE(annsRouter.isNull());
    EXPECT_EQ(routes(), QStringList{"/inventory"});
    EXPECT_TRUE(keeper->isHydrated());
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());

    // A company switch counts as another owner as well.
    tabs().open(sectionSpec("/quotes"));
    store->stored = {};
    signIn(QStringLiteral("u2"), QStringLiteral("c2"));
    EXPECT_TRUE(state().tabs.isEmpty());
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());
}

TEST_F(WorkspacePersistenceTest, ARestoreStillUnderWayForThePreviousUserIsDiscarded) {
    store->readDelay = 500ms;
    store->stored = {{std::nullopt, QStringLiteral("/projects/detail/1")}};
    auto keeper = persistence();
    keeper->start();
    clock.advance(200ms);
    store->stored = {{std::nullopt, QStringLiteral("/inventory")}};
    signIn(QStringLiteral("u2"));
    EXPECT_EQ(store->reads, 2);
    clock.advance(300ms);  // Ann's answer arrives: dropped
    EXPECT_TRUE(state().tabs.isEmpty());
    EXPECT_FALSE(keeper->isHydrated());
    clock.advance(200ms);  // Bob's
    EXPECT_EQ(routes(), QStringList{"/inventory"});
    EXPECT_TRUE(keeper->isHydrated());
}

TEST_F(WorkspacePersistenceTest, NothingIsSavedWhileSignedOut) {
    auto keeper = persistence();
    keeper->start();
    tabs().open(sectionSpec("/quotes"));
    EXPECT_TRUE(keeper->isSavePending());
    container.notifier(authProvider).setState(AuthState::signedOut());
    EXPECT_FALSE(keeper->isSavePending());
    tabs().open(sectionSpec("/inventory"));
    EXPECT_FALSE(keeper->isSavePending());
    clock.advance(5s);
    EXPECT_TRUE(store->writes.isEmpty());

    // The same user back: the tabs stay and saving resumes.
    signIn(QStringLiteral("u1"));
    EXPECT_EQ(routes(), (QStringList{"/quotes", "/inventory"}));
    tabs().rename(1, QStringLiteral("Stock"));
    clock.advance(1s);
    ASSERT_EQ(store->writes.size(), 1);
    EXPECT_EQ(store->writes[0].size(), 2);
}

TEST_F(WorkspacePersistenceTest, StartedWhileSignedOutRestoresAtSignIn) {
    container.notifier(authProvider).setState(AuthState::signedOut());
    store->stored = {{std::nullopt, QStringLiteral("/quotes")}};
    auto keeper = persistence();
    keeper->start();
    EXPECT_EQ(store->reads, 0);
    EXPECT_FALSE(keeper->isHydrated());
    signIn(QStringLiteral("u3"));
    EXPECT_EQ(store->reads, 1);
    EXPECT_EQ(routes(), QStringList{"/quotes"});
}

TEST(WorkspacePersistenceWithoutStoreTest, TabsWorkButAreNeitherRestoredNorSaved) {
    ManualTimerSource clock;
    ContainerOptions options;
    options.timers = &clock;
    options.overrides.push_back(workspaceTabsStoreProvider.overrideWithValue(std::shared_ptr<WorkspaceTabsStore>()));
    ProviderContainer container(std::move(options));
    PlainRouting routing(container);
    container.notifier(authProvider).setState(signedIn(QStringLiteral("u1")));
    WorkspaceTabsPersistence keeper(container);
    keeper.start();
    EXPECT_TRUE(keeper.isHydrated());
    container.notifier(workspaceTabsProvider).open(sectionSpec("/quotes"));
    clock.advance(2s);
    EXPECT_EQ(container.read(workspaceTabsProvider).tabs.size(), 1);
}

}  // namespace
}  // namespace calvora
