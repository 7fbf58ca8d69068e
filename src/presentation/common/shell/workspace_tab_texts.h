#pragma once

// Texts of the workspace tabs that the shared catalogue does not hold.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class WorkspaceTabTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/common/shell/workspace_tab_texts.inc"
#undef CALVORA_TEXT

    // "Close the " + label + " tab? You lose what was open in it."
    QString closeTabConfirmation(const QString& label) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
