#include <gtest/gtest.h>

#include "shell_test_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include "app/routes/app_router.h"
#include "core/router/router_view.h"
#include "core/services/permission_service.h"
#include "core/state/consumer.h"
#include "core/storage/preference_store.h"
#include "presentation/common/shell/shell_navigation.h"
#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"

namespace calvora {
namespace {

using namespace shell_test;

void settleEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

PermissionNotifier::Dependencies permissionsOn(PreferenceStore* preferences) {
    PermissionNotifier::Dependencies dependencies;
    dependencies.preferences = preferences;
    return dependencies;
}

// The program's routing with its gates, attached to the tabs.
class GatedTabsTest : public ::testing::Test {
protected:
    GatedTabsTest() {
        container.notifier(authProvider).setState(signedIn(QStringLiteral("u1")));
        routing = std::make_unique<AppRouting>(AppRoutingOptions{
            .container = &container,
            .permissions = &permissions,
            .screens = &screens,
            .pendingSignIns = &pending,
            .reportLocation = {},
            .observers = {},
            .initialLocation = QStringLiteral("/dashboard"),
        });
        attachWorkspaceRouting(container.notifier(workspaceRoutingProvider), *routing);
    }
    ~GatedTabsTest() override {
        // Tabs end before the routing they ask.
        container.invalidate(workspaceTabsProvider);
        container.read(workspaceTabsProvider);
    }

    WorkspaceTabsNotifier& tabs() { return container.notifier(workspaceTabsProvider); }
    WorkspaceTabsState state() { return container.read(workspaceTabsProvider); }
    WorkspaceTabSpec catalogueEntry(const QString& route) {
        for (const WorkspaceTabSpec& spec : workspaceTabCatalog(container, english())) {
            if (spec.route == route) {
                return spec;
            }
        }
        ADD_FAILURE() << "no section " << route.toStdString();
        return {};
    }

    ProviderContainer container;
    QTemporaryDir dir;
    PreferenceStore preferences{dir.path()};
    PermissionNotifier permissions{permissionsOn(&preferences)};
    AppScreenRegistry screens;
    PendingSignIns pending;
    std::unique_ptr<AppRouting> routing;
};

TEST_F(GatedTabsTest, EachTabRouterIsIndependentAndPassesTheMainRoutersGates) {
    ASSERT_TRUE(tabs().open(catalogueEntry(QStringLiteral("/quotes"))));
    ASSERT_TRUE(tabs().open(catalogueEntry(QStringLiteral("/clients"))));
    Router* quotes = state().tabs[0].router();
    Router* clients = state().tabs[1].router();
    ASSERT_TRUE(quotes && clients);
    EXPECT_EQ(quotes->location(), QStringLiteral("/quotes"));
    quotes->push(QStringLiteral("/quotes/detail/5"));
    EXPECT_EQ(quotes->location(), QStringLiteral("/quotes/detail/5"));
    EXPECT_EQ(clients->location(), QStringLiteral("/clients"));
    EXPECT_EQ(routing->router().location(), QStringLiteral("/dashboard"));
    EXPECT_EQ(state().tabs[0].currentRoute(), QStringLiteral("/quotes/detail/5"));

    // Signed out: every tab is sent to the sign-in page, like the main router.
    container.notifier(authProvider).setState(AuthState::signedOut());
    settleEvents();
    EXPECT_TRUE(clients->location().startsWith(QStringLiteral("/auth/login")));
    EXPECT_TRUE(routing->router().location().startsWith(QStringLiteral("/auth/login")));

    // A tab opened without a session starts at the sign-in page too.
    WorkspaceTabSpec orders = catalogueEntry(QStringLiteral("/orders"));
    ASSERT_TRUE(tabs().open(orders));
    EXPECT_EQ(state().tabs.last().router()->location(), QStringLiteral("/auth/login?redirect=%2Forders"));
}

TEST_F(GatedTabsTest, TabRoutersEndWithTheRoutingThatMadeThem) {
    ASSERT_TRUE(tabs().open(catalogueEntry(QStringLiteral("/quotes"))));
    QPointer<Router> router(state().tabs[0].router());
    routing.reset();
    EXPECT_TRUE(router.isNull());
    EXPECT_EQ(state().tabs[0].router(), nullptr);
    EXPECT_EQ(state().tabs[0].currentRoute(), QStringLiteral("/quotes"));
    // No routing any more: no new tab.
    EXPECT_FALSE(tabs().open(catalogueEntry(QStringLiteral("/orders"))));
}

class ShellNavigationTest : public ::testing::Test {
protected:
    ShellNavigationTest() {
        container.notifier(authProvider).setState(signedIn(QStringLiteral("u1")));
        attachContainer(&window, container);
        button = new QWidget(&window);
    }
    WorkspaceTabsNotifier& tabs() { return container.notifier(workspaceTabsProvider); }
    WorkspaceTabsState state() { return container.read(workspaceTabsProvider); }

    ProviderContainer container;
    PlainRouting routing{container};
    QWidget window;
    QWidget* button;
};

TEST_F(ShellNavigationTest, TabsCountOnlyFromNineHundredPixels) {
    EXPECT_FALSE(workspaceTabsFit(899.0));
    EXPECT_TRUE(workspaceTabsFit(900.0));
    window.resize(899, 600);
    EXPECT_FALSE(workspaceTabsFit(button));
    EXPECT_FALSE(openRecordInTab(button, QStringLiteral("/projects/detail/4"), QStringLiteral("Kitchen"), english()));
    EXPECT_TRUE(state().tabs.isEmpty());

    window.resize(900, 600);
    EXPECT_TRUE(workspaceTabsFit(button));
    EXPECT_FALSE(openRecordInTab(button, QStringLiteral("/orders/detail/5"), std::nullopt, english()));
    EXPECT_TRUE(
        openRecordInTab(button, QStringLiteral("/projects/detail/4/files"), QStringLiteral("Kitchen"), english()));
    ASSERT_EQ(state().tabs.size(), 1);
    EXPECT_EQ(state().tabs[0].route, QStringLiteral("/projects/detail/4"));
    EXPECT_EQ(state().tabs[0].label, QStringLiteral("Kitchen"));
    Router* tabRouter = state().tabs[0].router();
    EXPECT_EQ(shellTargetRouter(button), tabRouter);

    // Narrow again: the tab stays open but the shell acts as if there were none.
    window.resize(899, 600);
    EXPECT_EQ(state().activeIndex, 1);
    EXPECT_EQ(shellTargetRouter(button), &routing.main);
    // Wide, main page shown: the main router (no router view around the button).
    window.resize(1200, 600);
    tabs().activate(0);
    EXPECT_EQ(shellTargetRouter(button), &routing.main);
}

TEST_F(ShellNavigationTest, TheNearestRouterServesWhenNoTabIsShown) {
    Router pageRouter(routing.config(QStringLiteral("/quotes")));
    RouterView view(&pageRouter, &window);
    auto* inside = new QWidget(&view);
    window.resize(1200, 600);
    EXPECT_EQ(shellTargetRouter(inside), &pageRouter);
    EXPECT_EQ(shellTargetRouter(container, true, nullptr), &routing.main);
}

TEST_F(ShellNavigationTest, NavigateFromShellPushesOnlyNewPages) {
    window.resize(1200, 600);
    ASSERT_TRUE(tabs().open(WorkspaceTabSpec{"/quotes", "Quotes", "requestQuote", std::nullopt}));
    Router* tab = state().tabs[0].router();

    EXPECT_TRUE(navigateFromShell(button, QStringLiteral("/quotes/detail/1"), true));
    EXPECT_EQ(tab->contentPages().size(), 2u);
    // Same page again: replaced, not stacked.
    EXPECT_TRUE(navigateFromShell(button, QStringLiteral("/quotes/detail/1?tab=lines"), true));
    EXPECT_EQ(tab->contentPages().size(), 2u);
    EXPECT_EQ(tab->location(), QStringLiteral("/quotes/detail/1?tab=lines"));
    EXPECT_TRUE(navigateFromShell(button, QStringLiteral("/clients"), true));
    EXPECT_EQ(tab->contentPages().size(), 3u);
    // Without push the whole location is replaced.
    EXPECT_TRUE(navigateFromShell(button, QStringLiteral("/dashboard")));
    EXPECT_EQ(tab->contentPages().size(), 1u);
    EXPECT_EQ(tab->location(), QStringLiteral("/dashboard"));
    EXPECT_EQ(routing.main.location(), QStringLiteral("/"));

    // A view outside the program's widgets has nothing to navigate.
    QWidget loose;
    EXPECT_FALSE(navigateFromShell(&loose, QStringLiteral("/quotes")));
}

TEST_F(ShellNavigationTest, PopOrGo) {
    Router router(routing.config(QStringLiteral("/quotes")));
    router.push(QStringLiteral("/quotes/detail/3"));
    popOrGo(router, QStringLiteral("/dashboard"));
    EXPECT_EQ(router.location(), QStringLiteral("/quotes"));
    // Opened by a link, nothing below: go.
    popOrGo(router, QStringLiteral("/dashboard"));
    EXPECT_EQ(router.location(), QStringLiteral("/dashboard"));
}

}  // namespace
}  // namespace calvora
