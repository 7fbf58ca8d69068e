#pragma once

// One tax rate of a company: a named percentage for a region, with an order and an active
// flag.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

// A tax percentage as text: four decimals, then one trailing run of zeros and then a
// trailing point removed ("8.25", "7", "8.1235", "0").
QString formatTaxPercent(double percent);

struct TaxRate {
    QString id;
    QString companyId;
    QString name;
    qint64 sequence = 0;           // orders the rates
    double taxPercentage = 0.0;    // 8.25 means 8.25 %
    std::optional<QString> state;  // the region the rate applies to
    std::optional<QString> description;
    bool isActive = true;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // formatTaxPercent(taxPercentage) and "%".
    QString formattedTax() const { return formatTaxPercent(taxPercentage) + QLatin1Char('%'); }

    static TaxRate fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(TaxRate);
    static constexpr std::string_view recordName = "TaxRate";
    static constexpr auto fields() {
        using R = TaxRate;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("sequence", &R::sequence),
            field("tax_percentage", &R::taxPercentage, CatalogParseDouble{}),
            field("state", &R::state),
            field("description", &R::description),
            field("is_active", &R::isActive),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
