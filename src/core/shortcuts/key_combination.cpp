#include "core/shortcuts/key_combination.h"

#include <QKeyEvent>

namespace calvora {

bool KeyCombination::matches(const QKeyEvent& event) const {
    return matches(event.key(), event.modifiers());
}

}  // namespace calvora
