#include "core/format/currency_formatter.h"

#include "core/format/decimal_text.h"
#include "core/format/locale_number_format.h"

#include <cmath>

namespace calvora {

namespace {

// CLDR standard decimals of currencies that do not use two (the supported ten
// are in AppCurrency).
struct CurrencyDecimalsRow {
    const char16_t* code;
    int decimals;
};

constexpr CurrencyDecimalsRow kOtherCurrencyDecimals[] = {
    {u"BHD", 3}, {u"BIF", 0}, {u"CLF", 4}, {u"DJF", 0}, {u"GNF", 0}, {u"IQD", 0}, {u"ISK", 0}, {u"JOD", 3}, {u"JPY", 0},
    {u"KMF", 0}, {u"KRW", 0}, {u"KWD", 3}, {u"LYD", 3}, {u"OMR", 3}, {u"PYG", 0}, {u"RWF", 0}, {u"TND", 3}, {u"UGX", 0},
    {u"UYI", 0}, {u"UYW", 4}, {u"VND", 0}, {u"VUV", 0}, {u"XAF", 0}, {u"XOF", 0}, {u"XPF", 0},
};

// The locale an amount of this currency is written in (see CurrencyFormatter).
LocaleNumberFormat currencyLocaleFormat(AppCurrency currency, const Locale& locale) {
    const QString country = currency.homeCountry();
    if (!country.isEmpty() && locale.countryCode() != country) {
        if (auto home = LocaleNumberFormat::exactly(locale.languageCode(), country))
            return *home;
    }
    return LocaleNumberFormat::forLocale(locale);
}

// One step of a language's short compact currency form: amounts from 10^exponent
// on are divided by 10^divisorExponent and written in `pattern`, where "0" stands
// for the number and "¤" for the symbol. A null pattern writes the amount as it is.
struct CompactStep {
    int exponent;
    int divisorExponent;
    const char16_t* pattern;
};

constexpr CompactStep kCompactEnglish[] = {
    {3, 3, u"\u00A40K"},
    {6, 6, u"\u00A40M"},
    {9, 9, u"\u00A40B"},
    {12, 12, u"\u00A40T"},
};
constexpr CompactStep kCompactPortuguese[] = {
    {3, 3, u"\u00A4\u00A00\u00A0mil"},
    {6, 6, u"\u00A4\u00A00\u00A0mi"},
    {9, 9, u"\u00A4\u00A00\u00A0bi"},
    {12, 12, u"\u00A4\u00A00\u00A0tri"},
};
constexpr CompactStep kCompactSpanish[] = {
    {3, 3, u"0\u00A0mil\u00A0\u00A4"},   {6, 6, u"0\u00A0M\u00A4"},
    {9, 6, u"0\u00A0M\u00A4"},  // CLDR writes a thousand millions as "1000 M"
    {10, 9, u"0\u00A0mil\u00A0M\u00A4"}, {12, 12, u"0\u00A0B\u00A4"},
};
constexpr CompactStep kCompactItalian[] = {
    {3, 0, nullptr},  // Italian has no short form for thousands
    {6, 6, u"0\u00A0Mln\u00A0\u00A4"},
    {9, 9, u"0\u00A0Mrd\u00A0\u00A4"},
    {12, 12, u"0\u00A0Bln\u00A0\u00A4"},
};

struct CompactTable {
    const CompactStep* steps;
    std::size_t count;
};

CompactTable compactTableFor(const Locale& locale) {
    const QString& language = locale.languageCode();
    if (language == u"pt")
        return {kCompactPortuguese, std::size(kCompactPortuguese)};
    if (language == u"es")
        return {kCompactSpanish, std::size(kCompactSpanish)};
    if (language == u"it")
        return {kCompactItalian, std::size(kCompactItalian)};
    return {kCompactEnglish, std::size(kCompactEnglish)};
}

const CompactStep* compactStepFor(const CompactTable& table, double magnitude) {
    const CompactStep* chosen = nullptr;
    for (std::size_t i = 0; i < table.count; ++i) {
        if (magnitude >= std::pow(10.0, table.steps[i].exponent))
            chosen = &table.steps[i];
    }
    return chosen;
}

constexpr int kCompactSignificantDigits = 3;

// The value rounded to the compact form's significant digits, as a double.
double roundToSignificant(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value))
        return value;
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    const int decimals = digits - 1 - magnitude;
    if (decimals >= 0)
        return roundToDecimals(value, decimals);
    const double scale = std::pow(10.0, -decimals);
    return roundToDecimals(value / scale, 0) * scale;
}

}  // namespace

QString CurrencyFormatContext::format(double amount, std::optional<int> decimalDigits) const {
    return CurrencyFormatter::format(currency_, locale_, amount, decimalDigits);
}

QString CurrencyFormatContext::formatPerUnit(const QString& suffix, double amount) const {
    return CurrencyFormatter::formatPerUnit(currency_, locale_, suffix, amount);
}

CurrencyFormatContext CurrencyFormatter::resolveFields(const Locale& locale,
                                                       const std::optional<QString>& settingsCurrency,
                                                       const std::optional<QString>& settingsLocale) {
    const AppCurrency currency = AppCurrency::fromCode(settingsCurrency.value_or(QStringLiteral("USD")));
    if (!settingsLocale)
        return CurrencyFormatContext(currency, locale);
    return CurrencyFormatContext(
        currency, LocalizationConstants::getLocaleFromAppLocale(AppLocale::fromCode(*settingsLocale).code()));
}

QString CurrencyFormatter::format(AppCurrency currency, const Locale& locale, double amount,
                                  std::optional<int> decimalDigits) {
    const int decimals = decimalDigits.value_or(currency.standardDecimals());
    return currencyLocaleFormat(currency, locale).formatCurrency(amount, currency.shortSymbol(), decimals);
}

QString CurrencyFormatter::formatPerUnit(AppCurrency currency, const Locale& locale, const QString& suffix,
                                         double amount) {
    return format(currency, locale, amount, 2) + suffix;
}

QString CurrencyFormatter::formatPerSquareFoot(AppCurrency currency, const Locale& locale, double amount) {
    return formatPerUnit(currency, locale, QStringLiteral("/ft\u00B2"), amount);
}

QString CurrencyFormatter::formatPerSquareMeter(AppCurrency currency, const Locale& locale, double amount) {
    return formatPerUnit(currency, locale, QStringLiteral("/m\u00B2"), amount);
}

QString CurrencyFormatter::formatPerArea(AppCurrency currency, const Locale& locale, const QString& unitSystem,
                                         double amount) {
    return unitSystem == u"metric" ? formatPerSquareMeter(currency, locale, amount)
                                   : formatPerSquareFoot(currency, locale, amount);
}

QString CurrencyFormatter::formatWithCode(const QString& currencyCode, const Locale& locale, double amount) {
    QString symbol = currencyCode;
    int decimals = 2;
    const AppCurrency known = AppCurrency::fromCode(currencyCode);
    if (known.code() == currencyCode) {
        symbol = known.shortSymbol();
        decimals = known.standardDecimals();
    } else {
        for (const auto& row : kOtherCurrencyDecimals) {
            if (currencyCode == QStringView(row.code))
                decimals = row.decimals;
        }
    }
    return LocaleNumberFormat::forLocale(locale).formatCurrency(amount, symbol, decimals);
}

QString CurrencyFormatter::formatCompact(AppCurrency currency, const Locale& locale, double amount) {
    const LocaleNumberFormat numbers = LocaleNumberFormat::forLocale(locale);
    const QString symbol = currency.shortSymbol();
    if (!std::isfinite(amount))
        return numbers.formatCurrency(amount, symbol, 0);

    const CompactTable table = compactTableFor(locale);
    double rounded = roundToSignificant(amount, kCompactSignificantDigits);
    const CompactStep* step = compactStepFor(table, std::fabs(rounded));
    if (step != nullptr && step->pattern != nullptr) {
        // Round in the step's own scale, so 999,999 reads 1M and not 1000K.
        const double divisor = std::pow(10.0, step->divisorExponent);
        rounded = roundToSignificant(rounded / divisor, kCompactSignificantDigits) * divisor;
        step = compactStepFor(table, std::fabs(rounded));
    }
    if (step == nullptr || step->pattern == nullptr) {
        // Written as it is: amounts above a thousand to the unit, smaller ones to
        // three significant digits.
        const double plain = std::fabs(amount) >= 1000.0 ? roundToDecimals(amount, 0) : rounded;
        return numbers.placeSymbol(numbers.formatSignificant(plain, kCompactSignificantDigits), symbol);
    }

    const double scaled = rounded / std::pow(10.0, step->divisorExponent);
    const QString number = numbers.formatSignificant(std::fabs(scaled), kCompactSignificantDigits);
    QString text = QString::fromUtf16(step->pattern);
    // The number first: a symbol could hold a zero, the number never holds "¤".
    text.replace(u'0', number);
    text.replace(u'\u00A4', symbol);
    return scaled < 0 ? u'-' + text : text;
}

}  // namespace calvora
