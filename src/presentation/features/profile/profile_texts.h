#pragma once

// Texts of the user's own profile pages (profile edit, change password) and the user-type
// names the settings home and the registration share with them.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class ProfileTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/profile/profile_texts.inc"
#undef CALVORA_TEXT

    // "Account deletion scheduled for " + date + ". Check your email to cancel."
    QString deletionPendingBanner(const QString& date) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
