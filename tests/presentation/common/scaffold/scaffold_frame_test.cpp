#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/scaffold/app_scaffold.h"
#include "presentation/common/scaffold/app_shell_views.h"
#include "presentation/common/scaffold/shell_banners.h"
#include "presentation/common/scaffold/workspace_host.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

// The main router over the app's table with the page frame installed, shown in a window.
struct FrameFixture {
    ProviderContainer container;
    AppRouterFixture routes;
    std::unique_ptr<QWidget> window;
    RouterView* view = nullptr;

    FrameFixture(AuthState session, int width, const QString& location = QStringLiteral("/dashboard"),
                 ShellViewHooks hooks = {})
        : container({.overrides = {withHooks(std::move(hooks))}}) {
        setSession(container, std::move(session));
        installAppShellViews({.container = &container, .screens = &routes.screens});
        routes.start(location);
        window = std::make_unique<QWidget>();
        attachContainer(window.get(), container);
        window->resize(width, 700);
        view = new RouterView(routes.router.get(), window.get());
        view->setGeometry(0, 0, width, 700);
        window->show();
        QCoreApplication::processEvents();
    }

    AppScaffold* frame() const { return view->findChild<AppScaffold*>(); }
    void resize(int width) {
        window->resize(width, 700);
        view->setGeometry(0, 0, width, 700);
        QCoreApplication::processEvents();
    }
};

TEST(AppScaffold, ShopUserLayoutAtEachWidth) {
    FrameFixture f(shopUser(), 599, QStringLiteral("/projects"));
    AppScaffold* frame = f.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isBare());
    // Narrow: bottom bar with the drawer, no side bar.
    EXPECT_TRUE(frame->navigationBar()->isVisible());
    EXPECT_FALSE(frame->sidebar()->isVisible());
    EXPECT_TRUE(frame->hasDrawer());
    ASSERT_NE(AppScaffold::mobileMenuButton(f.window.get()), nullptr);
    EXPECT_EQ(frame->navigationBar()->labelAt(frame->layoutState().selectedIndex)->text(), QStringLiteral("Jobs"));

    f.resize(600);
    EXPECT_TRUE(frame->sidebar()->isVisible());
    EXPECT_FALSE(frame->navigationBar()->isVisible());
    EXPECT_EQ(frame->content()->objectName(), QStringLiteral("shell-content"));
    EXPECT_EQ(AppScaffold::mobileMenuButton(f.window.get()), nullptr);
    // Tabs only from 900.
    EXPECT_FALSE(frame->workspaceHost()->strip()->isVisible());
    f.resize(900);
    EXPECT_TRUE(frame->workspaceHost()->strip()->isVisible());
    f.resize(899);
    EXPECT_FALSE(frame->workspaceHost()->strip()->isVisible());
}

TEST(AppScaffold, NonShopUsersGetTheBottomBarAtAnyWidth) {
    FrameFixture f(signedIn(user(UserType::homeowner, false)), 1200, QStringLiteral("/favorites"));
    AppScaffold* frame = f.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->navigationBar()->isVisible());
    EXPECT_FALSE(frame->sidebar()->isVisible());
    EXPECT_FALSE(frame->workspaceHost()->strip()->isVisible());
    EXPECT_EQ(frame->navigationBar()->labelAt(1)->text(), QStringLiteral("Favorites"));
    EXPECT_EQ(frame->layoutState().selectedIndex, 1);
    EXPECT_FALSE(frame->setupBar()->isVisible());
}

TEST(AppScaffold, CompanySetUpBarFollowsTheSession) {
    FrameFixture f(signedIn(user(UserType::fabricator, false)), 800, QStringLiteral("/"));
    AppScaffold* frame = f.frame();
    EXPECT_TRUE(frame->setupBar()->isVisible());
    setSession(f.container, shopUser());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->setupBar()->isVisible());
    EXPECT_TRUE(frame->sidebar()->isVisible());
}

TEST(AppScaffold, DestinationTapGoesAndFollowsTheLocation) {
    FrameFixture f(shopUser(), 500, QStringLiteral("/dashboard"));
    AppScaffold* frame = f.frame();
    frame->navigationBar()->tap(2);  // Clients
    QCoreApplication::processEvents();
    EXPECT_EQ(f.routes.router->location(), QStringLiteral("/clients"));
    EXPECT_EQ(frame->layoutState().selectedIndex, 2);
}

TEST(AppScaffold, LeavingADrawingAsksFirst) {
    FrameFixture f(shopUser(), 500, QStringLiteral("/drawing/7"));
    AppScaffold* frame = f.frame();
    frame->navigationBar()->tap(0);
    QCoreApplication::processEvents();
    Navigator* navigator = Navigator::of(frame, true);
    ASSERT_NE(navigator->topRoute(), nullptr);
    navigator->topRoute()->close(false);  // "Stay"
    QCoreApplication::processEvents();
    EXPECT_EQ(f.routes.router->location(), QStringLiteral("/drawing/7"));

    frame->navigationBar()->tap(0);
    QCoreApplication::processEvents();
    navigator->topRoute()->dismiss();  // dismissing counts as staying
    QCoreApplication::processEvents();
    EXPECT_EQ(f.routes.router->location(), QStringLiteral("/drawing/7"));

    frame->navigationBar()->tap(0);
    QCoreApplication::processEvents();
    navigator->topRoute()->close(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.routes.router->location(), QStringLiteral("/dashboard"));
}

TEST(AppScaffold, UnreadBadgeAndTimeClockComeFromTheHooks) {
    ShellViewHooks hooks;
    hooks.unreadMessageCount = [](ConsumerRef&) { return 5; };
    hooks.timeClockEnabled = [](ConsumerRef&) { return true; };
    hooks.timeClockStatus = [](ConsumerRef&) {
        return std::optional<TimeClockNavStatus>(
            TimeClockNavStatus{.isCheckedIn = true, .checkInAt = QDateTime::currentDateTime()});
    };
    FrameFixture f(shopUser(permissionMap({{"messages.view", true}, {"calendar.view", true}})), 500,
                   QStringLiteral("/time-clock"), hooks);
    ShellNavigationBar* bar = f.frame()->navigationBar();
    ASSERT_NE(bar->messageBadge(), nullptr);
    EXPECT_EQ(bar->messageBadge()->count(), 5);
    ASSERT_NE(bar->timeClockIcon(), nullptr);
    EXPECT_TRUE(bar->timeClockIcon()->isTicking());
    EXPECT_EQ(bar->labelAt(4)->text(), QStringLiteral("Clocked In"));
    // The clock shows its own highlight: no selection pill.
    EXPECT_TRUE(bar->model().clearIndicator);

    // The hooks are the container's own: a frame of another container without them shows
    // no unread count and no running clock.
    FrameFixture plain(shopUser(permissionMap({{"messages.view", true}, {"calendar.view", true}})), 500,
                       QStringLiteral("/time-clock"));
    ShellNavigationBar* plainBar = plain.frame()->navigationBar();
    EXPECT_TRUE(plainBar->messageBadge() == nullptr || plainBar->messageBadge()->count() == 0);
    EXPECT_TRUE(plainBar->timeClockIcon() == nullptr || !plainBar->timeClockIcon()->isTicking());
}

TEST(AppScaffold, APageInsideAWorkspaceTabHasNoFrame) {
    FrameFixture f(shopUser(), 1200, QStringLiteral("/dashboard"));
    f.container.notifier(workspaceRoutingProvider)
        .attach(
            [&f](const QString& location) {
                RouterConfig config;
                config.table = buildAppRouteTable(f.routes.screens);
                config.initialLocation = location;
                return std::make_unique<Router>(std::move(config));
            },
            f.routes.router.get());
    WorkspaceTabsNotifier& tabs = f.container.notifier(workspaceTabsProvider);
    ASSERT_TRUE(tabs.open({.route = QStringLiteral("/quotes"),
                           .label = QStringLiteral("Quotes"),
                           .icon = QStringLiteral("requestQuote"),
                           .customLabel = std::nullopt}));
    QCoreApplication::processEvents();
    WorkspaceHost* host = f.frame()->workspaceHost();
    const WorkspaceTab tab = f.container.read(workspaceTabsProvider).tabs.first();
    RouterView* tabView = host->viewOfTab(tab.router());
    ASSERT_NE(tabView, nullptr);
    EXPECT_TRUE(host->currentView()->isAncestorOf(tabView));
    auto* inner = tabView->findChild<AppScaffold*>();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isBare());
    EXPECT_EQ(inner->offlineBanner(), nullptr);
    EXPECT_EQ(AppScaffold::current(f.container), f.frame());
    ProviderContainer other;
    EXPECT_EQ(AppScaffold::current(other), nullptr) << "the frame belongs to its own container";
    // The strip: the main chip and the tab's chip, the maximise button while the tab shows.
    EXPECT_EQ(host->strip()->chips().size(), 2);
    EXPECT_TRUE(host->strip()->maximizeButton()->isVisibleTo(host->strip()));
    tabs.toggleMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.frame()->sidebar()->isVisible());
    tabs.minimizeActive();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.frame()->sidebar()->isVisible());
    EXPECT_EQ(host->currentView(), f.frame()->page());
}

}  // namespace
}  // namespace calvora
