#pragma once

// Texts of the first-run pages: the initial preferences and the location and notification
// permission requests.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class FirstRunTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/onboarding/first_run_texts.inc"
#undef CALVORA_TEXT

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
