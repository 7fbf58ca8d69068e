#include "data/models/crm/crm_model_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(CrmModelTexts, getter, en, pt, es, it)
#include "data/models/crm/crm_model_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kCrmModelTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "data/models/crm/crm_model_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> CrmModelTexts::entries() {
    return kCrmModelTextTable;
}

}  // namespace calvora
