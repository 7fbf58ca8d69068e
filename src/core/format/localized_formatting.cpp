#include "core/format/localized_formatting.h"

#include "core/format/decimal_text.h"
#include "core/format/locale_number_format.h"
#include "core/format/unit_constants.h"

namespace calvora {

namespace {

QString twoDigitField(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

}  // namespace

QString LocalizedFormatting::money(const QString& symbol, double amount) const {
    return LocaleNumberFormat::forLocale(localizations().locale()).formatCurrency(amount, symbol, 2);
}

QString LocalizedFormatting::formatLinearPrice(const QString& symbol, bool metric, double amount) const {
    const QString unit = metric ? QStringLiteral("m") : pick(u"lft", u"pé", u"pie", u"piede");
    return money(symbol, amount) + u'/' + unit;
}

QString LocalizedFormatting::linearUnitSuffix(bool metric) const {
    if (metric)
        return QStringLiteral("m");
    return pick(u"lft", u"pé", u"pie", u"lft");
}

QString LocalizedFormatting::unitPerLinear(bool metric) const {
    if (metric)
        return pick(u"per linear m", u"por metro linear", u"por metro lineal", u"per m lineare");
    return pick(u"per linear ft", u"por pé linear", u"por pie lineal", u"per linear ft");
}

QString LocalizedFormatting::unitPerArea(bool metric) const {
    if (metric)
        return pick(u"per m²", u"por m²", u"por m²", u"per m²");
    return pick(u"per sq ft", u"por pé²", u"por pie²", u"per sq ft");
}

QString LocalizedFormatting::formatHeight(bool metric, double inches) const {
    if (metric)
        return formatFixed(inches * unit_factors::kCentimetresPerInch, 1) + QStringLiteral(" cm");
    return formatFixed(inches, 0) + u'"';
}

QString LocalizedFormatting::formatShortDate(const DateTime& value) const {
    const QString day = twoDigitField(value.day());
    const QString month = twoDigitField(value.month());
    const QString year = QString::number(value.year());
    if (localizations().isPortuguese() || localizations().isSpanish() || localizations().isItalian())
        return day + u'/' + month + u'/' + year;
    return month + u'/' + day + u'/' + year;
}

}  // namespace calvora
