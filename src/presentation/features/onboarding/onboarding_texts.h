#pragma once

// Texts of the fabricator onboarding tour, its feature picker and modules page, and the
// feature interest catalogue.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class OnboardingTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/onboarding/onboarding_texts.inc"
#undef CALVORA_TEXT

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
