#include "core/format/area_price_format.h"

#include "core/format/decimal_text.h"
#include "core/format/localized_formatting.h"
#include "core/format/unit_constants.h"

namespace calvora {

double linearPriceToFt(bool metric, double price) {
    if (!metric)
        return price;
    return roundToDecimals(price / unit_factors::kFeetPerMetre, 4);
}

double areaPriceToSqft(bool metric, double price) {
    if (!metric)
        return price;
    return roundToDecimals(price / unit_factors::kSquareFeetPerSquareMetre, 4);
}

QString edgeProfileLinearPriceLabelFields(std::optional<bool> isMetric, const std::optional<QString>& currencySymbol,
                                          const AppLocalizations& localizations, double pricePerFoot) {
    const bool metric = isMetric.value_or(false);
    const QString symbol = currencySymbol.value_or(QStringLiteral("$"));
    const double shown = metric ? pricePerFoot * unit_factors::kFeetPerMetre : pricePerFoot;
    const LocalizedFormatting formats(localizations);
    return formats.money(symbol, shown) + u'/' + formats.linearUnitSuffix(metric);
}

}  // namespace calvora
