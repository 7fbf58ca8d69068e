#pragma once

// Texts of the company set-up wizard: its frame, the basic-information, contact, address
// and review steps, and the banner of pending invitations.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class CompanySetupTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/onboarding/company_setup_texts.inc"
#undef CALVORA_TEXT

    // inviter + " invited you to join " + company
    QString invitedYouToJoin(const QString& inviter, const QString& company) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
