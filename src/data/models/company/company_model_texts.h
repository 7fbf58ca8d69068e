#pragma once

// Texts owned by the company model's views.
#include "l10n/text_group.h"

#include <span>

namespace calvora {

class CompanyModelTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "data/models/company/company_model_texts.inc"
#undef CALVORA_TEXT
    static std::span<const TextEntry> entries();
};

}  // namespace calvora
