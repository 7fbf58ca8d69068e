#pragma once

// The tables behind the shared catalogue's getters, one per texts_*.cpp file.
// Internal to the l10n library: the rest of the program iterates them through
// AppLocalizations::allTexts().

#include "l10n/text_entry.h"

#include <span>

namespace calvora::text_tables {

std::span<const TextEntry> commonTexts();
std::span<const TextEntry> recordTexts();
std::span<const TextEntry> tradeTexts();
std::span<const TextEntry> coreTexts();

}  // namespace calvora::text_tables
