#pragma once

// The small values of the drawing plane: points and sizes in inches (x to the right, y
// downward), the unit a piece was drawn in, and where and how pieces are installed.
#include "core/json/record.h"

#include <string_view>
#include <tuple>

namespace calvora {

// The settings enumeration of the same name lives in core/format; the drawing's own unit
// sits in this namespace so that both can be used side by side.
namespace drawing {

// The unit of the editor when a piece was made; coordinates stay in inches whatever it says.
enum class MeasurementUnit { inches, cm };

constexpr auto enumTable(MeasurementUnit) {
    return makeEnumTable<MeasurementUnit>("MeasurementUnit", {
                                                                 {MeasurementUnit::inches, "inches"},
                                                                 {MeasurementUnit::cm, "cm"},
                                                             });
}

}  // namespace drawing

// Upright pieces (wall panels) are stood up by the 3-D view instead of laid flat.
enum class PieceOrientation { horizontal, vertical };

constexpr auto enumTable(PieceOrientation) {
    return makeEnumTable<PieceOrientation>("PieceOrientation", {
                                                                   {PieceOrientation::horizontal, "horizontal"},
                                                                   {PieceOrientation::vertical, "vertical"},
                                                               });
}

enum class InstallationContext { countertop, wallMounted, freestanding, fireplace, shower };

constexpr auto enumTable(InstallationContext) {
    return makeEnumTable<InstallationContext>("InstallationContext",
                                              {
                                                  {InstallationContext::countertop, "countertop"},
                                                  {InstallationContext::wallMounted, "wall_mounted", "wallMounted"},
                                                  {InstallationContext::freestanding, "freestanding"},
                                                  {InstallationContext::fireplace, "fireplace"},
                                                  {InstallationContext::shower, "shower"},
                                              });
}

// A point of the drawing plane. Members missing or unreadable in JSON read as 0.
struct Point2D {
    double x = 0.0;
    double y = 0.0;

    static Point2D fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Point2D);
    static constexpr std::string_view recordName = "Point2D";
    static constexpr auto fields() {
        return std::tuple{
            field("x", &Point2D::x, StringToDoubleConverter{}),
            field("y", &Point2D::y, StringToDoubleConverter{}),
        };
    }
};

// A width along x and a height along y.
struct Dimensions {
    double width = 0.0;
    double height = 0.0;

    static Dimensions fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Dimensions);
    static constexpr std::string_view recordName = "Dimensions";
    static constexpr auto fields() {
        return std::tuple{
            field("width", &Dimensions::width, StringToDoubleConverter{}),
            field("height", &Dimensions::height, StringToDoubleConverter{}),
        };
    }
};

}  // namespace calvora
