#pragma once

// A stone material of the shop as the materials records give it, with its prices (in
// `currency`, per the unit each name says) and costs; the pricing also builds materials of
// this form for an area's stone.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct CountertopMaterial {
    QString id;
    std::optional<QString> companyId;
    QString name;
    QString category;  // the kind of stone
    std::optional<QString> color;
    std::optional<QString> finish;
    std::optional<QString> description;
    std::optional<QString> sku;
    double thicknessCm = 3.0;
    double pricePerSqft = 0.0;
    std::optional<double> costPerSqft;
    std::optional<double> costPerSlab;
    QString priceType = QStringLiteral("fixed");  // carried, never interpreted here
    double edgeFinishPricePerFt = 0.0;
    double cutoutPrice = 0.0;
    double splashPricePerSqft = 0.0;
    std::optional<double> installationPricePerSqft;
    std::optional<double> transportBasePrice;
    std::optional<double> templatePrice;
    QString currency = QStringLiteral("USD");
    qint64 stockQuantity = 0;
    std::optional<QString> supplier;
    std::optional<QString> supplierId;
    std::optional<QString> origin;
    std::optional<QString> imageUrl;
    std::optional<QString> thumbnailUrl;
    bool isSystem = false;
    bool isActive = true;
    std::optional<QString> sourcePieceId;  // the inventory piece it was made from
    bool isCustomOneTime = false;
    std::optional<double> customSlabPrice;

    static CountertopMaterial fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CountertopMaterial);
    static constexpr std::string_view recordName = "CountertopMaterial";
    static constexpr auto fields() {
        using M = CountertopMaterial;
        return std::tuple{
            field("id", &M::id).required(),
            field("company_id", &M::companyId),
            field("name", &M::name).required(),
            field("category", &M::category).required(),
            field("color", &M::color),
            field("finish", &M::finish),
            field("description", &M::description),
            field("sku", &M::sku),
            field("thickness_cm", &M::thicknessCm),
            field("price_per_sqft", &M::pricePerSqft),
            field("cost_per_sqft", &M::costPerSqft, StringToDoubleNullableConverter{}),
            field("cost_per_slab", &M::costPerSlab, StringToDoubleNullableConverter{}),
            field("price_type", &M::priceType),
            field("edge_finish_price_per_ft", &M::edgeFinishPricePerFt),
            field("cutout_price", &M::cutoutPrice),
            field("splash_price_per_sqft", &M::splashPricePerSqft),
            field("installation_price_per_sqft", &M::installationPricePerSqft, StringToDoubleNullableConverter{}),
            field("transport_base_price", &M::transportBasePrice, StringToDoubleNullableConverter{}),
            field("template_price", &M::templatePrice, StringToDoubleNullableConverter{}),
            field("currency", &M::currency),
            field("stock_quantity", &M::stockQuantity),
            field("supplier", &M::supplier),
            field("supplier_id", &M::supplierId),
            field("origin", &M::origin),
            field("image_url", &M::imageUrl),
            field("thumbnail_url", &M::thumbnailUrl),
            field("is_system", &M::isSystem),
            field("is_active", &M::isActive),
            field("source_piece_id", &M::sourcePieceId),
            field("is_custom_one_time", &M::isCustomOneTime),
            field("custom_slab_price", &M::customSlabPrice),
        };
    }
};

}  // namespace calvora
