#include "data/models/quote/quote_model_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(QuoteModelTexts, getter, en, pt, es, it)
#include "data/models/quote/quote_model_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kQuoteModelTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "data/models/quote/quote_model_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> QuoteModelTexts::entries() {
    return kQuoteModelTextTable;
}

}  // namespace calvora
