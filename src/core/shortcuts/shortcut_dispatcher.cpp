#include "core/shortcuts/shortcut_dispatcher.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "core/shortcuts/key_combination.h"
#include "core/shortcuts/shortcut_scope.h"

namespace calvora {

namespace {

bool editsTextItself(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return !spin->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->isEditable();
    }
    return widget->testAttribute(Qt::WA_InputMethodEnabled);
}

bool isFunctionKey(int key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// The scope that runs `intent` for a press at `focus`: the nearest with an enabled action.
ShortcutScope* actionScopeFor(QWidget* focus, ShortcutIntent intent) {
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        for (ShortcutScope* scope : ShortcutScope::scopesOf(widget)) {
            if (scope->isEnabled(intent)) {
                return scope;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool isTextInput(const QWidget* widget) {
    if (!widget) {
        return false;
    }
    if (editsTextItself(widget)) {
        return true;
    }
    // The viewport of a text edit stands for the edit.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget && editsTextItself(area);
}

ShortcutDispatcher::ShortcutDispatcher(QObject* parent) : QObject(parent) {
}

void ShortcutDispatcher::ensureInstalled() {
    // Process-wide on purpose: the filter sits on the one QCoreApplication, Qt's own application-wide state.
    static QPointer<ShortcutDispatcher> installed;
    if (installed || !QCoreApplication::instance()) {
        return;
    }
    installed = new ShortcutDispatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

bool ShortcutDispatcher::leftToTextInput(const QWidget* focus, int key, Qt::KeyboardModifiers held) {
    if (!isTextInput(focus)) {
        return false;
    }
    if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    return key != Qt::Key_Escape && !isFunctionKey(key);
}

std::optional<ShortcutDispatcher::Match> ShortcutDispatcher::resolve(QWidget* focus, int key,
                                                                     Qt::KeyboardModifiers held) {
    if (!focus || leftToTextInput(focus, key, held)) {
        return std::nullopt;
    }
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        for (ShortcutScope* scope : ShortcutScope::scopesOf(widget)) {
            const std::optional<ShortcutIntent> intent = scope->intentFor(key, held);
            if (!intent) {
                continue;
            }
            if (ShortcutScope* runner = actionScopeFor(focus, *intent)) {
                return Match{*intent, scope, runner};
            }
        }
    }
    return std::nullopt;
}

bool ShortcutDispatcher::dispatch(QWidget* focus, int key, Qt::KeyboardModifiers held) {
    const std::optional<Match> match = resolve(focus, key, held);
    if (!match || !match->actionScope) {
        return false;
    }
    return match->actionScope->invoke(match->intent);
}

bool ShortcutDispatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) {
        return false;
    }
    // Each press is judged once, where it starts: at the focused widget, or at the window
    // when nothing has the focus. Its later deliveries to parents are left alone.
    const QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : !widget->isWindow()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claiming the override keeps Qt's own shortcuts out; the press itself follows.
        if (!resolve(widget, key->key(), key->modifiers())) {
            return false;
        }
        key->accept();
        return true;
    }
    if (!dispatch(widget, key->key(), key->modifiers())) {
        return false;
    }
    key->accept();
    return true;
}

}  // namespace calvora
