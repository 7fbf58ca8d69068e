#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

#include "core/shortcuts/shortcut_intent.h"

class QKeyEvent;
class QWidget;

namespace calvora {

class ShortcutScope;

// Whether a widget edits text: an editable line, text or plain-text edit, spin box or
// combo box, or any other widget that takes input-method text.
bool isTextInput(const QWidget* widget);

// Delivers key presses to the shortcut scopes (core/shortcuts/shortcut_scope.h).
//
// Installed once on the application (the first ShortcutScope does it). It looks at each
// key press before the focused widget does, and at Qt's shortcut-override step before
// that, so a combination a scope takes wins over the focused widget's own use of it (a
// line edit's Ctrl+K) and over menu accelerators; keys nobody takes pass on unchanged.
//
// Typing stays with text fields: while a text input has the focus, a combination without
// Control, Alt or Meta is left to it (letters, digits, Space, Enter, arrows, Backspace and
// their Shift forms), except Escape and the function keys. So Ctrl+S saves from inside a
// field and F5 refreshes, while a plain "S" types an S.
class ShortcutDispatcher : public QObject {
    Q_OBJECT
public:
    struct Match {
        ShortcutIntent intent;
        QPointer<ShortcutScope> mapScope;     // the scope whose map gave the intent
        QPointer<ShortcutScope> actionScope;  // the scope whose action runs
    };

    static void ensureInstalled();

    // What a key press at `focus` would do (nothing runs); none when no scope takes it.
    static std::optional<Match> resolve(QWidget* focus, int key, Qt::KeyboardModifiers held);
    // Runs what a key press at `focus` asks for; false when no scope took it.
    static bool dispatch(QWidget* focus, int key, Qt::KeyboardModifiers held);
    // Whether the text-field rule keeps the key from the shortcuts.
    static bool leftToTextInput(const QWidget* focus, int key, Qt::KeyboardModifiers held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ShortcutDispatcher(QObject* parent);
};

}  // namespace calvora
