#include "presentation/features/onboarding/first_run_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(FirstRunTexts, getter, en, pt, es, it)
#include "presentation/features/onboarding/first_run_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kFirstRunTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/onboarding/first_run_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> FirstRunTexts::entries() {
    return kFirstRunTextTable;
}

}  // namespace calvora
