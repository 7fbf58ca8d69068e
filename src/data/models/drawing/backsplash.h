#pragma once

// The strip of stone that stands on a counter against the wall, along one edge, with
// optional raised parts (steps), and the geometry that pricing, painters and the slab
// layout take from it. Its frame: x along the edge from 0 to the edge's length L, y the
// height above the counter.
#include "data/models/drawing/countertop_shape.h"
#include "data/models/drawing/drawing_geometry.h"
#include "data/models/drawing/seam.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// A raised part from x = offset to x = offset + width, extraHeight above the base.
struct BacksplashStep {
    double offset = 0.0;
    double width = 0.0;
    double extraHeight = 0.0;

    static BacksplashStep fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(BacksplashStep);
    static constexpr std::string_view recordName = "BacksplashStep";
    static constexpr auto fields() {
        return std::tuple{
            field("offset", &BacksplashStep::offset, StringToDoubleConverter{}),
            field("width", &BacksplashStep::width, StringToDoubleConverter{}),
            field("extra_height", &BacksplashStep::extraHeight, StringToDoubleConverter{}),
        };
    }
};

// The stretch of the splash from x = from to x = to stands h high.
struct HeightRun {
    double from = 0.0;
    double h = 0.0;
    double to = 0.0;

    friend bool operator==(const HeightRun&, const HeightRun&) = default;
};

struct Backsplash {
    QString id;
    QString edgeId;
    double height = 0.0;  // the base height
    drawing::MeasurementUnit unit = drawing::MeasurementUnit::inches;
    QList<Seam> seams;
    std::optional<QString> materialId;  // its own stone when it differs from the area's
    std::optional<double> priceOverride;
    std::optional<QString> edgeFinishId;
    QList<BacksplashStep> steps;

    // The geometry below takes the length L of the splash's edge. With steps, a negative L
    // is refused with std::invalid_argument (the step ends are held to 0..L).
    QList<HeightRun> heightRuns(double edgeLength) const;
    // The outline seen from the front, y up from the counter.
    QList<Point2D> profile(double edgeLength) const;
    // The highest point; steps count whatever L is, a negative extra height as 0.
    double maxHeight() const;
    double areaSqIn(double edgeLength) const;
    // The profile flipped so that the highest point is at y = 0: the piece to cut.
    QList<Point2D> cutProfile(double edgeLength) const;
    // The splash as a piece (its seams are defined on it).
    CountertopShape toVirtualShape(double edgeLength) const;

    static Backsplash fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Backsplash);
    static constexpr std::string_view recordName = "Backsplash";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Backsplash::id).required(),
            field("edgeId", &Backsplash::edgeId).required(),
            field("height", &Backsplash::height, StringToDoubleConverter{}),
            field("unit", &Backsplash::unit),
            field("seams", &Backsplash::seams),
            field("material_id", &Backsplash::materialId),
            field("price_override", &Backsplash::priceOverride, StringToDoubleNullableConverter{}),
            field("edge_finish_id", &Backsplash::edgeFinishId),
            field("steps", &Backsplash::steps),
        };
    }
};

// The virtual piece shared by the three accessories: a rectangle typed piece with the
// accessory's id, outline, label and seams, everything else at its default.
CountertopShape accessoryVirtualShape(const QString& id, QList<Point2D> outline, const QString& label,
                                      const QList<Seam>& seams);

}  // namespace calvora
