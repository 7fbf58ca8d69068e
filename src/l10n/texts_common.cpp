// Getters and iterable table of the shared texts of actions, lists, field
// labels, choices, states, progress and error messages.

#include "l10n/app_localizations.h"
#include "l10n/texts/text_tables.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AppLocalizations, getter, en, pt, es, it)
#include "l10n/texts/common_texts.inc"
#undef CALVORA_TEXT

namespace {

constexpr TextEntry kCommonTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "l10n/texts/common_texts.inc"
#undef CALVORA_TEXT
};

}  // namespace

std::span<const TextEntry> text_tables::commonTexts() {
    return kCommonTextTable;
}

}  // namespace calvora
