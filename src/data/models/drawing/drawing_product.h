#pragma once

// A product line of a drawing's pricing: quantity times unit price, tied to one area when
// areaId is set.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct DrawingProduct {
    QString productId;
    std::optional<QString> name;
    qint64 quantity = 1;
    double unitPrice = 0.0;
    std::optional<QString> brand;
    std::optional<QString> areaId;

    static DrawingProduct fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DrawingProduct);
    static constexpr std::string_view recordName = "DrawingProduct";
    static constexpr auto fields() {
        return std::tuple{
            field("product_id", &DrawingProduct::productId).required(),
            field("name", &DrawingProduct::name),
            field("quantity", &DrawingProduct::quantity),
            field("unit_price", &DrawingProduct::unitPrice, StringToDoubleConverter{}),
            field("brand", &DrawingProduct::brand),
            field("area_id", &DrawingProduct::areaId),
        };
    }
};

}  // namespace calvora
