#pragma once

// Texts of the company profile feature: so far the title of the public profile preview.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class CompanyProfileTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/company_profile/company_profile_texts.inc"
#undef CALVORA_TEXT

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
