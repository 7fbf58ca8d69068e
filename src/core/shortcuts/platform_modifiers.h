#pragma once

#include <QString>
#include <Qt>

#include "core/shortcuts/key_combination.h"

namespace calvora {

// How the program's shortcuts are built and written. The primary modifier is the Control
// key on every platform and is always written "Ctrl".
class PlatformModifiers {
public:
    // The Qt flag the physical Control key arrives with: ControlModifier on Linux and
    // Windows. On macOS Qt reports Command as ControlModifier and Control as
    // MetaModifier (unless the application turned that swap off), so there it is the
    // flag that stands for the Control key itself.
    static Qt::KeyboardModifier primaryModifier();

    // The key with Control held, nothing else.
    static KeyCombination withPrimaryModifier(Qt::Key key);
    // The key with Control and Shift held, nothing else.
    static KeyCombination withShiftAndPrimaryModifier(Qt::Key key);

    // "Ctrl", then "Shift" when asked, then the key text, joined by "+": "K" gives
    // "Ctrl+K", "F" with shift "Ctrl+Shift+F".
    static QString formatShortcut(const QString& key, bool withShift = false);
};

}  // namespace calvora
