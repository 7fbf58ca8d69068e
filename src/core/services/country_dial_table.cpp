#include "core/services/country_dial_table.h"

#include <vector>

namespace calvora {

namespace {

struct DialCountryRow {
    const char* code;
    const char* name;
    const char* dialCode;
    int minLength;
    int maxLength;
    const char* otherNames;  // separated by "|"
};

// Dialling codes and national number lengths after the phone metadata of the "phone"
// package (AfterShip, MIT licence); names and their Portuguese, Spanish, Italian, French
// and German forms after the iso-codes project's ISO 3166-1 tables.
constexpr DialCountryRow kDialCountryRows[] = {
#include "core/services/country_dial_rows.inc"
};

std::vector<DialCountry> buildDialCountries() {
    std::vector<DialCountry> countries;
    countries.reserve(std::size(kDialCountryRows));
    for (const auto& row : kDialCountryRows) {
        DialCountry country;
        country.code = QString::fromLatin1(row.code);
        country.name = QString::fromUtf8(row.name);
        const QString others = QString::fromUtf8(row.otherNames);
        if (!others.isEmpty()) {
            country.otherNames = others.split(QLatin1Char('|'));
        }
        country.dialCode = QString::fromLatin1(row.dialCode);
        country.minLength = row.minLength;
        country.maxLength = row.maxLength;
        countries.push_back(std::move(country));
    }
    return countries;
}

}  // namespace

std::span<const DialCountry> dialCountries() {
    static const std::vector<DialCountry> countries = buildDialCountries();
    return countries;
}

std::optional<DialCountry> findDialCountry(const QString& hint) {
    const QString wanted = hint.trimmed().toUpper();
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    for (const DialCountry& country : dialCountries()) {
        if (country.code == wanted || country.name.toUpper() == wanted) {
            return country;
        }
        for (const QString& other : country.otherNames) {
            if (other.toUpper() == wanted) {
                return country;
            }
        }
    }
    return std::nullopt;
}

}  // namespace calvora
