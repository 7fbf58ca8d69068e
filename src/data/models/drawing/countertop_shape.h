#pragma once

// One piece of stone of a countertop drawing: its outline (`points`, a closed polygon in
// inches on the y-down plane; edge i runs from vertex i to vertex i + 1, the last edge back
// to vertex 0), its corners, seams, curved edges and bump-outs, and the measurements and
// corner rules that pricing, painters and layout take from it.
#include "data/models/drawing/bumpout.h"
#include "data/models/drawing/corner_config.h"
#include "data/models/drawing/drawing_geometry.h"
#include "data/models/drawing/edge_arc.h"
#include "data/models/drawing/seam.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class ShapeType { rectangle, lShape, uShape, polygon, ellipse, freeform };

constexpr auto enumTable(ShapeType) {
    return makeEnumTable<ShapeType>("ShapeType", {
                                                     {ShapeType::rectangle, "rectangle"},
                                                     {ShapeType::lShape, "l_shape", "lShape"},
                                                     {ShapeType::uShape, "u_shape", "uShape"},
                                                     {ShapeType::polygon, "polygon"},
                                                     {ShapeType::ellipse, "ellipse"},
                                                     {ShapeType::freeform, "freeform"},
                                                 });
}

// A service price line attached to a piece; the piece only carries it.
struct AppliedService {
    QString id;
    QString servicePriceId;
    QString name;
    QString category;
    double unitPrice = 0.0;
    QString unit;
    double quantity = 1.0;

    static AppliedService fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(AppliedService);
    static constexpr std::string_view recordName = "AppliedService";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &AppliedService::id).required(),
            field("servicePriceId", &AppliedService::servicePriceId).required(),
            field("name", &AppliedService::name).required(),
            field("category", &AppliedService::category).required(),
            field("unitPrice", &AppliedService::unitPrice, StringToDoubleConverter{}),
            field("unit", &AppliedService::unit).required(),
            field("quantity", &AppliedService::quantity, StringToDoubleConverter{}),
        };
    }
};

using EdgeLabelMap = OrderedMap<qint64, QString>;

// Edge labels: a JSON object whose keys are whole numbers (decimal, or hexadecimal after
// "0x"; a key that is not one fails the read) and whose values become their text form;
// anything but an object gives an empty map. Written with decimal keys.
struct IntKeyStringMapConverter {
    static EdgeLabelMap fromJson(const Json& value);
    static Json toJson(const EdgeLabelMap& map);
};

// The reading of "installation_context" in a shape: the five texts as they are, "wall" as
// wallMounted and any other text as countertop; a value of another kind fails.
struct ShapeInstallationContextRule {
    static InstallationContext fromJson(const Json& value);
    static Json toJson(InstallationContext value);
};

// The bounding box of a piece (left <= right, top <= bottom on the y-down plane).
struct ShapeBounds {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

struct EllipseGeometry {
    Point2D center;
    double radiusX = 0.0;
    double radiusY = 0.0;
};

struct CountertopShape {
    QString id;
    ShapeType type = ShapeType::rectangle;
    QList<Point2D> points;
    drawing::MeasurementUnit unit = drawing::MeasurementUnit::inches;
    double rotation = 0.0;  // degrees
    QString label;
    // The inner size of an L or U shape as it was made.
    std::optional<double> innerWidth;
    std::optional<double> innerHeight;
    double innerCornerAngle = 90.0;
    std::optional<QString> edgeFinishId;  // for the piece as a whole
    std::optional<QString> materialId;
    QList<AppliedService> appliedServices;
    // A shape that stands for an accessory piece hanging from parentShapeId's parentEdgeId.
    bool isBacksplash = false;
    bool isWaterfall = false;
    bool isMitered = false;
    std::optional<QString> parentShapeId;
    std::optional<QString> parentEdgeId;
    bool isLocked = false;
    bool hiddenOnQuote = false;
    CornersConfig corners;              // of a 4-point rectangle
    QList<CornerConfig> vertexCorners;  // one per vertex; counts when it covers them all
    QList<Seam> seams;
    QList<EdgeArc> edgeArcs;
    QList<Bumpout> bumpouts;
    EdgeLabelMap edgeLabels;  // edge index to the name the user gave it
    QList<qint64> lockedEdges;
    std::optional<double> ellipseRadiusX;
    std::optional<double> ellipseRadiusY;
    std::optional<Point2D> ellipseCenter;
    qint64 ellipseSegments = 32;
    PieceOrientation orientation = PieceOrientation::horizontal;
    InstallationContext installationContext = InstallationContext::countertop;
    QList<Point2D> snakeCenterline;  // the spine of a path-drawn piece
    std::optional<double> snakeArmWidth;
    std::optional<QList<double>> segmentDepths;  // one depth per spine segment

    // Reads after the shape key normalisation ("edgeFinishId" for a missing
    // "edge_finish_id", unknown installation contexts coerced), without copying the object.
    static CountertopShape fromJson(const Json& json);
    Json toJson() const;

    // ---- measurements (inches and square inches; nothing subtracts cutouts) -------------

    // The edge arc of edge i: the first whose edgeId is "edge_i", "<id>_edge_i" or "<id>_i".
    std::optional<EdgeArc> arcForEdge(qint64 edgeIndex) const;
    // `points` with 15 samples of each edge's arc inserted after the edge's start vertex.
    QList<Point2D> arcAwareOutline() const;
    // The outline's own area with arcs; an ellipse with both radii: pi * rx * ry.
    double area() const;
    // Half the shoelace sum over the raw points: positive when they run clockwise (y down).
    double signedArea() const;
    // Straight edges over the raw points, closing edge included; an ellipse by its radii.
    double perimeter() const;
    double ellipsePerimeter() const;
    // area plus the bump-outs' rectangles (an integrated extension: the rest of its strip).
    double effectiveArea() const;
    // effectiveArea plus the offcut waste of cutting the outline from rectangular stock
    // plus the strip waste beside curve bump-outs; an ellipse: its enclosing rectangle.
    double cutRectangleArea() const;
    // effectiveArea (or cutRectangleArea when offcut waste is charged), raised for narrow
    // pieces to the longest edge times minWidth.
    double billableArea(bool chargeOffcutWaste, double minWidth = 0.0) const;
    // The area of the enclosing axis-aligned rectangle.
    double pricingArea() const;
    // Where an extension bump-out's inserted run of points still lies in `points`, or -1.
    qint64 integratedStartOf(const Bumpout& bumpout) const;
    // `points` with the runs of integrated bump-outs taken out.
    QList<Point2D> pointsWithoutBumpouts() const;
    double arcBumpOutStripWaste() const;
    // Over the arc-aware outline; all zeros without points.
    ShapeBounds boundingBox() const;
    Point2D center() const;
    // An ellipse's centre and radii from its points' bounding box.
    std::optional<EllipseGeometry> ellipseGeometry() const;
    // An ellipse sampled at ellipseSegments points (32 when 0 or less); others: `points`.
    QList<Point2D> ellipsePoints() const;
    // Even-odd test over the raw points.
    bool containsPoint(double x, double y) const;
    // Whether vertex i turns against the outline's winding.
    bool isInternalCorner(qint64 vertexIndex) const;
    bool hasEdgeArcs() const { return !edgeArcs.isEmpty(); }
    // The path-drawing tool can continue the piece.
    bool canResumeSnake() const;

    // ---- corner rules --------------------------------------------------------------------

    // One corner per point: vertexCorners when it covers every point, else a 4-point
    // rectangle's named corners, else sharp corners.
    QList<CornerConfig> effectiveVertexCorners() const;
    // The corner the editor's menu shows for vertex i.
    CornerConfig getCornerConfig(qint64 vertexIndex) const;
    bool hasNonSharpCorners() const;

    CALVORA_RECORD_FUNCTIONS(CountertopShape);
    static constexpr std::string_view recordName = "CountertopShape";
    static constexpr auto fields() {
        using S = CountertopShape;
        return std::tuple{
            field("id", &S::id).required(),
            field("type", &S::type).required(),
            field("points", &S::points).required(),
            field("unit", &S::unit),
            field("rotation", &S::rotation, StringToDoubleConverter{}),
            field("label", &S::label),
            field("innerWidth", &S::innerWidth, StringToDoubleNullableConverter{}),
            field("innerHeight", &S::innerHeight, StringToDoubleNullableConverter{}),
            field("inner_corner_angle", &S::innerCornerAngle, StringToDoubleConverter{}),
            field("edge_finish_id", &S::edgeFinishId).orKeyIfAbsent("edgeFinishId"),
            field("material_id", &S::materialId),
            field("applied_services", &S::appliedServices),
            field("is_backsplash", &S::isBacksplash),
            field("is_waterfall", &S::isWaterfall),
            field("is_mitered", &S::isMitered),
            field("parent_shape_id", &S::parentShapeId),
            field("parent_edge_id", &S::parentEdgeId),
            field("is_locked", &S::isLocked),
            field("hidden_on_quote", &S::hiddenOnQuote),
            field("corners", &S::corners),
            field("vertex_corners", &S::vertexCorners),
            field("seams", &S::seams),
            field("edge_arcs", &S::edgeArcs),
            field("bumpouts", &S::bumpouts),
            field("edge_labels", &S::edgeLabels, IntKeyStringMapConverter{}).arrayAsAbsent(),
            field("locked_edges", &S::lockedEdges),
            field("ellipse_radius_x", &S::ellipseRadiusX, StringToDoubleNullableConverter{}),
            field("ellipse_radius_y", &S::ellipseRadiusY, StringToDoubleNullableConverter{}),
            field("ellipse_center", &S::ellipseCenter),
            field("ellipse_segments", &S::ellipseSegments, StringToIntConverter{}),
            field("orientation", &S::orientation),
            field("installation_context", &S::installationContext, ShapeInstallationContextRule{}),
            field("snake_centerline", &S::snakeCenterline),
            field("snake_arm_width", &S::snakeArmWidth, StringToDoubleNullableConverter{}),
            field("segment_depths", &S::segmentDepths),
        };
    }
};

// The shape key normalisation as a JSON transformation, for callers that keep JSON: a
// copy with "edge_finish_id" taken from "edgeFinishId" when missing and an unknown
// "installation_context" text replaced ("wall" by "wall_mounted", others by "countertop").
// CountertopShape::fromJson reads as if this had been applied.
Json normalizeCountertopShapeJson(const Json& shape);

}  // namespace calvora
