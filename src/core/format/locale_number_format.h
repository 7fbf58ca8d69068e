#pragma once

#include "l10n/locale.h"

#include <QString>

#include <optional>

namespace calvora {

// The number and currency conventions of one locale (CLDR data): separators, the
// minimum grouping and where the currency symbol stands.
//
// The four application locales (en-US, pt-BR, es-ES, it-IT) carry their forms
// here, fixed; any other locale reads its separators and symbol position from
// QLocale, which carries the same CLDR data. QLocale's own currency writer is not
// used: it writes negative amounts in the accounting form ("($1.00)") or puts the
// sign after the symbol, and it misplaces separators for locales that group only
// from five digits on.
class LocaleNumberFormat {
public:
    // The conventions of a locale given by its language tag; a locale without a
    // country takes the language's main country (pt gives pt-BR), an unknown
    // language the English (United States) conventions.
    static LocaleNumberFormat forLocale(const Locale& locale);
    // The conventions of exactly this language and country, or nothing when no
    // data exist for that pair (there are none for Portuguese in the United States).
    static std::optional<LocaleNumberFormat> exactly(const QString& languageCode, const QString& countryCode);

    const QString& decimalSeparator() const { return decimal_; }
    const QString& groupSeparator() const { return group_; }
    // Digits the integer part needs before grouping starts, counted beyond the
    // first group: 1 groups 1,234; 2 writes 1234 but 12.345 (Spanish).
    int minimumGroupingDigits() const { return minimumGrouping_; }
    bool symbolBeforeNumber() const { return symbolFirst_; }
    // What stands between the symbol and the number (nothing, or a no-break space).
    const QString& symbolSpacing() const { return spacing_; }

    // The value with exactly `decimals` decimals (rounded as decimal_text.h says),
    // grouped, with a leading "-" when negative. NaN gives "NaN", the infinities
    // "∞" and "-∞".
    QString formatNumber(double value, int decimals) const;
    // The value rounded to at most `maxSignificant` significant digits (never fewer
    // than its integer digits), trailing zero decimals dropped, grouped.
    QString formatSignificant(double value, int maxSignificant) const;
    // The currency form: the number with `decimals` decimals and the symbol in the
    // locale's position; a negative amount starts with "-" ("-$1,234.50",
    // "-1234,50 €"). NaN gives "NaN"; the infinities take the symbol like a number.
    QString formatCurrency(double value, const QString& symbol, int decimals) const;
    // Places a finished number text and a symbol as the currency form does, the
    // sign of a negative number text moved in front of a leading symbol.
    QString placeSymbol(const QString& numberText, const QString& symbol) const;

private:
    LocaleNumberFormat(QString decimal, QString group, int minimumGrouping, bool symbolFirst, QString spacing);
    static LocaleNumberFormat fromQLocale(const QLocale& locale);
    QString groupDigits(const QString& integerDigits) const;

    QString decimal_;
    QString group_;
    int minimumGrouping_ = 1;
    bool symbolFirst_ = true;
    QString spacing_;
};

}  // namespace calvora
