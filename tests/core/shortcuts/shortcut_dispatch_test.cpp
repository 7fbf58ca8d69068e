#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "core/router/router.h"
#include "core/shortcuts/global_shortcuts.h"
#include "core/shortcuts/keyboard_shortcuts_service.h"
#include "core/shortcuts/shortcut_dispatcher.h"
#include "core/shortcuts/shortcut_scope.h"

namespace calvora {
namespace {

constexpr Qt::KeyboardModifiers kControl = Qt::ControlModifier;

// A root with a page inside it, the page holding a line edit, a button and a text edit.
struct Screen {
    Screen() {
        page = new QWidget(&root);
        auto* layout = new QVBoxLayout(page);
        edit = new QLineEdit(page);
        button = new QPushButton(QStringLiteral("ok"), page);
        notes = new QPlainTextEdit(page);
        layout->addWidget(edit);
        layout->addWidget(button);
        layout->addWidget(notes);
        auto* rootLayout = new QVBoxLayout(&root);
        rootLayout->addWidget(page);
    }
    QWidget root;
    QWidget* page;
    QLineEdit* edit;
    QPushButton* button;
    QPlainTextEdit* notes;
};

TEST(ShortcutScopeTest, InnerMapsWinAndActionsAreFoundFromTheFocusOutwards) {
    Screen screen;
    const KeyboardShortcutsService service;
    int globalSearches = 0;
    int listSearches = 0;
    int refreshes = 0;
    auto* global = new ShortcutScope(&screen.root, service.globalShortcuts());
    global->bind(ShortcutIntent::GlobalSearchIntent, [&] { ++globalSearches; });
    global->bind(ShortcutIntent::RefreshIntent, [&] { ++refreshes; });
    auto* list = new ShortcutScope(screen.page, service.listShortcuts());
    list->bind(ShortcutIntent::SearchIntent, [&] { ++listSearches; });
    list->bind(ShortcutIntent::NewItemIntent, [] {});  // a wrapper without a callback takes the key
    bool refreshHere = false;
    list->bind(
        ShortcutIntent::RefreshIntent, [] { FAIL() << "disabled action ran"; }, [&] { return refreshHere; });

    QWidget* focus = screen.button;
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_F, kControl));
    EXPECT_EQ(listSearches, 1);
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_K, kControl));
    EXPECT_EQ(globalSearches, 1);
    // Taken by the list scope even though nothing happens.
    const auto newItem = ShortcutDispatcher::resolve(focus, Qt::Key_N, kControl);
    ASSERT_TRUE(newItem);
    EXPECT_EQ(newItem->actionScope.data(), list);
    // A disabled action gives way to the next enabled one outwards.
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_F5, Qt::NoModifier));
    EXPECT_EQ(refreshes, 1);
    // Escape gives CancelIntent, which nobody handles here: the key passes on.
    EXPECT_FALSE(ShortcutDispatcher::dispatch(focus, Qt::Key_Escape, Qt::NoModifier));
    // A screen binds the cancel action; the root's Escape now reaches it.
    int cancels = 0;
    auto* dialogScope = new ShortcutScope(screen.page);
    dialogScope->bind(ShortcutIntent::CancelIntent, [&] { ++cancels; });
    EXPECT_TRUE(ShortcutDispatcher::dispatch(focus, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(cancels, 1);
    // Outside the page only the global map applies.
    EXPECT_FALSE(ShortcutDispatcher::dispatch(&screen.root, Qt::Key_F, kControl));
    // A deleted scope takes nothing any more.
    delete list;
    EXPECT_FALSE(ShortcutDispatcher::dispatch(focus, Qt::Key_F, kControl));
}

TEST(ShortcutScopeTest, TypingStaysWithTextFields) {
    Screen screen;
    int hits = 0;
    // A map with plain keys, as a canvas binds them.
    auto* scope =
        new ShortcutScope(&screen.root, {{KeyCombination::plain(Qt::Key_V), ShortcutIntent::SearchIntent},
                                         {{Qt::Key_V, Qt::ShiftModifier}, ShortcutIntent::SearchIntent},
                                         {KeyCombination::plain(Qt::Key_Space), ShortcutIntent::SearchIntent},
                                         {KeyCombination::plain(Qt::Key_F5), ShortcutIntent::SearchIntent},
                                         {KeyCombination::plain(Qt::Key_Escape), ShortcutIntent::SearchIntent},
                                         {{Qt::Key_S, kControl}, ShortcutIntent::SearchIntent},
                                         {{Qt::Key_V, Qt::AltModifier}, ShortcutIntent::SearchIntent}});
    scope->bind(ShortcutIntent::SearchIntent, [&] { ++hits; });

    struct Case {
        const char* name;
        QWidget* focus;
        int key;
        Qt::KeyboardModifiers held;
        bool taken;
    };
    auto* readOnly = new QLineEdit(screen.page);
    readOnly->setReadOnly(true);
    const std::vector<Case> cases = {
        {"V in a line edit", screen.edit, Qt::Key_V, Qt::NoModifier, false},
        {"Shift+V in a line edit", screen.edit, Qt::Key_V, Qt::ShiftModifier, false},
        {"Space in a text edit", screen.notes, Qt::Key_Space, Qt::NoModifier, false},
        {"V in a text edit's viewport", screen.notes->viewport(), Qt::Key_V, Qt::NoModifier, false},
        {"Ctrl+S in a line edit", screen.edit, Qt::Key_S, kControl, true},
        {"Alt+V in a line edit", screen.edit, Qt::Key_V, Qt::AltModifier, true},
        {"F5 in a line edit", screen.edit, Qt::Key_F5, Qt::NoModifier, true},
        {"Escape in a line edit", screen.edit, Qt::Key_Escape, Qt::NoModifier, true},
        {"V on a button", screen.button, Qt::Key_V, Qt::NoModifier, true},
        {"V in a read-only line edit", readOnly, Qt::Key_V, Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        hits = 0;
        EXPECT_EQ(ShortcutDispatcher::dispatch(c.focus, c.key, c.held), c.taken) << c.name;
        EXPECT_EQ(hits, c.taken ? 1 : 0) << c.name;
    }
    EXPECT_TRUE(isTextInput(screen.edit));
    EXPECT_FALSE(isTextInput(readOnly));
    EXPECT_FALSE(isTextInput(screen.button));
}

class ShortcutEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.root.show();
        QApplication::setActiveWindow(&screen.root);
        screen.edit->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), screen.edit);
    }
    Screen screen;
};

TEST_F(ShortcutEventTest, KeyPressesReachScopesBeforeTheFocusedField) {
    const KeyboardShortcutsService service;
    int searches = 0;
    int refreshes = 0;
    auto* global = new ShortcutScope(&screen.root, service.globalShortcuts());
    auto* list = new ShortcutScope(screen.page, service.listShortcuts());
    list->bind(ShortcutIntent::RefreshIntent, [&] { ++refreshes; });

    // A window action on the same keys fires while no scope takes them...
    int actionHits = 0;
    auto* action = new QAction(&screen.root);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    screen.root.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++actionHits; });
    QTest::keyClick(screen.edit, Qt::Key_K, kControl);
    ASSERT_EQ(actionHits, 1);
    ASSERT_EQ(searches, 0);

    // ...and loses to a scope that does; the field sees none of it.
    screen.edit->setText(QStringLiteral("abc"));
    screen.edit->setCursorPosition(1);
    global->bind(ShortcutIntent::GlobalSearchIntent, [&] { ++searches; });
    QTest::keyClick(screen.edit, Qt::Key_K, kControl);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(actionHits, 1);
    EXPECT_EQ(screen.edit->text(), QStringLiteral("abc"));

    QTest::keyClick(screen.edit, Qt::Key_X);
    EXPECT_EQ(screen.edit->text(), QStringLiteral("axbc"));
    EXPECT_EQ(searches, 1);

    // A held key repeats its shortcut.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, kControl, QString(), /*autorep=*/i > 0);
        QApplication::sendEvent(screen.edit, &press);
        EXPECT_TRUE(press.isAccepted());
    }
    EXPECT_EQ(refreshes, 3);
    QTest::keyClick(screen.edit, Qt::Key_F5);
    EXPECT_EQ(refreshes, 4);
    EXPECT_EQ(screen.edit->text(), QStringLiteral("axbc"));
}

QWidget* blankPage(const RouteState&) {
    return new QWidget;
}

TEST(GlobalShortcutsTest, TheRootViewsActionsNavigateTheMainRouter) {
    std::vector<RouteEntry> routes;
    for (const char* path : {"/", "/dashboard", "/messages", "/settings", "/global-search-results", "/quotes"}) {
        RouteEntry entry;
        entry.path = QLatin1String(path);
        entry.builder = blankPage;
        routes.push_back(std::move(entry));
    }
    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    config.initialLocation = QStringLiteral("/quotes");
    Router router(std::move(config));
    QWidget root;
    auto* field = new QLineEdit(&root);
    int helps = 0;
    installGlobalShortcuts(&root, KeyboardShortcutsService(),
                           GlobalShortcutActions{.mainRouter = &router, .showShortcutsHelp = [&] { ++helps; }});

    EXPECT_TRUE(ShortcutDispatcher::dispatch(field, Qt::Key_K, kControl));
    EXPECT_EQ(router.location(), QStringLiteral("/global-search-results?q="));
    EXPECT_EQ(router.contentPages().size(), 2u);
    // Again on the search page: taken, but no second copy.
    EXPECT_TRUE(ShortcutDispatcher::dispatch(field, Qt::Key_K, kControl));
    EXPECT_EQ(router.contentPages().size(), 2u);

    const std::vector<std::pair<Qt::Key, const char*>> jumps = {
        {Qt::Key_2, "/dashboard"}, {Qt::Key_3, "/messages"}, {Qt::Key_4, "/settings"}, {Qt::Key_1, "/"}};
    for (const auto& [key, location] : jumps) {
        EXPECT_TRUE(ShortcutDispatcher::dispatch(field, key, kControl)) << location;
        EXPECT_EQ(router.location(), QLatin1String(location));
        EXPECT_EQ(router.contentPages().size(), 1u) << location;
    }
    EXPECT_TRUE(ShortcutDispatcher::dispatch(field, Qt::Key_Slash, kControl));
    EXPECT_EQ(helps, 1);
    EXPECT_FALSE(ShortcutDispatcher::dispatch(field, Qt::Key_Escape, Qt::NoModifier));
}

}  // namespace
}  // namespace calvora
