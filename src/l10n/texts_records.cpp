// Getters and iterable table of the shared texts of dates, units, people and
// addresses, clients and projects, files, quotes and documents, templates.

#include "l10n/app_localizations.h"
#include "l10n/texts/text_tables.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AppLocalizations, getter, en, pt, es, it)
#include "l10n/texts/record_texts.inc"
#undef CALVORA_TEXT

namespace {

constexpr TextEntry kRecordTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "l10n/texts/record_texts.inc"
#undef CALVORA_TEXT
};

}  // namespace

std::span<const TextEntry> text_tables::recordTexts() {
    return kRecordTextTable;
}

}  // namespace calvora
