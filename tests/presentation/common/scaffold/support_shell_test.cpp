#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "session/services/screenshot_service.h"
#include "session/services/ticket_context_service.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "presentation/common/scaffold/support_sidebar_shell.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

TEST(SupportSidebarWidths, PanelWidthRules) {
    struct Case {
        double stored, window, panel, docked, overlay;
    };
    // docked only while open from 900; overlay +20 from 600 when 48 to spare, else the window.
    const std::vector<Case> cases = {
        {900, 1000, 700, 700, 720}, {1000, 1200, 840, 840, 860}, {400, 400, 320, 0, 400},    {400, 700, 400, 0, 420},
        {400, 440, 320, 0, 440},    {400, 899, 400, 0, 420},     {100, 1200, 320, 320, 340},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(supportPanelWidth(c.stored, c.window), c.panel) << c.stored << " in " << c.window;
        EXPECT_EQ(dockedSupportPanelWidth(true, c.stored, c.window), c.docked) << c.stored << " in " << c.window;
        EXPECT_EQ(overlaySupportPanelWidth(c.stored, c.window), c.overlay) << c.stored << " in " << c.window;
    }
    EXPECT_EQ(dockedSupportPanelWidth(false, 400, 1200), 0);
}

// The support assistant panel of the tests' containers.
ShellViewHooks supportHooks() {
    ShellViewHooks hooks;
    hooks.supportPanel = [](ProviderContainer&) {
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("testSupportPanel"));
        return panel;
    };
    return hooks;
}

struct SupportFixture {
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(dir.path());
    ProviderContainer container{
        {.overrides = {withHooks(supportHooks()), preferenceStoreProvider.overrideWithValue(store)}}};
    QWidget* content = new QWidget;
    SupportSidebarShell* shell = nullptr;
    std::unique_ptr<QWidget> window;

    explicit SupportFixture(AuthState session, int width, std::function<void(PreferenceStore&)> prepare = {}) {
        if (prepare) {
            prepare(*store);
        }
        setSession(container, std::move(session));
        shell = new SupportSidebarShell(container, content);
        window = windowWith(shell, width);
        window->show();
        QCoreApplication::processEvents();
    }
};

TEST(SupportSidebarState, EachContainerKeepsItsFlagsAndWidthInItsOwnStore) {
    QTemporaryDir firstDir;
    QTemporaryDir secondDir;
    auto first = std::make_shared<PreferenceStore>(firstDir.path());
    auto second = std::make_shared<PreferenceStore>(secondDir.path());
    ASSERT_TRUE(first->setBool(QStringLiteral("support_sidebar_open"), true));
    ASSERT_TRUE(first->setDouble(QStringLiteral("support_sidebar_width"), 600));
    ProviderContainer a{ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(first)}}};
    ProviderContainer b{ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(second)}}};
    EXPECT_TRUE(a.read(supportSidebarProvider));
    EXPECT_EQ(a.read(supportSidebarWidthProvider), 600);
    EXPECT_FALSE(b.read(supportSidebarProvider));
    EXPECT_EQ(b.read(supportSidebarWidthProvider), SupportSidebarWidthController::kDefaultWidth);

    b.notifier(supportSidebarWidthProvider).resizeBy(100, 2000);
    EXPECT_TRUE(b.notifier(supportSidebarWidthProvider).persist());
    EXPECT_TRUE(b.notifier(supportFabVisibleProvider).toggle());
    EXPECT_EQ(second->getDouble(QStringLiteral("support_sidebar_width")), 500);
    EXPECT_EQ(second->getBool(QStringLiteral("support_fab_visible")), false);
    EXPECT_EQ(first->getDouble(QStringLiteral("support_sidebar_width")), 600);
    EXPECT_FALSE(first->containsKey(QStringLiteral("support_fab_visible")));
    EXPECT_TRUE(a.read(supportFabVisibleProvider));
}

TEST(SupportSidebarShell, OfferedOnlyToShopUsersWithTheSupportEntry) {
    struct Case {
        const char* name;
        AuthState session;
        bool active;
    };
    const std::vector<Case> cases = {
        {"shop user", shopUser(), true},
        {"map without the key", shopUser(permissionMap({{"projects.view", true}})), true},
        {"support denied", shopUser(permissionMap({{"company.support", false}})), false},
        {"homeowner", signedIn(user(UserType::homeowner, true)), false},
        {"professional", signedIn(user(UserType::professional, true)), false},
        {"fabricator without company", signedIn(user(UserType::fabricator, false)), false},
        {"signed out", AuthState::signedOut(), false},
    };
    for (const Case& c : cases) {
        SupportFixture f(c.session, 1200);
        EXPECT_EQ(f.shell->isActive(), c.active) << c.name;
        EXPECT_EQ(f.shell->edgeHandle()->isVisible(), c.active) << c.name;
        // The marked area is always the application itself.
        EXPECT_EQ(f.container.read(screenshotServiceProvider)->boundary(), f.content) << c.name;
    }
}

TEST(SupportSidebarShell, OpeningRecordsContextAndDocksThePanel) {
    SupportFixture f(shopUser(), 1200, [](PreferenceStore& s) { s.setDouble("support_sidebar_width", 1000); });
    f.shell->openPanel();
    QCoreApplication::processEvents();
    const std::optional<Json> context = f.container.read(ticketContextServiceProvider)->pendingContext();
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ((*context)["capture_source"], "support_sidebar");
    EXPECT_EQ((*context)["user"]["user_type"], "fabricator");
    EXPECT_EQ(f.store->getBool("support_sidebar_open"), true);
    ASSERT_NE(f.shell->panel(), nullptr);
    EXPECT_TRUE(f.shell->isDocked());
    EXPECT_EQ(f.shell->panel()->width(), 840);
    EXPECT_EQ(f.content->width(), 1200 - 840);
    EXPECT_FALSE(f.shell->edgeHandle()->isVisible());
    EXPECT_TRUE(f.shell->resizeHandle()->isVisible());
}

// Each container keeps its own ticket context and screenshot: the panel opened in one
// window captures into its container's services, which the root view and start-up feed,
// and leaves another window's untouched.
TEST(SupportSidebarShell, EachContainerKeepsItsOwnTicketContextAndScreenshot) {
    SupportFixture first(shopUser(), 1200);
    SupportFixture second(shopUser(), 1200);
    first.container.read(ticketContextServiceProvider)->setCurrentLocationSource([] {
        return std::optional<QString>(QStringLiteral("/clients/7"));
    });
    first.shell->openPanel();
    QCoreApplication::processEvents();

    const std::optional<Json> context = first.container.read(ticketContextServiceProvider)->pendingContext();
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ((*context)["route"], "/clients/7");
    EXPECT_TRUE(first.container.read(screenshotServiceProvider)->pendingScreenshot().has_value());
    EXPECT_FALSE(second.container.read(ticketContextServiceProvider)->pendingContext().has_value());
    EXPECT_FALSE(second.container.read(screenshotServiceProvider)->pendingScreenshot().has_value());
    EXPECT_EQ(second.container.read(screenshotServiceProvider)->boundary(), second.content);
}

TEST(SupportSidebarShell, NarrowWindowsGetTheOverlayAndTheScrimCloses) {
    SupportFixture f(shopUser(), 700, [](PreferenceStore& s) { s.setBool("support_sidebar_open", true); });
    ASSERT_NE(f.shell->panel(), nullptr);
    EXPECT_FALSE(f.shell->isDocked());
    EXPECT_EQ(f.shell->panel()->width(), 420);
    EXPECT_EQ(f.content->width(), 700);
    ASSERT_TRUE(f.shell->scrim()->isVisible());
    QTest::mouseClick(f.shell->scrim(), Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.shell->panel()->isVisible());
    EXPECT_EQ(f.store->getBool("support_sidebar_open"), false);
    EXPECT_TRUE(f.shell->edgeHandle()->isVisible());
}

TEST(SupportSidebarShell, HiddenSupportButtonHidesTheEdgeTab) {
    SupportFixture f(shopUser(), 1200, [](PreferenceStore& s) { s.setBool("support_fab_visible", false); });
    EXPECT_TRUE(f.shell->isActive());
    EXPECT_FALSE(f.shell->edgeHandle()->isVisible());
    ASSERT_TRUE(f.container.notifier(supportFabVisibleProvider).toggle());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.shell->edgeHandle()->isVisible());
    EXPECT_EQ(f.store->getBool("support_fab_visible"), true);
}

TEST(SupportSidebarShell, DraggingTheHandleWidensAndStoresAtTheEnd) {
    SupportFixture f(shopUser(), 1200, [](PreferenceStore& s) { s.setBool("support_sidebar_open", true); });
    PanelResizeHandle* handle = f.shell->resizeHandle();
    handle->dragBy(-30);
    handle->dragBy(-20);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(supportSidebarWidthProvider), 450);
    EXPECT_EQ(f.shell->panel()->width(), 450);
    EXPECT_EQ(f.store->getDouble("support_sidebar_width"), std::nullopt);
    handle->endDrag();
    EXPECT_EQ(f.store->getDouble("support_sidebar_width"), 450);
    // Never below the minimum, never past 0.7 of the window.
    handle->dragBy(1000);
    EXPECT_EQ(f.container.read(supportSidebarWidthProvider), 320);
    handle->dragBy(-5000);
    EXPECT_EQ(f.container.read(supportSidebarWidthProvider), 840);
}

}  // namespace
}  // namespace calvora
