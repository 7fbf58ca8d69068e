#pragma once

#include "core/json/date_time.h"
#include "l10n/app_localizations.h"
#include "l10n/text_group.h"

#include <QString>

namespace calvora {

// The value-taking texts of the catalogue: money with a given symbol, unit words
// of prices, heights and the numeric short date, in the catalogue's language.
//
//     const LocalizedFormatting formats(AppLocalizations::of(this));
//     label->setText(formats.formatLinearPrice(settings.currencySymbol, metric, price));
class LocalizedFormatting : public TextGroup {
public:
    using TextGroup::TextGroup;

    // The amount with exactly two decimals in the currency form of the catalogue's
    // locale, with the given symbol: "$1,234.50", "R$ 1.234,50", "1234,50 €",
    // "1.234,50 €"; negative amounts lead with "-".
    QString money(const QString& symbol, double amount) const;
    // money, "/", then "m" when metric, else the language's foot word: "lft", "pé",
    // "pie", "piede". The amount is not converted.
    QString formatLinearPrice(const QString& symbol, bool metric, double amount) const;
    // "m" when metric; else "pé", "pie", or "lft" (English and Italian).
    QString linearUnitSuffix(bool metric) const;
    // "per linear m", "por metro linear", ...; "per linear ft", "por pé linear", ...
    QString unitPerLinear(bool metric) const;
    // "per m²", "por m²", ...; "per sq ft", "por pé²", "por pie²", "per sq ft".
    QString unitPerArea(bool metric) const;
    // Metric: centimetres with one decimal and " cm" ("10.2 cm" for 4 inches);
    // imperial: whole inches and the inch sign ("4\"" for 4.4).
    QString formatHeight(bool metric, double inches) const;
    // Day and month padded to two digits, "/" between: 07/03/2025 in Portuguese,
    // Spanish and Italian, 03/07/2025 in English and every other language. The
    // value's own date is written.
    QString formatShortDate(const DateTime& value) const;
};

}  // namespace calvora
