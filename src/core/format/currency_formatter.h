#pragma once

#include "core/format/app_currency.h"
#include "core/format/app_locale.h"
#include "core/format/record_fields.h"
#include "l10n/locale.h"
#include "l10n/localization_constants.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace calvora {

// The currency and locale a user's amounts are written in.
class CurrencyFormatContext {
public:
    CurrencyFormatContext(AppCurrency currency, Locale locale) : currency_(currency), locale_(std::move(locale)) {}

    AppCurrency currency() const { return currency_; }
    const Locale& locale() const { return locale_; }

    QString format(double amount, std::optional<int> decimalDigits = std::nullopt) const;
    QString formatPerUnit(const QString& suffix, double amount) const;

    friend bool operator==(const CurrencyFormatContext&, const CurrencyFormatContext&) = default;

private:
    AppCurrency currency_;
    Locale locale_;
};

// Money as text by currency: the currency's short symbol ("$", "R$", "€", "£") in
// the number and currency conventions of a locale. A currency with a home country
// is written the way that country writes it in the user's language when such a
// locale exists (English with pounds: "£1,234.50" as en-GB does); otherwise in
// the user's own locale (Portuguese with dollars: "$ 1.234,50").
class CurrencyFormatter {
public:
    // The user's currency (USD without settings or for an unknown code) and the
    // user's interface locale (the given locale without settings). `Settings` is
    // the user settings record; its `currency` and `locale` fields are read.
    template <class Settings>
    static CurrencyFormatContext resolve(const Locale& locale, const Settings* settings) {
        if (settings == nullptr)
            return resolveFields(locale, std::nullopt, std::nullopt);
        return resolveFields(locale, format_fields::text(settings->currency), format_fields::text(settings->locale));
    }
    static CurrencyFormatContext resolve(const Locale& locale, std::nullptr_t = nullptr) {
        return resolveFields(locale, std::nullopt, std::nullopt);
    }
    // The same from the two settings fields; none for either when there are no
    // settings.
    static CurrencyFormatContext resolveFields(const Locale& locale, const std::optional<QString>& settingsCurrency,
                                               const std::optional<QString>& settingsLocale);

    // The amount with `decimalDigits` decimals, or the currency's standard count.
    // Rounds half away from zero on the decimal value (2.675 gives 2.68).
    static QString format(AppCurrency currency, const Locale& locale, double amount,
                          std::optional<int> decimalDigits = std::nullopt);
    // Two decimals followed directly by the suffix ("$12.50/ft²").
    static QString formatPerUnit(AppCurrency currency, const Locale& locale, const QString& suffix, double amount);
    static QString formatPerSquareFoot(AppCurrency currency, const Locale& locale, double amount);
    static QString formatPerSquareMeter(AppCurrency currency, const Locale& locale, double amount);
    // Per square metre when the unit system text is "metric", else per square foot.
    static QString formatPerArea(AppCurrency currency, const Locale& locale, const QString& unitSystem, double amount);
    // Any ISO 4217 code in exactly the given locale (no home-country locale is
    // sought). Codes beyond the ten supported ones are written with the code as
    // the symbol and their CLDR standard decimals.
    static QString formatWithCode(const QString& currencyCode, const Locale& locale, double amount);

    template <class Settings>
    static QString formatFromSettings(const Locale& locale, const Settings* settings, double amount) {
        return resolve(locale, settings).format(amount);
    }
    static QString formatFromSettings(const Locale& locale, std::nullptr_t, double amount) {
        return resolve(locale).format(amount);
    }

    // The short compact form of the locale's language ("$1.2K", "R$ 1,2 mil",
    // "1,2 M€"), three significant digits at most; amounts below a thousand keep
    // their digits ("$12.5"). Languages without compact data here take the
    // English abbreviations with their own separators.
    static QString formatCompact(AppCurrency currency, const Locale& locale, double amount);
};

}  // namespace calvora
