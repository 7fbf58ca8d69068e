#pragma once

// A curve that replaces the straight line of one edge of a piece.
#include "data/models/drawing/drawing_geometry.h"

#include <QString>

#include <optional>

namespace calvora {

enum class ArcType { convex, concave, sCurve };

constexpr auto enumTable(ArcType) {
    return makeEnumTable<ArcType>("ArcType", {
                                                 {ArcType::convex, "convex"},
                                                 {ArcType::concave, "concave"},
                                                 {ArcType::sCurve, "s_curve", "sCurve"},
                                             });
}

// A quadratic Bézier curve from startPoint through controlPoint to endPoint, or a cubic one
// when controlPoint2 is set; points in drawing coordinates. curvature is the signed bulge
// in inches.
struct EdgeArc {
    QString id;
    QString edgeId;
    Point2D startPoint;
    Point2D endPoint;
    Point2D controlPoint;
    std::optional<Point2D> controlPoint2;
    ArcType type = ArcType::convex;
    double curvature = 0.5;
    bool isInset = false;

    static EdgeArc fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(EdgeArc);
    static constexpr std::string_view recordName = "EdgeArc";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &EdgeArc::id).required(),
            field("edgeId", &EdgeArc::edgeId).required(),
            field("startPoint", &EdgeArc::startPoint).required(),
            field("endPoint", &EdgeArc::endPoint).required(),
            field("controlPoint", &EdgeArc::controlPoint).required(),
            field("control_point_2", &EdgeArc::controlPoint2),
            field("type", &EdgeArc::type),
            field("curvature", &EdgeArc::curvature, StringToDoubleConverter{}),
            field("is_inset", &EdgeArc::isInset),
        };
    }
};

}  // namespace calvora
