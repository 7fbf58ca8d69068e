#pragma once

// The texts that only the sign-in screens show (sign-in, registration, the sign-in
// callback, e-mail verification, password reset, name and user type, the sign-in prompt),
// in the catalogue's four languages. Texts the whole program shares (signIn, cancel,
// pleaseEnterEmail, ...) stay in AppLocalizations; localizations() reaches them.
//
//   const AuthTexts texts(AppLocalizations::of(this));
//   button->setText(texts.continueWithGoogle());
//   hint->setText(texts.resendInSeconds(42));

#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class AuthTexts : public TextGroup {
public:
    using TextGroup::TextGroup;

#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/features/auth/auth_texts.inc"
#undef CALVORA_TEXT

    // "We sent a verification link to {email}. Click the link to verify your email."
    QString verifyEmailDescription(const QString& email) const;
    // "Resend in {seconds} s"
    QString resendInSeconds(int seconds) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
