#include "presentation/features/settings/settings_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(SettingsTexts, getter, en, pt, es, it)
#include "presentation/features/settings/settings_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kSettingsTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/settings/settings_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> SettingsTexts::entries() {
    return kSettingsTextTable;
}

}  // namespace calvora
