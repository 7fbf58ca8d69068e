#pragma once

// Texts of the keyboard shortcuts: the help catalogue's categories and actions that the
// shared catalogue does not hold, and the help dialog's title and footer.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class ShortcutTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "core/shortcuts/shortcut_texts.inc"
#undef CALVORA_TEXT

    // "Press " + shortcut + " to open this help"
    QString pressShortcutToOpenHelp(const QString& shortcut) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
