#pragma once

// The reference outline of a kitchen appliance drawn beside the counters; not cut from
// stone.
#include "data/models/drawing/drawing_geometry.h"

#include <QString>

namespace calvora {

enum class ApplianceType {
    refrigerator,
    stove,
    oven,
    dishwasher,
    microwave,
    washer,
    dryer,
    wineCooler,
    trashCompactor,
    rangeHood,
    custom,
};

constexpr auto enumTable(ApplianceType) {
    return makeEnumTable<ApplianceType>("ApplianceType",
                                        {
                                            {ApplianceType::refrigerator, "refrigerator"},
                                            {ApplianceType::stove, "stove"},
                                            {ApplianceType::oven, "oven"},
                                            {ApplianceType::dishwasher, "dishwasher"},
                                            {ApplianceType::microwave, "microwave"},
                                            {ApplianceType::washer, "washer"},
                                            {ApplianceType::dryer, "dryer"},
                                            {ApplianceType::wineCooler, "wine_cooler", "wineCooler"},
                                            {ApplianceType::trashCompactor, "trash_compactor", "trashCompactor"},
                                            {ApplianceType::rangeHood, "range_hood", "rangeHood"},
                                            {ApplianceType::custom, "custom"},
                                        });
}

// position is the top-left corner in drawing coordinates; width along x, depth along y;
// rotation about the centre. color is "#" and six hexadecimal digits.
struct DrawingAppliance {
    QString id;
    ApplianceType type = ApplianceType::custom;
    Point2D position;
    double width = 0.0;
    double depth = 0.0;
    QString label;
    double rotation = 0.0;
    QString color = QStringLiteral("#90A4AE");
    double opacity = 0.5;
    bool isLocked = false;

    static DrawingAppliance fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DrawingAppliance);
    static constexpr std::string_view recordName = "DrawingAppliance";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &DrawingAppliance::id).required(),
            field("type", &DrawingAppliance::type).required(),
            field("position", &DrawingAppliance::position).required(),
            field("width", &DrawingAppliance::width, StringToDoubleConverter{}),
            field("depth", &DrawingAppliance::depth, StringToDoubleConverter{}),
            field("label", &DrawingAppliance::label),
            field("rotation", &DrawingAppliance::rotation, StringToDoubleConverter{}),
            field("color", &DrawingAppliance::color),
            field("opacity", &DrawingAppliance::opacity, StringToDoubleConverter{}),
            field("is_locked", &DrawingAppliance::isLocked),
        };
    }
};

}  // namespace calvora
