#pragma once

// The program's keyboard shortcuts in one place: which key combinations give which intents
// over the whole program, in lists and in forms, and how every shortcut is written for the
// help dialog.
//
//   const auto service = container.read(keyboardShortcutsProvider);
//   new ShortcutScope(listPage, service->listShortcuts());     // core/shortcuts/shortcut_scope.h
//   for (const ShortcutCategory& category : service->allShortcutsByCategory(texts)) { ... }
//
// The drawing editor's keys are listed for the help only; the editor handles them itself.
//
// Who uses what:
//   - the root view: installGlobalShortcuts (global_shortcuts.h) over the whole window;
//   - list and form screens: a ShortcutScope (shortcut_scope.h) on their page with
//     listShortcuts() or formShortcuts(), every intent of the map bound (an empty action
//     where the screen has no callback, so the key is still taken);
//   - the help dialog: allShortcutsByCategory(texts) under ShortcutTexts'
//     keyboardShortcutsTitle(), footer pressShortcutToOpenHelp(PlatformModifiers::
//     formatShortcut("/")); the side bar's search button shows formatShortcut("K").

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "core/shortcuts/key_combination.h"
#include "core/shortcuts/shortcut_intent.h"
#include "core/state/providers.h"

class QKeyEvent;

namespace calvora {

class AppLocalizations;

struct ShortcutBinding {
    KeyCombination keys;
    ShortcutIntent intent;

    bool operator==(const ShortcutBinding&) const = default;
};

// Key combinations and their intents, in order; the first combination that matches wins.
using ShortcutMap = QList<ShortcutBinding>;

// The intent `map` gives a key press, or none.
std::optional<ShortcutIntent> intentFor(const ShortcutMap& map, int key, Qt::KeyboardModifiers held);
std::optional<ShortcutIntent> intentFor(const ShortcutMap& map, const QKeyEvent& event);

// One line of the help: what the shortcut does (in the current language) and how it is
// written ("Ctrl+Shift+F").
struct ShortcutInfo {
    QString action;
    QString keys;

    bool operator==(const ShortcutInfo&) const = default;
};

struct ShortcutCategory {
    QString title;
    QList<ShortcutInfo> shortcuts;

    bool operator==(const ShortcutCategory&) const = default;
};

// Holds no state; every map is built anew on each call.
class KeyboardShortcutsService {
public:
    // Over the whole program (the root view binds the actions): Ctrl+K global search,
    // Ctrl+1 home, Ctrl+2 dashboard, Ctrl+3 messages, Ctrl+4 settings, Ctrl+/ the help,
    // Escape cancel.
    ShortcutMap globalShortcuts() const;
    // List screens: Ctrl+N new item, Ctrl+F search, Ctrl+Shift+F filters, Ctrl+R and F5
    // refresh.
    ShortcutMap listShortcuts() const;
    // Forms: Ctrl+S save, Ctrl+Enter submit and close.
    ShortcutMap formShortcuts() const;

    // How the shortcut with this id is written ("filters" gives "Ctrl+Shift+F"); empty for
    // an id the help does not know.
    QString getShortcutDisplay(const QString& id) const;
    // The ids the help knows, in help order (32).
    QList<QString> shortcutIds() const;

    // The help content in the catalogue's language: six categories in a fixed order, each
    // with its shortcuts in order.
    QList<ShortcutCategory> allShortcutsByCategory(const AppLocalizations& texts) const;
};

// The one service of the program.
inline const Provider<std::shared_ptr<const KeyboardShortcutsService>> keyboardShortcutsProvider{
    "keyboardShortcutsProvider", [](Ref) { return std::make_shared<const KeyboardShortcutsService>(); }};

}  // namespace calvora
