#pragma once

// The catalogue items that price cutouts (CutoutPriceType): a category, a price per cutout
// or per linear foot, the product's price, cost, size tiers (CutoutPriceSize), per-material
// overrides, preset product models (CutoutShortcut), linked inventory pieces
// (CutoutInventoryPiece), the defaults of a new cutout of the kind and its quote flags.
// CutoutCategory is declared with the shared feature enumerations of the CRM records.
#include "data/models/crm/feature_enums.h"
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// Whether a cutout type's link record marks this piece as the type's default: its
// "is_default" is true, a number equal to 1 or the text "1".
bool isDefaultFromPivot(const Json& pivot);

struct CutoutInventoryPiece {
    QString id;
    std::optional<QString> title;
    std::optional<QString> sku;
    QString itemType = QStringLiteral("stone");
    std::optional<QString> primaryImage;
    std::optional<double> price;  // a JSON number only
    std::optional<QString> currency;
    qint64 stockQuantity = 1;
    bool isDefault = false;  // from "pivot"; never written

    static CutoutInventoryPiece fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CutoutInventoryPiece);
    static constexpr std::string_view recordName = "CutoutInventoryPiece";
    static constexpr auto fields() {
        using R = CutoutInventoryPiece;
        return std::tuple{
            field("id", &R::id).required(),
            field("title", &R::title),
            field("sku", &R::sku),
            field("item_type", &R::itemType),
            field("primary_image", &R::primaryImage),
            field("price", &R::price),
            field("currency", &R::currency),
            field("stock_quantity", &R::stockQuantity),
            field("pivot", &R::isDefault, isDefaultFromPivot).named("isDefault").readOnly(),
        };
    }
};

// A size tier; the bounds are inclusive and a missing maximum is no upper bound.
struct CutoutPriceSize {
    qint64 id = 0;
    QString cutoutPriceTypeId;
    std::optional<QString> name;
    double minWidth = 0.0;
    std::optional<double> maxWidth;
    double minLength = 0.0;
    std::optional<double> maxLength;
    double priceEach = 0.0;
    qint64 sortOrder = 0;

    static CutoutPriceSize fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CutoutPriceSize);
    static constexpr std::string_view recordName = "CutoutPriceSize";
    static constexpr auto fields() {
        using R = CutoutPriceSize;
        return std::tuple{
            field("id", &R::id).required(),
            field("cutout_price_type_id", &R::cutoutPriceTypeId).required(),
            field("name", &R::name),
            field("min_width", &R::minWidth, CatalogParseDouble{}),
            field("max_width", &R::maxWidth, CatalogParseDoubleNullable{}),
            field("min_length", &R::minLength, CatalogParseDouble{}),
            field("max_length", &R::maxLength, CatalogParseDoubleNullable{}),
            field("price_each", &R::priceEach, CatalogParseDouble{}),
            field("sort_order", &R::sortOrder),
        };
    }
};

struct CutoutPriceType;

// A preset product model of a cutout type, such as a brand's sink with its size and price.
struct CutoutShortcut {
    QString id;
    QString companyId;
    QString cutoutPriceTypeId;
    QString name;
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<QString> description;
    std::optional<double> defaultWidth;
    std::optional<double> defaultLength;
    std::optional<double> defaultCornerRadius;
    std::optional<double> priceOverride;
    std::optional<double> productPrice;
    qint64 faucetHoles = 0;
    bool isActive = true;
    qint64 sortOrder = 0;
    Boxed<CutoutPriceType> cutoutType;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // "brand model - name", "brand - name" without a model, the name alone without a brand.
    QString fullName() const;

    static CutoutShortcut fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CutoutShortcut);
    static constexpr std::string_view recordName = "CutoutShortcut";
    static constexpr auto fields() {
        using R = CutoutShortcut;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("cutout_price_type_id", &R::cutoutPriceTypeId).required(),
            field("name", &R::name).required(),
            field("brand", &R::brand),
            field("model", &R::model),
            field("description", &R::description),
            field("default_width", &R::defaultWidth, CatalogParseDoubleNullable{}),
            field("default_length", &R::defaultLength, CatalogParseDoubleNullable{}),
            field("default_corner_radius", &R::defaultCornerRadius, CatalogParseDoubleNullable{}),
            field("price_override", &R::priceOverride, CatalogParseDoubleNullable{}),
            field("product_price", &R::productPrice, CatalogParseDoubleNullable{}),
            field("faucet_holes", &R::faucetHoles),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("cutout_type", &R::cutoutType),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct CutoutPriceType {
    QString id;
    QString companyId;
    QString name;  // also what the company default of a category names
    CutoutCategory cutoutCategory = CutoutCategory::sink;
    std::optional<QString> cutoutStyle;
    std::optional<QString> description;
    std::optional<QString> iconName;
    std::optional<QString> displayColor;
    double priceEach = 0.0;                      // per cutout, or per linear foot with priceUnit "linear_ft"
    QString priceUnit = QStringLiteral("each");  // "each" or "linear_ft"
    double productPrice = 0.0;                   // the sink, cooktop or fixture itself
    std::optional<double> costEach;
    std::optional<QString> inventoryPieceId;
    std::optional<CutoutInventoryPiece> inventoryPiece;
    QList<CutoutInventoryPiece> inventoryPieces;
    bool useSizePricing = false;
    std::optional<double> defaultWidth;
    std::optional<double> defaultHeight;  // the dimension priced as the cutout's length
    std::optional<double> defaultCornerRadius;
    std::optional<QString> defaultShape;     // "rectangle", "oval", "d_bowl"
    std::optional<QString> defaultSinkType;  // "undermount", "drop_in", "farmer", ...
    std::optional<qint64> defaultBowlCount;
    std::optional<qint64> defaultFaucetHoles;
    QList<CutoutPriceSize> sizes;
    QList<CutoutShortcut> shortcuts;
    // Per material type id, an object with "price_each" and/or "cost_each".
    SharedJson materialOverrides;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;  // an inactive type is never a category default
    bool isSystem = false;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The size tiers by sortOrder, stable; the stored list is left as it is.
    QList<CutoutPriceSize> sortedSizes() const;
    // priceEach without size pricing or tiers; else the first tier (in sortedSizes order)
    // whose inclusive bounds hold the size, else the last tier's price.
    double getPriceForDimensions(double width, double length) const;
    // The per-material price of an "each" type, or none.
    std::optional<double> priceForMaterialType(const std::optional<QString>& materialTypeId) const;
    // The per-material cost, else costEach.
    std::optional<double> costForMaterialType(const std::optional<QString>& materialTypeId) const;

    static CutoutPriceType fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CutoutPriceType);
    static constexpr std::string_view recordName = "CutoutPriceType";
    static constexpr auto fields() {
        using R = CutoutPriceType;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("cutout_category", &R::cutoutCategory),
            field("cutout_style", &R::cutoutStyle),
            field("description", &R::description),
            field("icon_name", &R::iconName),
            field("display_color", &R::displayColor),
            field("price_each", &R::priceEach, CatalogParseDouble{}),
            field("price_unit", &R::priceUnit),
            field("product_price", &R::productPrice, CatalogParseDouble{}),
            field("cost_each", &R::costEach, CatalogParseDoubleNullable{}),
            field("inventory_piece_id", &R::inventoryPieceId),
            field("inventory_piece", &R::inventoryPiece),
            field("inventory_pieces", &R::inventoryPieces),
            field("use_size_pricing", &R::useSizePricing),
            field("default_width", &R::defaultWidth, CatalogParseDoubleNullable{}),
            field("default_height", &R::defaultHeight, CatalogParseDoubleNullable{}),
            field("default_corner_radius", &R::defaultCornerRadius, CatalogParseDoubleNullable{}),
            field("default_shape", &R::defaultShape),
            field("default_sink_type", &R::defaultSinkType),
            field("default_bowl_count", &R::defaultBowlCount),
            field("default_faucet_holes", &R::defaultFaucetHoles),
            field("sizes", &R::sizes),
            field("shortcuts", &R::shortcuts),
            field("material_overrides", &R::materialOverrides, catalogObjectJson),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId),
            field("is_active", &R::isActive),
            field("is_system", &R::isSystem),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

// The company default of a category: among the active types of the category in list
// order, the one whose trimmed, lower-cased name is the category's entry in `defaults`
// (trimmed, lower-cased); else the first of them; none when the category has no active type.
std::optional<CutoutPriceType> defaultCutoutTypeFor(const QList<CutoutPriceType>& types, CutoutCategory category,
                                                    const OrderedMap<QString, QString>& defaults);

}  // namespace calvora
