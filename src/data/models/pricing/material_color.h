#pragma once

// A sellable colour of a material type (MaterialColor), its pricing model and the short
// form of the inventory piece linked to it (InventoryPieceLink).
//
// Units: slab lengths and widths in inches, thicknesses in centimetres, prices per square
// foot or per slab in the currency of the price list in use.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

// A colour without a pricing model is priced per square foot.
enum class PricingModel { perSqft, perSlab };

constexpr auto enumTable(PricingModel) {
    return makeEnumTable<PricingModel>("PricingModel", {
                                                           {PricingModel::perSqft, "per_sqft", "perSqft"},
                                                           {PricingModel::perSlab, "per_slab", "perSlab"},
                                                       });
}

// The inventory piece linked to a colour. Two links are equal only when they are the very
// same stored link (a copy of a colour shares it), so colours read separately that carry
// a link compare unequal.
struct InventoryPieceLink {
    QString id;
    QString title;  // the empty text when absent or null
    std::optional<QString> sku;

    static InventoryPieceLink fromJson(const Json& json);
    // "id", "title" and, when set, "sku".
    Json toJson() const;
};

template <>
struct ValueTraits<InventoryPieceLink> {
    static InventoryPieceLink read(const Json& v) { return InventoryPieceLink::fromJson(v); }
    static Json write(const InventoryPieceLink& v) { return v.toJson(); }
    static bool equals(const InventoryPieceLink& a, const InventoryPieceLink& b) { return &a == &b; }
    static bool elementEquals(const InventoryPieceLink& a, const InventoryPieceLink& b) { return &a == &b; }
    static std::size_t hash(const InventoryPieceLink& v) { return std::hash<const void*>()(&v); }
    static void appendText(QString& out, const InventoryPieceLink& v);
};

// "inventory_piece": a JSON object is read as a link; any other value gives none.
Boxed<InventoryPieceLink> inventoryPieceLinkFromJson(const Json& value);

struct MaterialColor {
    QString id;
    QString companyId;
    std::optional<QString> materialTypeId;
    std::optional<QString> materialId;  // the id of the colour's brand
    std::optional<QString> priceGroupId;
    QString name;
    std::optional<QString> code;
    std::optional<QString> description;
    std::optional<QString> quoteDescription;  // the wording for quote lines
    std::optional<QString> brand;             // a brand name given as text
    std::optional<QString> imageUrl;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> textureUrl;
    std::optional<QString> hexColor;
    std::optional<PricingModel> pricingModel;
    std::optional<double> pricePerSqft;
    std::optional<double> pricePerSlab;
    std::optional<double> costPerSqft;
    std::optional<double> costPerSlab;
    std::optional<double> effectivePrice;
    std::optional<double> slabLength;
    std::optional<double> slabWidth;
    std::optional<double> thickness;
    std::optional<QString> finishType;
    std::optional<QString> supplierId;
    SharedJson shipping;  // the supplier's shipping terms, as read
    std::optional<QString> inventoryPieceId;
    Boxed<InventoryPieceLink> inventoryPiece;
    std::optional<QString> origin;
    bool inStock = true;
    qint64 stockQuantity = 0;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The price per square foot: pricePerSqft when set; else effectivePrice unless the
    // colour is sold per slab; else the fallback (the material type's default price).
    double getEffectivePrice(double fallback) const;
    // The trimmed quoteDescription when not empty; else "type - brand - name" when the
    // brand (the given one, else the colour's own) differs from the type name apart from
    // case and blanks; else "type - name".
    QString quoteDisplayName(const QString& materialTypeName,
                             const std::optional<QString>& brandName = std::nullopt) const;
    // `126" X 63"`, or "Default" without both sizes.
    QString slabDimensionsFormatted() const;

    static MaterialColor fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MaterialColor);
    static constexpr std::string_view recordName = "MaterialColor";
    static constexpr auto fields() {
        using R = MaterialColor;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("material_type_id", &R::materialTypeId),
            field("material_id", &R::materialId),
            field("price_group_id", &R::priceGroupId),
            field("name", &R::name).required(),
            field("code", &R::code),
            field("description", &R::description),
            field("quote_description", &R::quoteDescription),
            field("brand", &R::brand),
            field("image_url", &R::imageUrl),
            field("thumbnail_url", &R::thumbnailUrl),
            field("texture_url", &R::textureUrl),
            field("hex_color", &R::hexColor),
            field("pricing_model", &R::pricingModel),
            field("price_per_sqft", &R::pricePerSqft, CatalogParseDoubleNullable{}),
            field("price_per_slab", &R::pricePerSlab, CatalogParseDoubleNullable{}),
            field("cost_per_sqft", &R::costPerSqft, CatalogParseDoubleNullable{}),
            field("cost_per_slab", &R::costPerSlab, CatalogParseDoubleNullable{}),
            field("effective_price", &R::effectivePrice, CatalogParseDoubleNullable{}),
            field("slab_length", &R::slabLength, CatalogParseDoubleNullable{}),
            field("slab_width", &R::slabWidth, CatalogParseDoubleNullable{}),
            field("thickness", &R::thickness, CatalogParseDoubleNullable{}),
            field("finish_type", &R::finishType),
            field("supplier_id", &R::supplierId),
            field("shipping", &R::shipping, catalogObjectJson),
            field("inventory_piece_id", &R::inventoryPieceId),
            field("inventory_piece", &R::inventoryPiece, inventoryPieceLinkFromJson),
            field("origin", &R::origin),
            field("in_stock", &R::inStock),
            field("stock_quantity", &R::stockQuantity),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
