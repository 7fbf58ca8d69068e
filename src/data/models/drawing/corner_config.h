#pragma once

// Corner treatments: of one corner (CornerConfig) and of a rectangle's four corners
// (CornersConfig), with the rules of how far a treatment shortens the edge leaving its
// vertex.
#include "core/json/record.h"

#include <QString>

#include <optional>
#include <string_view>
#include <tuple>

namespace calvora {

enum class CornerType { sharp, rounded, insideRadius, chamfered, customAngle, bumpOut, notch };

constexpr auto enumTable(CornerType) {
    return makeEnumTable<CornerType>("CornerType", {
                                                       {CornerType::sharp, "sharp"},
                                                       {CornerType::rounded, "rounded"},
                                                       {CornerType::insideRadius, "inside_radius", "insideRadius"},
                                                       {CornerType::chamfered, "chamfered"},
                                                       {CornerType::customAngle, "custom_angle", "customAngle"},
                                                       {CornerType::bumpOut, "bump_out", "bumpOut"},
                                                       {CornerType::notch, "notch"},
                                                   });
}

// The treatment of one corner; a default-made one is the sharp corner that every missing
// corner reads as. Lengths in inches, angles in degrees.
struct CornerConfig {
    CornerType type = CornerType::sharp;
    double radius = 0.0;       // rounded and inside-radius corners
    double chamferSize = 0.0;  // chamfered, custom-angle, bump-out and notch corners
    double angle = 45.0;       // custom-angle corners
    double depth = 0.0;        // notch, chamfered and custom-angle corners, when above 0
    std::optional<QString> cornerCurvePriceTypeId;
    std::optional<double> priceOverride;

    // The trim of the drawn outline along the edge that leaves the corner.
    double effectiveOutgoingValue() const;
    // Where that edge's dimension line starts: rounded corners are dimensioned to the
    // theoretical sharp corner, cut corners from the cut.
    double dimensionOutgoingValue() const;

    static CornerConfig fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CornerConfig);
    static constexpr std::string_view recordName = "CornerConfig";
    static constexpr auto fields() {
        return std::tuple{
            field("type", &CornerConfig::type),
            field("radius", &CornerConfig::radius, StringToDoubleConverter{}),
            field("chamferSize", &CornerConfig::chamferSize, StringToDoubleConverter{}),
            field("angle", &CornerConfig::angle, StringToDoubleConverter{}),
            field("depth", &CornerConfig::depth, StringToDoubleConverter{}),
            field("corner_curve_price_type_id", &CornerConfig::cornerCurvePriceTypeId),
            field("price_override", &CornerConfig::priceOverride, StringToDoubleNullableConverter{}),
        };
    }
};

// The corners of a rectangle, clockwise from the top left: vertex 0 to 3 of a rectangle
// drawn top-left, top-right, bottom-right, bottom-left.
struct CornersConfig {
    CornerConfig topLeft;
    CornerConfig topRight;
    CornerConfig bottomRight;
    CornerConfig bottomLeft;

    static CornersConfig uniform(const CornerConfig& corner);
    // Four rounded corners of radius `radius`.
    static CornersConfig fromRadius(double radius);

    // All four of type sharp (the other fields are not looked at).
    bool allSharp() const;
    // The four corners equal by CornerConfig equality, prices included.
    bool isUniform() const;

    static CornersConfig fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CornersConfig);
    static constexpr std::string_view recordName = "CornersConfig";
    static constexpr auto fields() {
        return std::tuple{
            field("topLeft", &CornersConfig::topLeft),
            field("topRight", &CornersConfig::topRight),
            field("bottomRight", &CornersConfig::bottomRight),
            field("bottomLeft", &CornersConfig::bottomLeft),
        };
    }
};

}  // namespace calvora
