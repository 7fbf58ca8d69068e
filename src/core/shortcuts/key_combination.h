#pragma once

#include <Qt>

class QKeyEvent;

namespace calvora {

// One trigger key with an exact set of modifiers: the modifiers named must be held and no
// other of Control, Shift, Alt and Meta. The keypad flag (Num Lock) plays no part, and a
// held key's repeats match again like the first press.
//
// Keys are Qt's: letters are their upper-case key whatever Shift does (Ctrl+Shift+F is
// Qt::Key_F with Control and Shift), Enter is the main Return key.
struct KeyCombination {
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    // The modifiers a combination may name; the rest of an event's flags are ignored.
    static constexpr Qt::KeyboardModifiers kRelevant =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

    static KeyCombination plain(Qt::Key key) { return {key, Qt::NoModifier}; }

    bool matches(int pressedKey, Qt::KeyboardModifiers held) const {
        return key != 0 && pressedKey == key && (held & kRelevant) == (modifiers & kRelevant);
    }
    bool matches(const QKeyEvent& event) const;

    bool operator==(const KeyCombination& other) const {
        return key == other.key && (modifiers & kRelevant) == (other.modifiers & kRelevant);
    }
};

}  // namespace calvora
