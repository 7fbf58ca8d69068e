#include "core/utils/validators.h"

#include <QRegularExpression>

namespace calvora {

FieldValidator Validators::name(const ValidatorTexts& texts) {
    return [texts](const std::optional<QString>& value) -> std::optional<QString> {
        if (!value || value->isEmpty())
            return texts.pleaseEnterName;
        if (value->size() < 3)
            return texts.nameMinLength;
        return std::nullopt;
    };
}

bool Validators::isEmailShape(const QString& text) {
    // Anchored on the whole text: "$" alone would also accept a trailing line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[^@\\s]+@[^@\\s]+\\.[^@\\s]+")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

FieldValidator Validators::email(const ValidatorTexts& texts, bool required) {
    return [texts, required](const std::optional<QString>& value) -> std::optional<QString> {
        if (!value || value->isEmpty())
            return required ? std::optional<QString>(texts.pleaseEnterEmail) : std::nullopt;
        if (!isEmailShape(*value))
            return texts.pleaseEnterValidEmail;
        return std::nullopt;
    };
}

FieldValidator Validators::password(const ValidatorTexts& texts) {
    return [texts](const std::optional<QString>& value) -> std::optional<QString> {
        if (!value || value->isEmpty())
            return texts.pleaseEnterPassword;
        if (value->size() < 8)
            return texts.passwordMinLength8;
        return std::nullopt;
    };
}

FieldValidator Validators::withServerError(FieldValidator validator,
                                           std::function<std::optional<QString>()> serverError) {
    return [validator = std::move(validator),
            serverError = std::move(serverError)](const std::optional<QString>& value) -> std::optional<QString> {
        if (serverError) {
            if (std::optional<QString> error = serverError())
                return error;
        }
        return validator ? validator(value) : std::nullopt;
    };
}

}  // namespace calvora
