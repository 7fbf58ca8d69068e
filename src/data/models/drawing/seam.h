#pragma once

// A line where a piece (or an accessory strip) is cut into parts laid out on separate slabs.
#include "data/models/drawing/drawing_geometry.h"

#include <QString>

#include <optional>

namespace calvora {

enum class SeamOrientation { vertical, horizontal, diagonal, custom };

constexpr auto enumTable(SeamOrientation) {
    return makeEnumTable<SeamOrientation>("SeamOrientation", {
                                                                 {SeamOrientation::vertical, "vertical"},
                                                                 {SeamOrientation::horizontal, "horizontal"},
                                                                 {SeamOrientation::diagonal, "diagonal"},
                                                                 {SeamOrientation::custom, "custom"},
                                                             });
}

// A vertical seam is the line x = left + position, a horizontal one y = top + position (of
// the piece's bounding box); diagonal and custom seams run from startPoint to endPoint.
// segmentIndex limits a seam line that crosses the piece several times to one stretch.
struct Seam {
    QString id;
    double position = 0.0;
    SeamOrientation orientation = SeamOrientation::vertical;
    QString label;
    std::optional<Point2D> startPoint;
    std::optional<Point2D> endPoint;
    std::optional<qint64> segmentIndex;
    bool createdByMagic = false;  // placed by the automatic slab layout

    static Seam fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Seam);
    static constexpr std::string_view recordName = "Seam";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Seam::id).required(),           field("position", &Seam::position, StringToDoubleConverter{}),
            field("orientation", &Seam::orientation),    field("label", &Seam::label),
            field("start_point", &Seam::startPoint),     field("end_point", &Seam::endPoint),
            field("segment_index", &Seam::segmentIndex), field("created_by_magic", &Seam::createdByMagic),
        };
    }
};

}  // namespace calvora
