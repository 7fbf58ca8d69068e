#pragma once

// Texts owned by the CRM records' display helpers and the forms built on them.
#include "l10n/text_group.h"

#include <span>

namespace calvora {

class CrmModelTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "data/models/crm/crm_model_texts.inc"
#undef CALVORA_TEXT
    static std::span<const TextEntry> entries();
};

}  // namespace calvora
