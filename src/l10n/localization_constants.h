#pragma once

#include "l10n/locale.h"

#include <QString>
#include <QStringView>

#include <span>

namespace calvora {

// Locale facts that do not depend on the texts: the locale of an application
// locale code, a default country for a locale and a default currency for a
// country.
class LocalizationConstants {
public:
    struct CodePair {
        const char16_t* from;
        const char16_t* to;
    };

    // Language code to ISO 3166-1 alpha-2 country code.
    static std::span<const CodePair> defaultCountryByLanguage();
    // ISO 3166-1 alpha-2 country code to ISO 4217 currency code.
    static std::span<const CodePair> defaultCurrencyByCountry();

    // The locale of an application locale's code ("pt-BR"): the part before the
    // first "-" is the language, the second part (if any) the country.
    static Locale getLocaleFromAppLocale(QStringView appLocaleCode);
    // The locale's own country when it is a known country, otherwise the
    // default country of its language, otherwise "US".
    static QString getDefaultCountryCode(const Locale& locale);
    // The currency of a country code (exact, case-sensitive); "USD" for a code
    // the table lacks or for an empty code.
    static QString getDefaultCurrency(QStringView countryCode);

    // Whether a code names a country of the world list (ISO 3166-1 alpha-2,
    // upper case), as the phone number field knows them.
    static bool isKnownCountryCode(QStringView code);
};

}  // namespace calvora
