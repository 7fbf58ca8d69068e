#pragma once

// A custom line of a drawing's pricing: a charge or a credit, fixed, a percentage of a base
// amount, or priced per unit of area.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct DrawingCustomItem {
    QString id;
    QString name;
    QString description;
    qint64 quantity = 1;
    double unitPrice = 0.0;
    QString type = QStringLiteral("charge");        // "charge" or "credit"
    bool isPercentage = false;                      // the older form of the percentage mode
    QString pricingMode = QStringLiteral("fixed");  // "fixed", "percentage" or "per_area"
    std::optional<double> areaQuantity;
    std::optional<QString> areaUnit;  // "sqm", else square feet
    std::optional<QString> areaId;
    std::optional<double> unitCost;

    // "fixed", "percentage" or "per_area".
    QString resolvedPricingMode() const;
    // The signed amount of the line, rounded to cents; `base` is what a percentage line is
    // a percentage of (0 where none is known).
    double amountWithBase(double base) const;

    static DrawingCustomItem fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DrawingCustomItem);
    static constexpr std::string_view recordName = "DrawingCustomItem";
    static constexpr auto fields() {
        using I = DrawingCustomItem;
        return std::tuple{
            field("id", &I::id).required(),
            field("name", &I::name).required(),
            field("description", &I::description),
            field("quantity", &I::quantity),
            field("unit_price", &I::unitPrice, StringToDoubleConverter{}),
            field("type", &I::type),
            field("is_percentage", &I::isPercentage),
            field("pricing_mode", &I::pricingMode),
            field("area_quantity", &I::areaQuantity),
            field("area_unit", &I::areaUnit),
            field("area_id", &I::areaId),
            field("unit_cost", &I::unitCost),
        };
    }
};

}  // namespace calvora
