#pragma once

// The price of a backsplash of a given height (SplashPrice), charged from the countertop
// material's price, per square foot, per linear foot or as a flat amount.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

// materialPrice: the area's material price times materialPriceMultiplier plus square feet
// times materialExtraPerSqft; fixedPerSqft and fixedPerLinearFt: the measure times
// fixedPrice; flat: fixedPrice (written "fixed_flat").
enum class SplashPricingMode { materialPrice, fixedPerSqft, fixedPerLinearFt, flat };

constexpr auto enumTable(SplashPricingMode) {
    return makeEnumTable<SplashPricingMode>(
        "SplashPricingMode", {
                                 {SplashPricingMode::materialPrice, "material_price", "materialPrice"},
                                 {SplashPricingMode::fixedPerSqft, "fixed_per_sqft", "fixedPerSqft"},
                                 {SplashPricingMode::fixedPerLinearFt, "fixed_per_linear_ft", "fixedPerLinearFt"},
                                 {SplashPricingMode::flat, "fixed_flat", "flat"},
                             });
}

struct SplashPrice {
    QString id;
    QString companyId;
    QString name;
    std::optional<QString> description;
    SplashPricingMode pricingMode = SplashPricingMode::materialPrice;
    std::optional<double> height;          // inches
    std::optional<double> fixedPrice;      // the rate of the three fixed modes
    double materialPriceMultiplier = 1.0;  // a surcharge of p percent is 1 + p / 100
    double materialExtraPerSqft = 0.0;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static SplashPrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(SplashPrice);
    static constexpr std::string_view recordName = "SplashPrice";
    static constexpr auto fields() {
        using R = SplashPrice;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("pricing_mode", &R::pricingMode),
            field("height", &R::height, CatalogParseDoubleNullable{}),
            field("fixed_price", &R::fixedPrice, CatalogParseDoubleNullable{}),
            field("material_price_multiplier", &R::materialPriceMultiplier, CatalogParseDouble{}),
            field("material_extra_per_sqft", &R::materialExtraPerSqft, CatalogParseDouble{}),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
