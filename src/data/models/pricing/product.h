#pragma once

// An entry of the shop's own product catalogue (Product) with the short forms of the records
// it points to: stone type, category, supplier, linked product and images. Lengths, widths
// and thicknesses are in centimetres; prices and values in the product's currency.
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct ProductImage {
    QString id = QStringLiteral("null");
    QString url;  // the full-size image
    std::optional<QString> thumbnail;
    std::optional<QString> medium;
    std::optional<QString> name;
    std::optional<qint64> order;  // read, not used to sort

    static ProductImage fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ProductImage);
    static constexpr std::string_view recordName = "ProductImage";
    static constexpr auto fields() {
        using R = ProductImage;
        return std::tuple{
            field("id", &R::id, idFromJson), field("url", &R::url).required(), field("thumbnail", &R::thumbnail),
            field("medium", &R::medium),     field("name", &R::name),          field("order", &R::order),
        };
    }
};

struct ProductStoneType {
    QString id;
    QString name;

    static ProductStoneType fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ProductStoneType);
    static constexpr std::string_view recordName = "ProductStoneType";
    static constexpr auto fields() {
        using R = ProductStoneType;
        return std::tuple{field("id", &R::id).required(), field("name", &R::name).required()};
    }
};

struct ProductCategory {
    QString id;
    QString name;

    static ProductCategory fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ProductCategory);
    static constexpr std::string_view recordName = "ProductCategory";
    static constexpr auto fields() {
        using R = ProductCategory;
        return std::tuple{field("id", &R::id).required(), field("name", &R::name).required()};
    }
};

struct ProductSupplier {
    QString id;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;

    static ProductSupplier fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ProductSupplier);
    static constexpr std::string_view recordName = "ProductSupplier";
    static constexpr auto fields() {
        using R = ProductSupplier;
        return std::tuple{
            field("id", &R::id).required(),
            field("name", &R::name).required(),
            field("email", &R::email),
            field("phone", &R::phone),
        };
    }
};

// The short form of another product this one is linked to; its item type has no default.
struct ProductLinkedProduct {
    QString id;
    QString title;
    std::optional<QString> itemType;
    std::optional<QString> sku;
    std::optional<QString> brand;
    std::optional<QString> primaryImage;

    static ProductLinkedProduct fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ProductLinkedProduct);
    static constexpr std::string_view recordName = "ProductLinkedProduct";
    static constexpr auto fields() {
        using R = ProductLinkedProduct;
        return std::tuple{
            field("id", &R::id).required(),   field("title", &R::title).required(),
            field("item_type", &R::itemType), field("sku", &R::sku),
            field("brand", &R::brand),        field("primary_image", &R::primaryImage),
        };
    }
};

struct Product {
    QString id;
    QString companyId;
    QString itemType = QStringLiteral("other");  // any text
    QString trackingMode = QStringLiteral("quantity");
    QString title;
    std::optional<QString> alternateName;
    std::optional<QString> description;
    std::optional<QString> stoneTypeId;
    std::optional<ProductStoneType> stoneType;
    std::optional<QString> categoryId;
    std::optional<ProductCategory> category;
    std::optional<QString> materialColorId;
    SharedJson materialColor;
    std::optional<QString> color;  // a colour name given as text
    std::optional<QString> colorId;
    SharedJson colorData;
    std::optional<QString> finish;
    std::optional<QString> origin;  // an origin name given as text
    std::optional<QString> originId;
    SharedJson originData;
    std::optional<double> defaultLengthCm;
    std::optional<double> defaultWidthCm;
    std::optional<double> defaultThicknessCm;
    std::optional<double> price;  // the selling price
    QString priceType = QStringLiteral("fixed");
    QString currency = QStringLiteral("USD");
    bool isPricePerSqft = false;
    std::optional<double> purchasePrice;
    std::optional<QString> supplierId;
    std::optional<ProductSupplier> supplier;
    std::optional<QString> linkedProductId;
    std::optional<ProductLinkedProduct> linkedProduct;
    qint64 stockQuantity = 0;
    std::optional<qint64> minStockQuantity;
    std::optional<QString> stockStatus;
    std::optional<double> totalValue;
    std::optional<QString> sku;
    std::optional<QString> barcode;
    std::optional<QString> brand;
    std::optional<QString> modelNumber;
    bool isPublic = false;
    bool isFeatured = false;
    std::optional<QString> notes;
    SharedJson metadata;
    QString status = QStringLiteral("active");
    std::optional<QString> primaryImage;
    std::optional<QString> thumbnail;
    QList<ProductImage> images;
    std::optional<qint64> piecesCount;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<DateTime> deletedAt;

    static Product fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Product);
    static constexpr std::string_view recordName = "Product";
    static constexpr auto fields() {
        using R = Product;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("item_type", &R::itemType),
            field("tracking_mode", &R::trackingMode),
            field("title", &R::title).required(),
            field("alternate_name", &R::alternateName),
            field("description", &R::description),
            field("stone_type_id", &R::stoneTypeId),
            field("stone_type", &R::stoneType),
            field("category_id", &R::categoryId),
            field("category", &R::category),
            field("material_color_id", &R::materialColorId),
            field("material_color", &R::materialColor, catalogObjectJson),
            field("color", &R::color),
            field("color_id", &R::colorId),
            field("color_data", &R::colorData, catalogObjectJson),
            field("finish", &R::finish),
            field("origin", &R::origin),
            field("origin_id", &R::originId),
            field("origin_data", &R::originData, catalogObjectJson),
            field("default_length_cm", &R::defaultLengthCm),
            field("default_width_cm", &R::defaultWidthCm),
            field("default_thickness_cm", &R::defaultThicknessCm),
            field("price", &R::price),
            field("price_type", &R::priceType),
            field("currency", &R::currency),
            field("is_price_per_sqft", &R::isPricePerSqft),
            field("purchase_price", &R::purchasePrice),
            field("supplier_id", &R::supplierId),
            field("supplier", &R::supplier),
            field("linked_product_id", &R::linkedProductId),
            field("linked_product", &R::linkedProduct),
            field("stock_quantity", &R::stockQuantity),
            field("min_stock_quantity", &R::minStockQuantity),
            field("stock_status", &R::stockStatus),
            field("total_value", &R::totalValue),
            field("sku", &R::sku),
            field("barcode", &R::barcode),
            field("brand", &R::brand),
            field("model_number", &R::modelNumber),
            field("is_public", &R::isPublic),
            field("is_featured", &R::isFeatured),
            field("notes", &R::notes),
            field("metadata", &R::metadata, catalogObjectJson),
            field("status", &R::status),
            field("primary_image", &R::primaryImage),
            field("thumbnail", &R::thumbnail),
            field("images", &R::images),
            field("pieces_count", &R::piecesCount),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("deleted_at", &R::deletedAt),
        };
    }
};

}  // namespace calvora
