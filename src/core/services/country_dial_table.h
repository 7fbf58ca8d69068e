#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace calvora {

// One country as the phone-number fields know it.
struct DialCountry {
    QString code;            // ISO 3166-1 two-letter code, upper case
    QString name;            // English name
    QStringList otherNames;  // names in other languages (and the long English form)
    QString dialCode;        // international dialling code, digits only
    int minLength = 0;       // shortest national number, in digits
    int maxLength = 0;       // longest national number, in digits
};

// Every country, in order of their English names.
std::span<const DialCountry> dialCountries();

// The first country whose code, English name or one of whose other names equals
// `hint` when both are compared in upper case; none for an empty hint.
std::optional<DialCountry> findDialCountry(const QString& hint);

}  // namespace calvora
