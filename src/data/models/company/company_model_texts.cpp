#include "data/models/company/company_model_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(CompanyModelTexts, getter, en, pt, es, it)
#include "data/models/company/company_model_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kCompanyModelTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "data/models/company/company_model_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> CompanyModelTexts::entries() {
    return kCompanyModelTextTable;
}

}  // namespace calvora
