#pragma once

// A placed dimension label attached to a piece or a cutout.
#include "data/models/drawing/drawing_geometry.h"

#include <QString>

#include <optional>

namespace calvora {

enum class DimensionType { edge, shapeWidth, shapeHeight, cutoutWidth, cutoutHeight, custom };

constexpr auto enumTable(DimensionType) {
    return makeEnumTable<DimensionType>("DimensionType",
                                        {
                                            {DimensionType::edge, "edge"},
                                            {DimensionType::shapeWidth, "shape_width", "shapeWidth"},
                                            {DimensionType::shapeHeight, "shape_height", "shapeHeight"},
                                            {DimensionType::cutoutWidth, "cutout_width", "cutoutWidth"},
                                            {DimensionType::cutoutHeight, "cutout_height", "cutoutHeight"},
                                            {DimensionType::custom, "custom"},
                                        });
}

enum class DimensionStyle { outside, inside, center };

constexpr auto enumTable(DimensionStyle) {
    return makeEnumTable<DimensionStyle>("DimensionStyle", {
                                                               {DimensionStyle::outside, "outside"},
                                                               {DimensionStyle::inside, "inside"},
                                                               {DimensionStyle::center, "center"},
                                                           });
}

// targetId names the piece or cutout, edgeIndex the measured edge of a piece; customLabel
// is shown instead of the measured value.
struct DimensionAnnotation {
    QString id;
    DimensionType type = DimensionType::edge;
    std::optional<QString> targetId;
    std::optional<qint64> edgeIndex;
    Point2D labelPosition;
    double offset = 15.0;
    DimensionStyle style = DimensionStyle::outside;
    bool isVisible = true;
    bool isCustomPosition = false;  // the user moved the label
    std::optional<QString> customLabel;
    double rotation = 0.0;
    QString color = QStringLiteral("#000000");
    double fontSize = 12.0;

    static DimensionAnnotation fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DimensionAnnotation);
    static constexpr std::string_view recordName = "DimensionAnnotation";
    static constexpr auto fields() {
        using D = DimensionAnnotation;
        return std::tuple{
            field("id", &D::id).required(),
            field("type", &D::type),
            field("target_id", &D::targetId),
            field("edge_index", &D::edgeIndex),
            field("label_position", &D::labelPosition).required(),
            field("offset", &D::offset, StringToDoubleConverter{}),
            field("style", &D::style),
            field("is_visible", &D::isVisible, StringToBoolConverter{}),
            field("is_custom_position", &D::isCustomPosition, StringToBoolConverter{}),
            field("custom_label", &D::customLabel),
            field("rotation", &D::rotation, StringToDoubleConverter{}),
            field("color", &D::color),
            field("font_size", &D::fontSize, StringToDoubleConverter{}),
        };
    }
};

}  // namespace calvora
