#include "presentation/features/company_profile/company_profile_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(CompanyProfileTexts, getter, en, pt, es, it)
#include "presentation/features/company_profile/company_profile_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kCompanyProfileTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/company_profile/company_profile_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> CompanyProfileTexts::entries() {
    return kCompanyProfileTextTable;
}

}  // namespace calvora
