#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QSet>

#include "core/shortcuts/keyboard_shortcuts_service.h"
#include "core/shortcuts/platform_modifiers.h"
#include "core/shortcuts/shortcut_texts.h"
#include "core/state/state.h"
#include "l10n/app_localizations.h"
#include "l10n/text_checks.h"

namespace calvora {
namespace {

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers held;
    std::optional<ShortcutIntent> expected;
};

void expectIntents(const ShortcutMap& map, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        const std::optional<ShortcutIntent> got = intentFor(map, c.key, c.held);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got && c.expected) {
            EXPECT_EQ(shortcutIntentName(*got), shortcutIntentName(*c.expected)) << c.name;
        }
    }
}

TEST(KeyboardShortcutsServiceTest, GlobalTableMatchesExactModifiers) {
    const ShortcutMap map = KeyboardShortcutsService().globalShortcuts();
    ASSERT_EQ(map.size(), 7);
    expectIntents(
        map, {
                 {"Ctrl+K", Qt::Key_K, kCtrl, ShortcutIntent::GlobalSearchIntent},
                 {"Ctrl+1", Qt::Key_1, kCtrl, ShortcutIntent::NavigateHomeIntent},
                 {"Ctrl+2", Qt::Key_2, kCtrl, ShortcutIntent::NavigateDashboardIntent},
                 {"Ctrl+3", Qt::Key_3, kCtrl, ShortcutIntent::NavigateMessagesIntent},
                 {"Ctrl+4", Qt::Key_4, kCtrl, ShortcutIntent::NavigateSettingsIntent},
                 {"Ctrl+/", Qt::Key_Slash, kCtrl, ShortcutIntent::ShowShortcutsHelpIntent},
                 {"Escape", Qt::Key_Escape, Qt::NoModifier, ShortcutIntent::CancelIntent},
                 {"keypad flag ignored", Qt::Key_1, kCtrl | Qt::KeypadModifier, ShortcutIntent::NavigateHomeIntent},
                 {"K alone", Qt::Key_K, Qt::NoModifier, std::nullopt},
                 {"Ctrl+Shift+K", Qt::Key_K, kCtrlShift, std::nullopt},
                 {"Ctrl+Escape", Qt::Key_Escape, kCtrl, std::nullopt},
                 {"Meta+K", Qt::Key_K, Qt::MetaModifier, std::nullopt},
                 {"Ctrl+5", Qt::Key_5, kCtrl, std::nullopt},
             });
}

TEST(KeyboardShortcutsServiceTest, ListAndFormTables) {
    const KeyboardShortcutsService service;
    expectIntents(service.listShortcuts(), {
                                               {"Ctrl+N", Qt::Key_N, kCtrl, ShortcutIntent::NewItemIntent},
                                               {"Ctrl+F", Qt::Key_F, kCtrl, ShortcutIntent::SearchIntent},
                                               {"Ctrl+Shift+F", Qt::Key_F, kCtrlShift, ShortcutIntent::FiltersIntent},
                                               {"Ctrl+R", Qt::Key_R, kCtrl, ShortcutIntent::RefreshIntent},
                                               {"F5", Qt::Key_F5, Qt::NoModifier, ShortcutIntent::RefreshIntent},
                                               {"Ctrl+Alt+N", Qt::Key_N, kCtrl | Qt::AltModifier, std::nullopt},
                                               {"Shift+F5", Qt::Key_F5, Qt::ShiftModifier, std::nullopt},
                                               {"Ctrl+S is not a list key", Qt::Key_S, kCtrl, std::nullopt},
                                           });
    expectIntents(service.formShortcuts(),
                  {
                      {"Ctrl+S", Qt::Key_S, kCtrl, ShortcutIntent::SaveIntent},
                      {"Ctrl+Enter", Qt::Key_Return, kCtrl, ShortcutIntent::SubmitAndCloseIntent},
                      {"Enter alone", Qt::Key_Return, Qt::NoModifier, std::nullopt},
                      {"Ctrl+Shift+S", Qt::Key_S, kCtrlShift, std::nullopt},
                  });
}

TEST(PlatformModifiersTest, ControlIsThePrimaryModifierAndIsWrittenCtrl) {
    // On this platform the physical Control key arrives as Qt's ControlModifier.
    EXPECT_EQ(PlatformModifiers::primaryModifier(), Qt::ControlModifier);
    EXPECT_EQ(PlatformModifiers::withPrimaryModifier(Qt::Key_K), (KeyCombination{Qt::Key_K, kCtrl}));
    EXPECT_EQ(PlatformModifiers::withShiftAndPrimaryModifier(Qt::Key_F), (KeyCombination{Qt::Key_F, kCtrlShift}));
    EXPECT_EQ(PlatformModifiers::formatShortcut(QStringLiteral("K")), QStringLiteral("Ctrl+K"));
    EXPECT_EQ(PlatformModifiers::formatShortcut(QStringLiteral("F"), true), QStringLiteral("Ctrl+Shift+F"));
    EXPECT_EQ(PlatformModifiers::formatShortcut(QStringLiteral("Enter")), QStringLiteral("Ctrl+Enter"));
}

TEST(KeyboardShortcutsServiceTest, DisplaysOfTheHelp) {
    const KeyboardShortcutsService service;
    const QList<QString> ids = service.shortcutIds();
    EXPECT_EQ(ids.size(), 32);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 32);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"globalSearch", "Ctrl+K"},
        {"help", "Ctrl+/"},
        {"filters", "Ctrl+Shift+F"},
        {"submitAndClose", "Ctrl+Enter"},
        {"cancel", "Esc"},
        {"delete", "Del"},
        {"redo", "Ctrl+Shift+Z"},
        {"rotate", "Ctrl+Shift+R"},
        {"toggleSnap", "Ctrl+'"},
        {"zoomIn", "+"},
        {"pan", "H"},
        {"fitToScreen", "0"},
    };
    for (const auto& [id, display] : expected) {
        EXPECT_EQ(service.getShortcutDisplay(QLatin1String(id)), QString::fromUtf8(display)) << id;
    }
    EXPECT_EQ(service.getShortcutDisplay(QStringLiteral("noSuchShortcut")), QString());
    EXPECT_EQ(service.getShortcutDisplay(QString()), QString());
}

TEST(KeyboardShortcutsServiceTest, CategoriesInOrderWithTheirShortcuts) {
    const KeyboardShortcutsService service;
    const QList<ShortcutCategory> english = service.allShortcutsByCategory(AppLocalizations(Locale()));
    ASSERT_EQ(english.size(), 6);
    const QStringList titles = {english[0].title, english[1].title, english[2].title,
                                english[3].title, english[4].title, english[5].title};
    EXPECT_EQ(titles, (QStringList{"Global Navigation", "Lists", "Forms", "Drawing Tool", "Editing (Drawing)",
                                   "View (Drawing)"}));
    const std::vector<qsizetype> sizes = {6, 4, 3, 8, 5, 6};
    qsizetype total = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(english[i].shortcuts.size(), sizes[std::size_t(i)]) << i;
        total += english[i].shortcuts.size();
        for (const ShortcutInfo& info : english[i].shortcuts) {
            EXPECT_FALSE(info.keys.isEmpty()) << info.action.toStdString();
        }
    }
    EXPECT_EQ(total, 32);
    EXPECT_EQ(english[0].shortcuts[0], (ShortcutInfo{"Global search", "Ctrl+K"}));
    EXPECT_EQ(english[1].shortcuts[2], (ShortcutInfo{"Advanced Filters", "Ctrl+Shift+F"}));
    EXPECT_EQ(english[2].shortcuts[1], (ShortcutInfo{"Save and close", "Ctrl+Enter"}));
    EXPECT_EQ(english[3].shortcuts[6], (ShortcutInfo{"Cooktop", "C"}));
    EXPECT_EQ(english[4].shortcuts[4], (ShortcutInfo{QString::fromUtf8("Rotate 90°"), "Ctrl+Shift+R"}));
    EXPECT_EQ(english[5].shortcuts[5], (ShortcutInfo{"Snap to Grid", "Ctrl+'"}));

    // Another language changes the words, never the keys.
    const QList<ShortcutCategory> portuguese =
        service.allShortcutsByCategory(AppLocalizations(Locale(QStringLiteral("pt"), QStringLiteral("BR"))));
    ASSERT_EQ(portuguese.size(), 6);
    EXPECT_EQ(portuguese[0].title, QString::fromUtf8("Navegação Global"));
    EXPECT_EQ(portuguese[1].title, QStringLiteral("Listas"));
    EXPECT_EQ(portuguese[2].title, QString::fromUtf8("Formulários"));
    EXPECT_EQ(portuguese[4].title, QString::fromUtf8("Edição (Desenho)"));
    EXPECT_EQ(portuguese[5].title, QString::fromUtf8("Visualização (Desenho)"));
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(portuguese[i].shortcuts.size(), english[i].shortcuts.size());
        for (qsizetype j = 0; j < english[i].shortcuts.size(); ++j) {
            EXPECT_EQ(portuguese[i].shortcuts[j].keys, english[i].shortcuts[j].keys);
        }
    }
}

TEST(KeyboardShortcutsServiceTest, TextsAndProvider) {
    EXPECT_EQ(findTextProblems(ShortcutTexts::entries()), QStringList());
    const ShortcutTexts italian(AppLocalizations(Locale(QStringLiteral("it"))));
    EXPECT_EQ(italian.pressShortcutToOpenHelp(QStringLiteral("Ctrl+/")),
              QStringLiteral("Premi Ctrl+/ per aprire questa guida"));

    ProviderContainer container;
    const auto service = container.read(keyboardShortcutsProvider);
    ASSERT_TRUE(service);
    EXPECT_EQ(container.read(keyboardShortcutsProvider), service);  // one for the program
}

}  // namespace
}  // namespace calvora
