#pragma once

#include "l10n/text_group.h"

namespace calvora {

// The texts of the shared controls (camera states).
class ControlsTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/common/controls/controls_texts.inc"
#undef CALVORA_TEXT
    static std::span<const TextEntry> entries();
};

}  // namespace calvora
