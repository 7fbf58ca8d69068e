#include "presentation/features/onboarding/company_setup_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(CompanySetupTexts, getter, en, pt, es, it)
#include "presentation/features/onboarding/company_setup_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kCompanySetupTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/onboarding/company_setup_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> CompanySetupTexts::entries() {
    return kCompanySetupTextTable;
}

QString CompanySetupTexts::invitedYouToJoin(const QString& inviter, const QString& company) const {
    return inviter +
           pick(u" invited you to join ", u" convidou você para entrar em ", u" te invitó a unirte a ",
                u" ti ha invitato a unirti a ") +
           company;
}

}  // namespace calvora
