#include "presentation/features/onboarding/onboarding_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(OnboardingTexts, getter, en, pt, es, it)
#include "presentation/features/onboarding/onboarding_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kOnboardingTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/onboarding/onboarding_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> OnboardingTexts::entries() {
    return kOnboardingTextTable;
}

}  // namespace calvora
