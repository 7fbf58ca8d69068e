#pragma once

#include "core/format/record_fields.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace calvora {

// Prices are stored per linear foot and per square foot. A metric user types them
// per metre and per square metre; these turn the typed price into the stored one,
// rounded to 4 decimals. Imperial prices pass unchanged.
double linearPriceToFt(bool metric, double price);
double areaPriceToSqft(bool metric, double price);

// The label of an edge profile's price: money in the company's currency symbol,
// per metre ("R$ 82,02/m") when the company's price settings are metric, else per
// foot ("$25.00/lft"). Without settings: imperial and "$". The fields version
// takes the two settings values, none for either without settings.
QString edgeProfileLinearPriceLabelFields(std::optional<bool> isMetric, const std::optional<QString>& currencySymbol,
                                          const AppLocalizations& localizations, double pricePerFoot);

// `PricingSettings` is the company's price settings record: its `currencySymbol`
// field and its `isMetric` getter (or field) are read.
template <class PricingSettings>
QString edgeProfileLinearPriceLabel(const PricingSettings* settings, const AppLocalizations& localizations,
                                    double pricePerFoot) {
    if (settings == nullptr)
        return edgeProfileLinearPriceLabelFields(std::nullopt, std::nullopt, localizations, pricePerFoot);
    bool metric = false;
    if constexpr (requires { settings->isMetric(); })
        metric = settings->isMetric();
    else
        metric = settings->isMetric;
    return edgeProfileLinearPriceLabelFields(metric, format_fields::text(settings->currencySymbol), localizations,
                                             pricePerFoot);
}

inline QString edgeProfileLinearPriceLabel(std::nullptr_t, const AppLocalizations& localizations, double pricePerFoot) {
    return edgeProfileLinearPriceLabelFields(std::nullopt, std::nullopt, localizations, pricePerFoot);
}

}  // namespace calvora
