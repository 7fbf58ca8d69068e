#pragma once

// The labour price items, charged per square foot of countertop: fabrication
// (FabricationPrice), installation with its trip and mileage charges (InstallationPrice),
// and the one combined rate a price list can switch on instead of both
// (CombinedFabInstallConfig).
//
// materialOverrides maps a material type id to an object whose "price_per_sqft" and
// "cost_per_sqft" replace the item's own for that material.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct FabricationPrice {
    QString id;
    QString companyId;
    QString name;
    std::optional<QString> description;
    double pricePerSqft = 0.0;
    std::optional<double> costPerSqft;
    std::optional<double> markupPercentage;
    std::optional<double> minCharge;
    SharedJson materialOverrides;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<QString> priceListId;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The rate for a material type: the override's "price_per_sqft" (junk gives 0) when
    // there is one, else pricePerSqft.
    double getPriceForMaterial(const std::optional<QString>& materialId) const;
    // The cost for a material type: the override's "cost_per_sqft" (junk gives none) when
    // there is one, else costPerSqft.
    std::optional<double> costForMaterial(const std::optional<QString>& materialId) const;

    static FabricationPrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(FabricationPrice);
    static constexpr std::string_view recordName = "FabricationPrice";
    static constexpr auto fields() {
        using R = FabricationPrice;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("price_per_sqft", &R::pricePerSqft, CatalogParseDouble{}),
            field("cost_per_sqft", &R::costPerSqft, CatalogParseDoubleNullable{}),
            field("markup_percentage", &R::markupPercentage, CatalogParseDoubleNullable{}),
            field("min_charge", &R::minCharge, CatalogParseDoubleNullable{}),
            field("material_overrides", &R::materialOverrides, catalogObjectJson),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("price_list_id", &R::priceListId, nullableIdFromJson),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct InstallationPrice {
    QString id = QStringLiteral("null");
    QString companyId = QStringLiteral("null");
    QString name;
    std::optional<QString> description;
    double pricePerSqft = 0.0;
    std::optional<double> costPerSqft;
    std::optional<double> markupPercentage;
    std::optional<double> minCharge;
    std::optional<double> tripCharge;
    std::optional<double> freeMiles;
    std::optional<double> pricePerMile;
    SharedJson materialOverrides;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<QString> priceListId;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    double getPriceForMaterial(const std::optional<QString>& materialId) const;
    std::optional<double> costForMaterial(const std::optional<QString>& materialId) const;
    // The miles beyond freeMiles times pricePerMile; 0 without a price per mile or when no
    // mile is billable.
    double calculateDistanceCharge(double distanceMiles) const;

    static InstallationPrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(InstallationPrice);
    static constexpr std::string_view recordName = "InstallationPrice";
    static constexpr auto fields() {
        using R = InstallationPrice;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("company_id", &R::companyId, idFromJson),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("price_per_sqft", &R::pricePerSqft, CatalogParseDouble{}),
            field("cost_per_sqft", &R::costPerSqft, CatalogParseDoubleNullable{}),
            field("markup_percentage", &R::markupPercentage, CatalogParseDoubleNullable{}),
            field("min_charge", &R::minCharge, CatalogParseDoubleNullable{}),
            field("trip_charge", &R::tripCharge, CatalogParseDoubleNullable{}),
            field("free_miles", &R::freeMiles, CatalogParseDoubleNullable{}),
            field("price_per_mile", &R::pricePerMile, CatalogParseDoubleNullable{}),
            field("material_overrides", &R::materialOverrides, catalogObjectJson),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId, nullableIdFromJson),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("price_list_id", &R::priceListId, nullableIdFromJson),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct CombinedFabInstallConfig {
    bool enabled = false;
    std::optional<QString> name;
    double pricePerSqft = 0.0;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    bool isActive = true;
    std::optional<QString> taxRateId;

    static CombinedFabInstallConfig fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CombinedFabInstallConfig);
    static constexpr std::string_view recordName = "CombinedFabInstallConfig";
    static constexpr auto fields() {
        using R = CombinedFabInstallConfig;
        return std::tuple{
            field("enabled", &R::enabled),
            field("name", &R::name),
            field("price_per_sqft", &R::pricePerSqft, CatalogParseDouble{}),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("is_active", &R::isActive),
            field("tax_rate_id", &R::taxRateId),
        };
    }
};

}  // namespace calvora
