#pragma once

// How an area's pieces lie on its slabs, by piece id (a shape id; a shape id or
// "backsplash_"/"waterfall_"/"mitered_" and an accessory id, optionally followed by "_seg_"
// and a segment number): positions (x along the slab's length, then y, in inches), slab
// assignments (slab id) and rotations (degrees). An area holds these maps itself and, per
// stone, in a stored MaterialSlabLayout.
#include "core/json/record.h"
#include "data/models/drawing/drawing_geometry.h"
#include "data/models/drawing/seam.h"
#include "data/models/drawing/slab.h"

#include <QList>
#include <QString>

namespace calvora {

struct DrawingArea;

using SlabPositionMap = OrderedMap<QString, QList<double>>;
using SlabAssignmentMap = OrderedMap<QString, QString>;
using SlabRotationMap = OrderedMap<QString, double>;

// Anything but a JSON object gives an empty map. An array value gives its numbers (a
// non-number element fails the read); any other value an empty list under its key.
struct SlabLayoutPositionsConverter {
    static SlabPositionMap fromJson(const Json& value);
    static Json toJson(const SlabPositionMap& map);
};

// Anything but a JSON object gives an empty map; every value becomes its text form (a
// number its digits, null the text "null").
struct ShapeSlabAssignmentsConverter {
    static SlabAssignmentMap fromJson(const Json& value);
    static Json toJson(const SlabAssignmentMap& map);
};

// Anything but a JSON object gives an empty map; a number value gives itself, any other
// value (a numeric text included) 0.
struct SlabLayoutRotationsConverter {
    static SlabRotationMap fromJson(const Json& value);
    static Json toJson(const SlabRotationMap& map);
};

// A nested area: null gives none, an object is read as a DrawingArea, anything else fails.
struct DrawingAreaConverter {
    static Boxed<DrawingArea> fromJson(const Json& value);
    static Json toJson(const Boxed<DrawingArea>& area);
};

// Per-piece seams and per-shape outline points of a stored layout: anything but a JSON
// object gives an empty map; each value must be an array of objects (null fails).
OrderedMap<QString, QList<Seam>> materialSeamsFromJson(const Json& value);
OrderedMap<QString, QList<Point2D>> materialPointsFromJson(const Json& value);

// The slab layout kept for one stone of an area. `room` holds the area's pieces when the
// area keeps a separate drawing per stone, else none.
struct MaterialSlabLayout {
    QList<Slab> slabs;
    OrderedMap<QString, QList<Seam>> seams;
    OrderedMap<QString, QList<Point2D>> shapePoints;
    SlabPositionMap positions;
    SlabAssignmentMap assignments;
    SlabRotationMap rotations;
    Boxed<DrawingArea> room;

    static MaterialSlabLayout fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MaterialSlabLayout);
    static constexpr std::string_view recordName = "MaterialSlabLayout";
    static constexpr auto fields() {
        using L = MaterialSlabLayout;
        return std::tuple{
            field("slabs", &L::slabs),
            field("seams", &L::seams, materialSeamsFromJson),
            field("shape_points", &L::shapePoints, materialPointsFromJson),
            field("positions", &L::positions, SlabLayoutPositionsConverter{}),
            field("assignments", &L::assignments, ShapeSlabAssignmentsConverter{}),
            field("rotations", &L::rotations, SlabLayoutRotationsConverter{}),
            field("room", &L::room, DrawingAreaConverter{}),
        };
    }
};

// Layout key ("primary" for the area's own stone, else a material option's id) to layout.
using MaterialSlabLayoutMap = OrderedMap<QString, MaterialSlabLayout>;

// Anything but a JSON object gives an empty map; each value must be an object.
struct MaterialSlabLayoutsConverter {
    static MaterialSlabLayoutMap fromJson(const Json& value);
    static Json toJson(const MaterialSlabLayoutMap& map);
};

}  // namespace calvora
