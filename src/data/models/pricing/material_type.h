#pragma once

// The material catalogue of the price library: a kind of countertop material
// (MaterialType) with its default price and slab size, its colours, price groups and brands
// (MaterialBrand, a manufacturer or product line), and the suppliers of a brand
// (BrandSupplier).
#include "data/models/pricing/material_color.h"
#include "data/models/pricing/material_price_group.h"
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// One supplier of a brand with the terms of that link. The link's own fields may come in
// a nested "pivot" object, whose entries win over the outer ones.
struct BrandSupplier {
    QString id;  // the supplier's id
    QString name;
    std::optional<double> costPrice;
    std::optional<qint64> leadTimeDays;
    bool isPreferred = false;
    std::optional<QString> notes;

    static Json prepareJson(const Json& object) { return flattenPivot(object); }
    static BrandSupplier fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(BrandSupplier);
    static constexpr std::string_view recordName = "BrandSupplier";
    static constexpr auto fields() {
        using R = BrandSupplier;
        return std::tuple{
            field("id", &R::id).required(),
            field("name", &R::name).required(),
            field("cost_price", &R::costPrice, CatalogParseDoubleNullable{}),
            field("lead_time_days", &R::leadTimeDays),
            field("is_preferred", &R::isPreferred, catalogParseBool),
            field("notes", &R::notes),
        };
    }
};

// The brand whose id is "ungrouped" stands for the colours and price groups without a brand.
struct MaterialBrand {
    QString id;
    QString name;
    std::optional<QString> code;
    std::optional<QString> description;
    std::optional<QString> category;
    std::optional<QString> website;
    std::optional<QString> logoUrl;
    bool isActive = true;
    qint64 sortOrder = 0;
    QList<MaterialColor> colors;
    qint64 colorsCount = 0;
    QList<BrandSupplier> suppliers;

    bool isUngrouped() const { return id == QLatin1String("ungrouped"); }
    // The first preferred supplier, or none.
    std::optional<BrandSupplier> preferredSupplier() const;

    static MaterialBrand fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MaterialBrand);
    static constexpr std::string_view recordName = "MaterialBrand";
    static constexpr auto fields() {
        using R = MaterialBrand;
        return std::tuple{
            field("id", &R::id).required(),
            field("name", &R::name).required(),
            field("code", &R::code),
            field("description", &R::description),
            field("category", &R::category),
            field("website", &R::website),
            field("logo_url", &R::logoUrl),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("colors", &R::colors),
            field("colors_count", &R::colorsCount),
            field("suppliers", &R::suppliers),
        };
    }
};

struct MaterialType {
    QString id;
    QString companyId;
    QString name;
    std::optional<QString> code;
    std::optional<QString> description;
    std::optional<QString> iconName;
    std::optional<QString> displayColor;
    double defaultPricePerSqft = 0.0;
    std::optional<double> markupPercentage;
    double defaultSlabLength = 126.0;
    double defaultSlabWidth = 63.0;
    double defaultThickness = 3.0;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    QList<MaterialColor> colors;
    QList<MaterialPriceGroup> priceGroups;
    QList<MaterialBrand> brands;
    qint64 colorsCount = 0;  // the backend's count, not derived from the lists
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The type's own colours followed by those of each brand, brands in list order.
    QList<MaterialColor> allColors() const;
    QList<MaterialBrand> activeBrands() const;
    // The colour's trimmed brand text; else the name of the brand whose id is the colour's
    // trimmed materialId; else none.
    std::optional<QString> brandNameFor(const MaterialColor& color) const;
    QString quoteDisplayNameFor(const MaterialColor& color) const;
    // The quote line text with the thickness (the colour's, else the type's default) and
    // the finish label in brackets, leaving out what the name already says:
    // "Granite - Snow White (3CM, Polished)".
    QString quoteDisplayNameWithSpecsFor(const MaterialColor& color, const QString& finishLabel) const;

    static MaterialType fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MaterialType);
    static constexpr std::string_view recordName = "MaterialType";
    static constexpr auto fields() {
        using R = MaterialType;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("code", &R::code),
            field("description", &R::description),
            field("icon_name", &R::iconName),
            field("display_color", &R::displayColor),
            field("default_price_per_sqft", &R::defaultPricePerSqft, CatalogParseDouble{}),
            field("markup_percentage", &R::markupPercentage, CatalogParseDoubleNullable{}),
            field("default_slab_length", &R::defaultSlabLength, CatalogParseDouble{}),
            field("default_slab_width", &R::defaultSlabWidth, CatalogParseDouble{}),
            field("default_thickness", &R::defaultThickness, CatalogParseDouble{}),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("colors", &R::colors),
            field("price_groups", &R::priceGroups),
            field("brands", &R::brands),
            field("colors_count", &R::colorsCount),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
