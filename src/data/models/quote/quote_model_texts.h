#pragma once

// Texts owned by the quote and order records: payment-status labels and the line under
// the quote template picker's title.
#include "l10n/text_group.h"

#include <span>

namespace calvora {

class QuoteModelTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "data/models/quote/quote_model_texts.inc"
#undef CALVORA_TEXT
    static std::span<const TextEntry> entries();
};

}  // namespace calvora
