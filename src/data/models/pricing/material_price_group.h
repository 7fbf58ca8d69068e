#pragma once

// A price band of a material type into which colours are filed. The material selectors take
// a group's price as effectivePrice, else fixedPrice, and apply none when both are missing.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct MaterialPriceGroup {
    QString id;
    std::optional<QString> materialTypeId;
    std::optional<QString> materialId;  // the id of the group's brand
    QString name;
    std::optional<QString> code;
    std::optional<QString> description;
    std::optional<double> priceModifier;
    std::optional<double> fixedPrice;
    std::optional<double> cost;
    std::optional<double> effectivePrice;  // as the backend sends it
    bool isActive = true;
    qint64 sortOrder = 0;
    std::optional<qint64> colorsCount;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static MaterialPriceGroup fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MaterialPriceGroup);
    static constexpr std::string_view recordName = "MaterialPriceGroup";
    static constexpr auto fields() {
        using R = MaterialPriceGroup;
        return std::tuple{
            field("id", &R::id).required(),
            field("material_type_id", &R::materialTypeId),
            field("material_id", &R::materialId),
            field("name", &R::name).required(),
            field("code", &R::code),
            field("description", &R::description),
            field("price_modifier", &R::priceModifier, CatalogParseDoubleNullable{}),
            field("fixed_price", &R::fixedPrice, CatalogParseDoubleNullable{}),
            field("cost", &R::cost, CatalogParseDoubleNullable{}),
            field("effective_price", &R::effectivePrice, CatalogParseDoubleNullable{}),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("colors_count", &R::colorsCount),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
