#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace calvora {

// A form-field check: the field's text (none when the field has none) → an error message,
// or none when the text is acceptable.
using FieldValidator = std::function<std::optional<QString>(const std::optional<QString>&)>;

// The messages the shared validators show, taken from the form's text catalogue.
struct ValidatorTexts {
    QString pleaseEnterName;
    QString nameMinLength;
    QString pleaseEnterEmail;
    QString pleaseEnterValidEmail;
    QString pleaseEnterPassword;
    QString passwordMinLength8;

    // From any text catalogue with these getters (the form's AppLocalizations).
    template <class Catalogue>
    static ValidatorTexts from(const Catalogue& texts) {
        return {texts.pleaseEnterName(),       texts.nameMinLength(),       texts.pleaseEnterEmail(),
                texts.pleaseEnterValidEmail(), texts.pleaseEnterPassword(), texts.passwordMinLength8()};
    }
};

// The checks shared by the sign-in, registration, password-reset, contact and e-mail
// forms. Lengths count the characters as typed: nothing is trimmed, so blanks count for
// the name and the password, and a blank around an e-mail address makes it invalid.
class Validators {
public:
    Validators() = delete;

    // Empty → pleaseEnterName; fewer than 3 characters → nameMinLength.
    static FieldValidator name(const ValidatorTexts& texts);

    // A non-empty text that is not "x@y.z" (no "@" or blank in any part) →
    // pleaseEnterValidEmail; empty → pleaseEnterEmail when required, else valid.
    static FieldValidator email(const ValidatorTexts& texts, bool required = true);

    // Empty → pleaseEnterPassword; fewer than 8 characters → passwordMinLength8.
    static FieldValidator password(const ValidatorTexts& texts);

    // The field's current server error, when there is one, wins over the local check.
    static FieldValidator withServerError(FieldValidator validator,
                                          std::function<std::optional<QString>()> serverError);

    // Whether the whole text has the shape of an e-mail address.
    static bool isEmailShape(const QString& text);
};

}  // namespace calvora
