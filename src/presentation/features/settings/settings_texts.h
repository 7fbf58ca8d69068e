#pragma once

// Texts of the settings feature: so far the labels of the company modules that have no
// shared text.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class SettingsTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/settings/settings_texts.inc"
#undef CALVORA_TEXT

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
