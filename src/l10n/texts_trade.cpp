// Getters and iterable table of the shared texts of the trade: drawing and
// fabrication, pricing and materials, inventory, purchasing, invoices and
// payments, connections, calendar, messages, modules and settings.

#include "l10n/app_localizations.h"
#include "l10n/texts/text_tables.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AppLocalizations, getter, en, pt, es, it)
#include "l10n/texts/trade_texts.inc"
#undef CALVORA_TEXT

namespace {

constexpr TextEntry kTradeTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "l10n/texts/trade_texts.inc"
#undef CALVORA_TEXT
};

}  // namespace

std::span<const TextEntry> text_tables::tradeTexts() {
    return kTradeTextTable;
}

}  // namespace calvora
