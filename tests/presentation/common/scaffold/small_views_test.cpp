#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "presentation/common/routing/app_routes.h"
#include "presentation/common/overlay/fallback_router.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/scaffold/app_shell_views.h"
#include "presentation/common/scaffold/shell_banners.h"
#include "presentation/common/scaffold/small_shared_views.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

// A user-scoped value that tells whether the user scope was reset.
class ScopedMarker : public Notifier<int> {
public:
    int build() override { return 0; }
};
inline const NotifierProvider<ScopedMarker> scopedMarkerProvider{"scopedMarkerProvider", {.scope = &userScope}};

TEST(ImpersonationBanner, BothWaysOutEndResetAndNavigate) {
    struct Case {
        const char* name;
        bool switchUser;
        QString target;
    };
    for (const Case& c : {Case{"switch user", true, "/settings/admin-users"}, Case{"stop", false, "/dashboard"}}) {
        int ended = 0;
        ShellViewHooks hooks;
        hooks.stopImpersonation = [&ended](ProviderContainer& container) -> QCoro::Task<> {
            ++ended;
            AuthState state = container.read(authProvider);
            state.isImpersonating = false;
            container.notifier(authProvider).setState(state);
            co_return;
        };
        ProviderContainer container({.overrides = {withHooks(std::move(hooks))}});
        AuthState state = shopUser();
        state.isImpersonating = true;
        state.impersonatedUserName = QStringLiteral("Bob");
        setSession(container, state);
        container.notifier(scopedMarkerProvider).setState(7);
        AppRouterFixture routes;
        routes.start(QStringLiteral("/clients"));
        ImpersonationBanner banner(container);
        banner.setRouter(routes.router.get());
        QCoro::Task<> action = c.switchUser ? banner.switchUser() : banner.stopImpersonating();
        QCoreApplication::processEvents();
        EXPECT_EQ(ended, 1) << c.name;
        EXPECT_EQ(container.read(scopedMarkerProvider), 0) << c.name;
        EXPECT_EQ(routes.router->location(), c.target) << c.name;
        EXPECT_TRUE(banner.isHidden()) << c.name;
    }
}

TEST(SmallSharedViews, BadgeLineAndZoomButtons) {
    QuickBooksOnlyBadge badge;
    badge.show();
    EXPECT_EQ(badge.labelText(), QStringLiteral("QuickBooks"));
    EXPECT_EQ(badge.toolTip(), QStringLiteral("Exists in QuickBooks — no project in the app"));

    SystemMessageLine line(QStringLiteral("Dana joined the chat"));
    line.show();
    EXPECT_EQ(line.text(), QStringLiteral("Dana joined the chat"));

    int taps = 0;
    MapZoomButton zoom(QIcon(), [&] { ++taps; });
    zoom.show();
    QTest::mouseClick(&zoom, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    ZoomStepButton step(QIcon(), {});
    step.show();
    EXPECT_FALSE(step.isActionable());
    QTest::mouseClick(&step, Qt::LeftButton);
    step.setAction([&] { ++taps; });
    QTest::mouseClick(&step, Qt::LeftButton);
    EXPECT_EQ(taps, 2);
}

TEST(SmallSharedViews, AppBarAvatarFollowsTheSessionAndOpensSettings) {
    ProviderContainer container;
    setSession(container, AuthState::signedOut());
    AppRouterFixture routes;
    routes.start(QStringLiteral("/dashboard"));
    container.read(fallbackRouterProvider)->router = routes.router.get();
    QWidget host;
    attachContainer(&host, container);
    AppBarAvatar avatar(container, &host);
    avatar.resize(40, 40);
    avatar.show();
    host.show();
    EXPECT_FALSE(avatar.showsUser());
    setSession(container, shopUser());
    QCoreApplication::processEvents();
    EXPECT_TRUE(avatar.showsUser());
    QTest::mouseClick(&avatar, Qt::LeftButton);
    EXPECT_EQ(routes.router->location(), QStringLiteral("/settings"));
}

TEST(AppShellViews, InstallRegistersTheFrame) {
    AppScreenRegistry screens;
    EXPECT_FALSE(installAppShellViews({.container = nullptr, .screens = &screens}));
    EXPECT_FALSE(bool(screens.shellFrame()));
    ProviderContainer container;
    EXPECT_TRUE(installAppShellViews({.container = &container, .screens = &screens}));
    ASSERT_TRUE(bool(screens.shellFrame()));
    auto* page = new QWidget;
    std::unique_ptr<QWidget> frame(screens.shellFrame()(RouteState{}, page));
    EXPECT_TRUE(frame->inherits("calvora::AppScaffold"));
    EXPECT_TRUE(frame->isAncestorOf(page));
}

// The page frame of every page shows the page as it is, whatever the router does.
TEST(PageSelectionArea, ShowsItsPageWhateverTheRoute) {
    AppRouterFixture routes;
    routes.start(QStringLiteral("/dashboard"));
    auto* page = new QLabel(QStringLiteral("page"));
    PageSelectionArea area(routes.router.get(), page);
    area.resize(400, 300);
    area.show();
    for (const char* location : {"/drawing/7", "/clients", "/drawing/8", "/"}) {
        routes.router->go(QString::fromLatin1(location));
        QCoreApplication::processEvents();
        EXPECT_EQ(area.child(), page) << location;
        EXPECT_TRUE(page->isVisible()) << location;
        EXPECT_EQ(page->geometry(), area.rect()) << location;
    }
    // No page: an empty box stands in.
    PageSelectionArea empty(routes.router.get(), nullptr);
    EXPECT_NE(empty.child(), nullptr);
}

}  // namespace
}  // namespace calvora
