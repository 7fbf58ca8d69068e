#pragma once

// The price items that charge edge work: edge profiles (EdgeProfilePrice), mitered edges
// and waterfalls (MiteredEdgePrice) and appliance edges (ApplianceEdgePrice), each per
// linear foot unless a mitered edge is priced by the piece.
//
// materialOverrides maps a material type id to an object of the item's own JSON keys that
// replace its values for that material ("cost_per_linear_ft"; "price_per_piece").
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct EdgeProfilePrice {
    QString id;
    QString companyId;
    QString name;
    std::optional<QString> code;
    std::optional<QString> description;
    std::optional<QString> iconName;
    std::optional<QString> imageUrl;
    std::optional<QString> svgPath;
    SharedJson profileData;  // the profile's drawing data, as read
    double pricePerLinearFt = 0.0;
    double flatRate = 0.0;
    std::optional<double> costPerLinearFt;  // junk text reads as 0, not none
    SharedJson materialOverrides;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    bool isDefault = false;
    bool isSystem = false;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The override's "cost_per_linear_ft" for the material (junk gives 0), else the own.
    std::optional<double> costForMaterial(const std::optional<QString>& materialId) const;

    static EdgeProfilePrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(EdgeProfilePrice);
    static constexpr std::string_view recordName = "EdgeProfilePrice";
    static constexpr auto fields() {
        using R = EdgeProfilePrice;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("code", &R::code),
            field("description", &R::description),
            field("icon_name", &R::iconName),
            field("image_url", &R::imageUrl),
            field("svg_path", &R::svgPath),
            field("profile_data", &R::profileData, catalogObjectJson),
            field("price_per_linear_ft", &R::pricePerLinearFt, CatalogParseDouble{}),
            field("flat_rate", &R::flatRate, CatalogParseDouble{}),
            field("cost_per_linear_ft", &R::costPerLinearFt, CatalogNullableParseDouble{}),
            field("material_overrides", &R::materialOverrides, catalogObjectJson),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("is_system", &R::isSystem),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

enum class MiteredType { edge, waterfall };

constexpr auto enumTable(MiteredType) {
    return makeEnumTable<MiteredType>("MiteredType", {
                                                         {MiteredType::edge, "edge"},
                                                         {MiteredType::waterfall, "waterfall"},
                                                     });
}

enum class MiteredPricingMode { perLinearFt, perPiece, perSqft };

constexpr auto enumTable(MiteredPricingMode) {
    return makeEnumTable<MiteredPricingMode>("MiteredPricingMode",
                                             {
                                                 {MiteredPricingMode::perLinearFt, "per_linear_ft", "perLinearFt"},
                                                 {MiteredPricingMode::perPiece, "per_piece", "perPiece"},
                                                 {MiteredPricingMode::perSqft, "per_sqft", "perSqft"},
                                             });
}

// A waterfall is charged waterfallInstallationChargeEach per waterfall plus
// totalPricePerLinearFt per linear foot; a mitered edge per piece, per square foot of
// mitered piece, or per linear foot by its mode. The pieces' material is charged at the
// countertop's prices unless useSameMaterial is false and materialPricePerSqft is set.
struct MiteredEdgePrice {
    QString id = QStringLiteral("null");
    QString companyId = QStringLiteral("null");
    QString name;
    MiteredType miteredType = MiteredType::edge;
    MiteredPricingMode pricingMode = MiteredPricingMode::perLinearFt;
    std::optional<QString> description;
    double cutPricePerLinearFt = 0.0;
    double installationPricePerLinearFt = 0.0;
    double fabricationPricePerLinearFt = 0.0;
    double waterfallInstallationChargeEach = 0.0;
    double pricePerPiece = 0.0;
    bool useSameMaterial = true;
    std::optional<double> materialPricePerSqft;
    SharedJson materialOverrides;
    std::optional<double> costPerLinearFt;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    bool isPricedPerPiece() const;
    bool isPricedPerPieceSqft() const;
    bool isPricedByPiece() const { return isPricedPerPiece() || isPricedPerPieceSqft(); }
    // Cut, installation and fabrication per linear foot; 0 when priced by the piece.
    double totalPricePerLinearFt() const;
    std::optional<double> costForMaterial(const std::optional<QString>& materialId) const;
    // The override's "price_per_piece" for the material (junk gives 0), else pricePerPiece.
    double pricePerPieceForMaterial(const std::optional<QString>& materialId) const;

    static MiteredEdgePrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MiteredEdgePrice);
    static constexpr std::string_view recordName = "MiteredEdgePrice";
    static constexpr auto fields() {
        using R = MiteredEdgePrice;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("company_id", &R::companyId, idFromJson),
            field("name", &R::name).required(),
            field("mitered_type", &R::miteredType),
            field("pricing_mode", &R::pricingMode, enumOr(MiteredPricingMode::perLinearFt)),
            field("description", &R::description),
            field("cut_price_per_linear_ft", &R::cutPricePerLinearFt, CatalogParseDouble{}),
            field("installation_price_per_linear_ft", &R::installationPricePerLinearFt, CatalogParseDouble{}),
            field("fabrication_price_per_linear_ft", &R::fabricationPricePerLinearFt, CatalogParseDouble{}),
            field("waterfall_installation_charge_each", &R::waterfallInstallationChargeEach, CatalogParseDouble{}),
            field("price_per_piece", &R::pricePerPiece, CatalogParseDouble{}),
            field("use_same_material", &R::useSameMaterial),
            field("material_price_per_sqft", &R::materialPricePerSqft, CatalogParseDoubleNullable{}),
            field("material_overrides", &R::materialOverrides, catalogObjectJson),
            field("cost_per_linear_ft", &R::costPerLinearFt, CatalogParseDoubleNullable{}),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId, nullableIdFromJson),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct ApplianceEdgePrice {
    QString id;
    QString companyId;
    QString name;
    std::optional<QString> description;
    double pricePerLinearFt = 0.0;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static ApplianceEdgePrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ApplianceEdgePrice);
    static constexpr std::string_view recordName = "ApplianceEdgePrice";
    static constexpr auto fields() {
        using R = ApplianceEdgePrice;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("price_per_linear_ft", &R::pricePerLinearFt, CatalogParseDouble{}),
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
