#include "core/format/locale_number_format.h"

#include "core/format/decimal_text.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace calvora {

namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kSymbolProbe = u'\u00A4';

struct FixedLocaleRow {
    const char16_t* language;
    const char16_t* country;
    const char16_t* decimal;
    const char16_t* group;
    int minimumGrouping;
    bool symbolFirst;
    bool spaced;
};

// The application locales, as CLDR writes their money: "$1,234.50",
// "R$ 1.234,50", "1234,50 €" (Spanish groups from five digits on), "1.234,50 €".
constexpr FixedLocaleRow kFixedLocales[] = {
    {u"en", u"US", u".", u",", 1, true, false},
    {u"pt", u"BR", u",", u".", 1, true, true},
    {u"es", u"ES", u",", u".", 2, false, true},
    {u"it", u"IT", u",", u".", 1, false, true},
};

QString localeLanguageCode(const QLocale& locale) {
    return QLocale::languageToCode(locale.language());
}

QString localeCountryCode(const QLocale& locale) {
    return QLocale::territoryToCode(locale.territory());
}

}  // namespace

LocaleNumberFormat::LocaleNumberFormat(QString decimal, QString group, int minimumGrouping, bool symbolFirst,
                                       QString spacing)
    : decimal_(std::move(decimal)),
      group_(std::move(group)),
      minimumGrouping_(minimumGrouping),
      symbolFirst_(symbolFirst),
      spacing_(std::move(spacing)) {
}

LocaleNumberFormat LocaleNumberFormat::fromQLocale(const QLocale& locale) {
    const QString language = localeLanguageCode(locale);
    const QString country = localeCountryCode(locale);
    for (const auto& row : kFixedLocales) {
        if (language == row.language && country == row.country) {
            return LocaleNumberFormat(QString::fromUtf16(row.decimal), QString::fromUtf16(row.group),
                                      row.minimumGrouping, row.symbolFirst,
                                      row.spaced ? QString(QChar(kNoBreakSpace)) : QString());
        }
    }

    // Minimum grouping: whether four digits are grouped, or only five.
    int minimumGrouping = 1;
    const QString group = locale.groupSeparator();
    if (!locale.toString(1234).contains(group))
        minimumGrouping = locale.toString(12345).contains(group) ? 2 : 99;

    // Symbol position and spacing from the positive currency form of 1.
    const QString probe = locale.toCurrencyString(1.0, QString(QChar(kSymbolProbe)), 0);
    const qsizetype symbolAt = probe.indexOf(QChar(kSymbolProbe));
    const qsizetype digitAt = probe.indexOf(locale.toString(1));
    bool symbolFirst = true;
    QString spacing;
    if (symbolAt >= 0 && digitAt >= 0) {
        symbolFirst = symbolAt < digitAt;
        spacing = symbolFirst ? probe.mid(symbolAt + 1, digitAt - symbolAt - 1)
                              : probe.mid(digitAt + 1, symbolAt - digitAt - 1);
    }
    return LocaleNumberFormat(locale.decimalPoint(), group, minimumGrouping, symbolFirst, spacing);
}

LocaleNumberFormat LocaleNumberFormat::forLocale(const Locale& locale) {
    // Looking a locale up in QLocale costs far more than formatting one amount,
    // and long tables format thousands; each thread keeps what it looked up.
    thread_local QHash<QString, LocaleNumberFormat> known;
    const QString tag = locale.toLanguageTag();
    if (const auto found = known.constFind(tag); found != known.cend())
        return *found;
    const QLocale qt(tag);
    const LocaleNumberFormat format =
        qt.language() == QLocale::C ? fromQLocale(QLocale(QLocale::English, QLocale::UnitedStates)) : fromQLocale(qt);
    known.insert(tag, format);
    return format;
}

std::optional<LocaleNumberFormat> LocaleNumberFormat::exactly(const QString& languageCode, const QString& countryCode) {
    if (languageCode.isEmpty() || countryCode.isEmpty())
        return std::nullopt;
    thread_local QHash<QString, std::optional<LocaleNumberFormat>> known;
    const QString name = languageCode + u'_' + countryCode;
    if (const auto found = known.constFind(name); found != known.cend())
        return *found;
    const QLocale qt(name);
    // QLocale falls back to the language's main country (or to C) when it has no
    // data for the pair; only an exact answer counts.
    std::optional<LocaleNumberFormat> format;
    if (qt.language() != QLocale::C && localeLanguageCode(qt) == languageCode && localeCountryCode(qt) == countryCode) {
        format = fromQLocale(qt);
    }
    known.insert(name, format);
    return format;
}

QString LocaleNumberFormat::groupDigits(const QString& integerDigits) const {
    const qsizetype length = integerDigits.size();
    if (length < 3 + minimumGrouping_)
        return integerDigits;
    QString grouped;
    grouped.reserve(length + length / 3 * group_.size());
    const qsizetype head = length % 3 == 0 ? 3 : length % 3;
    grouped += integerDigits.left(head);
    for (qsizetype at = head; at < length; at += 3) {
        grouped += group_;
        grouped += integerDigits.mid(at, 3);
    }
    return grouped;
}

QString LocaleNumberFormat::formatNumber(double value, int decimals) const {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-\u221E") : QStringLiteral("\u221E");
    const auto parts = roundedDecimalParts(value, decimals);
    QString text;
    if (parts->negative)
        text += u'-';
    text += groupDigits(parts->integerDigits);
    if (!parts->fractionDigits.isEmpty()) {
        text += decimal_;
        text += parts->fractionDigits;
    }
    return text;
}

QString LocaleNumberFormat::formatSignificant(double value, int maxSignificant) const {
    if (!std::isfinite(value) || value == 0.0)
        return formatNumber(value, 0);
    // Decimals that keep `maxSignificant` significant digits of this magnitude.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    int decimals = std::max(0, maxSignificant - 1 - magnitude);
    auto parts = roundedDecimalParts(value, decimals);
    // Rounding may have added a digit (9.995 to 10.0); one decimal fewer then.
    if (decimals > 0 && parts->integerDigits.size() > std::max(1, magnitude + 1)) {
        --decimals;
        parts = roundedDecimalParts(value, decimals);
    }
    QString fraction = parts->fractionDigits;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text;
    if (parts->negative)
        text += u'-';
    text += groupDigits(parts->integerDigits);
    if (!fraction.isEmpty()) {
        text += decimal_;
        text += fraction;
    }
    return text;
}

QString LocaleNumberFormat::placeSymbol(const QString& numberText, const QString& symbol) const {
    const bool negative = numberText.startsWith(u'-');
    const QString magnitude = negative ? numberText.mid(1) : numberText;
    QString text = negative ? QStringLiteral("-") : QString();
    if (symbolFirst_)
        text += symbol + spacing_ + magnitude;
    else
        text += magnitude + spacing_ + symbol;
    return text;
}

QString LocaleNumberFormat::formatCurrency(double value, const QString& symbol, int decimals) const {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return placeSymbol(formatNumber(value, decimals), symbol);
}

}  // namespace calvora
