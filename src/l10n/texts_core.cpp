// Getters and iterable table of the core texts: project types, stone types,
// payment methods and the foundation's plain texts.

#include "l10n/app_localizations.h"
#include "l10n/texts/text_tables.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AppLocalizations, getter, en, pt, es, it)
#include "l10n/texts/core_texts.inc"
#undef CALVORA_TEXT

namespace {

constexpr TextEntry kCoreTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "l10n/texts/core_texts.inc"
#undef CALVORA_TEXT
};

}  // namespace

std::span<const TextEntry> text_tables::coreTexts() {
    return kCoreTextTable;
}

}  // namespace calvora
