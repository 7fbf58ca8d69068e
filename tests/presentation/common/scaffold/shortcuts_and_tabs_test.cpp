#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "core/shortcuts/shortcut_dispatcher.h"
#include "core/shortcuts/shortcut_scope.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/scaffold/shortcut_views.h"
#include "presentation/common/scaffold/workspace_host.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

TEST(ShortcutsHelpDialog, ListsEveryCategoryInOrder) {
    const KeyboardShortcutsService service;
    ShortcutsHelpDialog dialog(service);
    dialog.resize(600, 600);
    dialog.show();
    EXPECT_EQ(dialog.categoryTitles(), QStringList({"Global Navigation", "Lists", "Forms", "Drawing Tool",
                                                    "Editing (Drawing)", "View (Drawing)"}));
    EXPECT_EQ(dialog.categorySizes(), QList<int>({6, 4, 3, 8, 5, 6}));
    EXPECT_EQ(dialog.footerText(), QStringLiteral("Press Ctrl+/ to open this help"));
    EXPECT_LE(dialog.maximumWidth(), 600);
}

TEST(ShortcutsHelpDialog, OpensAsADialogThatCloses) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    DialogRoute* route = showShortcutsHelpDialog(&window);
    ASSERT_NE(route, nullptr);
    auto* dialog = qobject_cast<ShortcutsHelpDialog*>(route->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(route->options().barrierDismissible);
    dialog->closeButton()->click();
    EXPECT_TRUE(route->hasEnded());
}

struct Counters {
    int newItem = 0, search = 0, filters = 0, refresh = 0, save = 0, outer = 0;
};

TEST(ShortcutWrappers, ListShortcutsRunTheirCallbacks) {
    const KeyboardShortcutsService service;
    Counters c;
    QWidget window;
    window.resize(400, 300);
    // An outer handler of the same keys must never see the ones the list takes.
    auto* outer = new ShortcutScope(&window, service.listShortcuts());
    outer->bind(ShortcutIntent::FiltersIntent, [&] { ++c.outer; });
    auto* field = new QLineEdit;
    auto* list = new ListShortcutsWrapper(
        service, field,
        {.onNewItem = [&] { ++c.newItem; }, .onSearch = [&] { ++c.search; }, .onRefresh = [&] { ++c.refresh; }},
        &window);
    list->resize(400, 300);
    window.show();
    list->setFocus();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : list;
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_N, Qt::ControlModifier));
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_R, Qt::ControlModifier));
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_F5, Qt::NoModifier));
    // No filters callback: the key is taken all the same and reaches nobody else.
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(ShortcutDispatcher::dispatch(focus, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_EQ(c.newItem, 1);
    EXPECT_EQ(c.search, 1);
    EXPECT_EQ(c.refresh, 2);
    EXPECT_EQ(c.outer, 0);
}

TEST(ShortcutWrappers, FormSavesAndNeverTakesTabStops) {
    const KeyboardShortcutsService service;
    Counters c;
    QWidget window;
    auto* body = new QWidget;
    auto* first = new QLineEdit(body);
    auto* second = new QLineEdit(body);
    second->move(0, 40);
    auto* form = new FormShortcutsWrapper(
        service, body, [&] { ++c.save; }, false, &window);
    form->resize(300, 200);
    window.show();
    EXPECT_EQ(form->focusPolicy(), Qt::NoFocus);
    first->setFocus();
    EXPECT_TRUE(ShortcutDispatcher::dispatch(first, Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(c.save, 1);
    // Ctrl+Enter is taken and does nothing.
    EXPECT_TRUE(ShortcutDispatcher::dispatch(first, Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(c.save, 1);
    // Tab goes from field to field.
    EXPECT_NE(first->nextInFocusChain(), form);
}

std::unique_ptr<Router> routerAt(std::shared_ptr<const RouteTable> table, const QString& location) {
    RouterConfig config;
    config.table = std::move(table);
    config.initialLocation = location;
    return std::make_unique<Router>(std::move(config));
}

struct TabFixture {
    ProviderContainer container;
    std::shared_ptr<const RouteTable> table;
    std::unique_ptr<Router> main;

    TabFixture() {
        setSession(container, shopUser());
        std::vector<RouteEntry> routes;
        for (const char* path : {"/dashboard", "/quotes", "/quotes/detail/:id", "/clients", "/inventory/piece-holds",
                                 "/drawing/:projectId"}) {
            RouteEntry entry;
            entry.path = QLatin1String(path);
            entry.builder = [](const RouteState&) { return new QWidget; };
            routes.push_back(std::move(entry));
        }
        table = std::make_shared<RouteTable>(std::move(routes));
        main = routerAt(table, QStringLiteral("/inventory/piece-holds/7"));
        container.notifier(workspaceRoutingProvider)
            .attach([this](const QString& location) { return routerAt(table, location); }, main.get());
    }
};

TEST(WorkspaceTabStrip, ChipsFollowTheTabs) {
    TabFixture f;
    WorkspaceTabStrip strip(f.container, f.main.get());
    strip.resize(1200, WorkspaceTabStrip::kHeight);
    strip.show();
    // No tabs: the main chip (the section around the main page), no maximise button.
    ASSERT_EQ(strip.chips().size(), 1);
    EXPECT_EQ(strip.chips()[0]->labelText(), QStringLiteral("Piece Holds"));
    EXPECT_FALSE(strip.maximizeButton()->isVisibleTo(&strip));

    WorkspaceTabsNotifier& tabs = f.container.notifier(workspaceTabsProvider);
    const QList<std::pair<QString, bool>> before = strip.newTabEntries();
    const int quotesIndex = int(
        std::find_if(before.begin(), before.end(), [](const auto& e) { return e.first == QLatin1String("Quotes"); }) -
        before.begin());
    strip.openCatalogueEntry(quotesIndex);
    QCoreApplication::processEvents();
    ASSERT_EQ(strip.chips().size(), 2);
    EXPECT_TRUE(strip.chips()[1]->options().active);
    EXPECT_NE(strip.chips()[1]->minimizeButton(), nullptr);
    EXPECT_TRUE(strip.newTabEntries()[quotesIndex].second);
    // Choosing an open section shows its tab instead of opening another.
    tabs.activate(0);
    strip.openCatalogueEntry(quotesIndex);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(workspaceTabsProvider).tabs.size(), 1);
    EXPECT_EQ(f.container.read(workspaceTabsProvider).activeIndex, 1);

    // The live label follows the tab's page.
    f.container.read(workspaceTabsProvider).tabs[0].router()->go(QStringLiteral("/quotes/detail/9"));
    QCoreApplication::processEvents();
    EXPECT_EQ(strip.chips()[1]->labelText(), QStringLiteral("Quote"));
    EXPECT_EQ(strip.chips()[1]->options().icon, QStringLiteral("requestQuote"));

    // Minimise: the main page again; only the active tab has the button.
    emit strip.chips()[1]->minimizeRequested();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(workspaceTabsProvider).activeIndex, 0);
    EXPECT_EQ(strip.chips()[1]->minimizeButton(), nullptr);
}

TEST(WorkspaceTabStrip, RenameAndCloseAskFirst) {
    TabFixture f;
    QWidget window;
    window.resize(1200, 700);
    auto* strip = new WorkspaceTabStrip(f.container, f.main.get(), &window);
    strip->resize(1200, WorkspaceTabStrip::kHeight);
    window.show();
    WorkspaceTabsNotifier& tabs = f.container.notifier(workspaceTabsProvider);
    tabs.open({.route = "/clients", .label = "Clients", .icon = "people", .customLabel = QStringLiteral("Acme")});
    QCoreApplication::processEvents();
    Navigator* navigator = Navigator::of(&window, true);

    QCoro::Task<> rename = strip->promptRename(0);
    QCoreApplication::processEvents();
    ASSERT_NE(navigator->topRoute(), nullptr);
    auto* field = navigator->topRoute()->findChild<QLineEdit*>(QStringLiteral("renameField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Acme"));
    navigator->topRoute()->dismiss();  // cancel: nothing changes
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(workspaceTabsProvider).tabs[0].label, QStringLiteral("Acme"));

    QCoro::Task<> emptied = strip->promptRename(0);
    QCoreApplication::processEvents();
    navigator->topRoute()->findChild<QLineEdit*>(QStringLiteral("renameField"))->clear();
    navigator->topRoute()->close(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(workspaceTabsProvider).tabs[0].label, std::nullopt);

    QCoro::Task<> declined = strip->confirmClose(0);
    QCoreApplication::processEvents();
    navigator->topRoute()->close(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(workspaceTabsProvider).tabs.size(), 1);
    QCoro::Task<> confirmed = strip->confirmClose(0);
    QCoreApplication::processEvents();
    navigator->topRoute()->close(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.container.read(workspaceTabsProvider).tabs.isEmpty());
}

TEST(OpenInTabAffordance, OfferedOnlyWhereTabsFit) {
    TabFixture f;
    QWidget window;
    attachContainer(&window, f.container);
    auto* entry = new OpenInTabAffordance(f.container, QStringLiteral("/quotes"), new QWidget, &window);
    auto* drawing = new OpenInTabAffordance(f.container, QStringLiteral("/drawing/4"), new QWidget, &window);
    window.resize(899, 600);
    window.show();
    EXPECT_EQ(entry->offeredSpec(), std::nullopt);
    window.resize(900, 600);
    ASSERT_TRUE(entry->offeredSpec().has_value());
    EXPECT_EQ(drawing->offeredSpec(), std::nullopt);
    EXPECT_TRUE(entry->openInNewTab());
    EXPECT_EQ(f.container.read(workspaceTabsProvider).tabs.size(), 1);
}

}  // namespace
}  // namespace calvora
