#pragma once

// One room or section of a job (a kitchen, an island, a shower wall) with its own pieces,
// accessories, annotations, appliances, slabs and piece placements, its stone (a catalogue
// colour or a one-time custom colour) with alternative options, its price choices and the
// totals the pricing last computed for it. Read by the strict rules: numbers and flags
// given as text fail, and no camelCase key is read.
#include "data/models/drawing/backsplash.h"
#include "data/models/drawing/countertop_shape.h"
#include "data/models/drawing/cutout.h"
#include "data/models/drawing/drawing_appliance.h"
#include "data/models/drawing/edge_arc.h"
#include "data/models/drawing/edge_finish_assignment.h"
#include "data/models/drawing/edge_offset.h"
#include "data/models/drawing/material_option.h"
#include "data/models/drawing/material_slab_layout.h"
#include "data/models/drawing/mitered.h"
#include "data/models/drawing/slab.h"
#include "data/models/drawing/text_annotation.h"
#include "data/models/drawing/waterfall.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class AreaType {
    kitchen,
    bathroom,
    island,
    laundry,
    bar,
    outdoor,
    custom,
    fireplace,
    showerWall,
    wallCladding,
};

constexpr auto enumTable(AreaType) {
    return makeEnumTable<AreaType>("AreaType", {
                                                   {AreaType::kitchen, "kitchen"},
                                                   {AreaType::bathroom, "bathroom"},
                                                   {AreaType::island, "island"},
                                                   {AreaType::laundry, "laundry"},
                                                   {AreaType::bar, "bar"},
                                                   {AreaType::outdoor, "outdoor"},
                                                   {AreaType::custom, "custom"},
                                                   {AreaType::fireplace, "fireplace"},
                                                   {AreaType::showerWall, "shower_wall", "showerWall"},
                                                   {AreaType::wallCladding, "wall_cladding", "wallCladding"},
                                               });
}

// Guesses an area type from an English name or type label, by the whole trimmed,
// lower-cased text ("Shower Wall" gives showerWall, "Kitchen 2" custom).
AreaType areaTypeFromName(const QString& name);

struct DrawingArea {
    QString id;
    QString name;
    QString description;
    qint64 quantity = 1;  // identical copies of the area in the job
    AreaType areaType = AreaType::kitchen;
    PieceOrientation orientation = PieceOrientation::horizontal;
    InstallationContext installationContext = InstallationContext::countertop;
    QList<CountertopShape> shapes;
    QList<Cutout> cutouts;
    QList<Backsplash> backsplashes;
    QList<Waterfall> waterfalls;
    QList<Mitered> mitpieces;
    QList<EdgeOffset> edgeOffsets;
    QList<CenterlineOffset> centerlineOffsets;
    QList<Slab> slabs;
    QList<TextAnnotation> textAnnotations;
    QList<DrawingAppliance> appliances;
    QList<EdgeArc> edgeArcs;
    EdgeAssignmentMap edgeAssignments;
    // The stone: a catalogue colour (materialId) or a one-time custom colour.
    std::optional<QString> materialId;
    std::optional<QString> materialColorId;
    std::optional<QString> customColorName;
    std::optional<double> customColorPrice;
    std::optional<double> customColorCost;
    bool customColorByTheSlab = false;
    std::optional<QString> customColorImageUrl;
    std::optional<double> customColorThickness;  // centimetres
    std::optional<QString> customColorFinish;
    std::optional<QString> finishOverride;
    std::optional<double> customColorSlabLength;  // inches
    std::optional<double> customColorSlabWidth;
    QList<MaterialOption> materialOptions;
    std::optional<qint64> activeMaterialOptionIndex;  // none: the area's own stone
    bool separateMaterialLayouts = false;
    bool separateMaterialDrawings = false;
    MaterialSlabLayoutMap materialLayouts;
    std::optional<QString> edgeFinishId;
    std::optional<double> materialPriceOverride;
    bool materialPricedBySlab = false;
    std::optional<bool> narrowStripRule;  // none: the company setting applies
    std::optional<qint64> materialSlabCount;
    std::optional<double> edgePriceOverride;
    SlabPositionMap slabLayoutPositions;
    SlabAssignmentMap shapeSlabAssignments;
    SlabRotationMap slabLayoutRotations;
    double totalAreaSqft = 0.0;
    double totalPerimeterFt = 0.0;
    double splashAreaSqft = 0.0;
    double waterfallAreaSqft = 0.0;
    double materialCost = 0.0;
    double edgeFinishCost = 0.0;
    double splashCost = 0.0;
    double cutoutCost = 0.0;
    double totalCost = 0.0;
    // The area before the last automatic slab layout, kept so that it can be undone.
    Boxed<DrawingArea> magicLayoutSnapshot;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The minimum billable width (inches) the pricing applies to this area's pieces, given
    // the company's minimum width.
    double minBillableWidth(double companyMinWidth) const;
    // Whether a piece would be billed above its own area at the 12-inch minimum.
    bool hasNarrowPiece() const;

    static DrawingArea fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DrawingArea);
    static constexpr std::string_view recordName = "DrawingArea";
    static constexpr auto fields() {
        using A = DrawingArea;
        return std::tuple{
            field("id", &A::id).required(),
            field("name", &A::name).required(),
            field("description", &A::description),
            field("quantity", &A::quantity),
            field("area_type", &A::areaType),
            field("orientation", &A::orientation),
            field("installation_context", &A::installationContext),
            field("shapes", &A::shapes),
            field("cutouts", &A::cutouts),
            field("backsplashes", &A::backsplashes),
            field("waterfalls", &A::waterfalls),
            field("mitpieces", &A::mitpieces),
            field("edge_offsets", &A::edgeOffsets),
            field("centerline_offsets", &A::centerlineOffsets),
            field("slabs", &A::slabs),
            field("text_annotations", &A::textAnnotations),
            field("appliances", &A::appliances),
            field("edge_arcs", &A::edgeArcs),
            field("edge_assignments", &A::edgeAssignments, EdgeAssignmentsConverter{}),
            field("material_id", &A::materialId),
            field("material_color_id", &A::materialColorId),
            field("custom_color_name", &A::customColorName),
            field("custom_color_price", &A::customColorPrice),
            field("custom_color_cost", &A::customColorCost),
            field("custom_color_by_slab", &A::customColorByTheSlab).named("customColorByTheSlab"),
            field("custom_color_image_url", &A::customColorImageUrl),
            field("custom_color_thickness", &A::customColorThickness),
            field("custom_color_finish", &A::customColorFinish),
            field("finish_override", &A::finishOverride),
            field("custom_color_slab_length", &A::customColorSlabLength),
            field("custom_color_slab_width", &A::customColorSlabWidth),
            field("material_options", &A::materialOptions),
            field("active_material_option_index", &A::activeMaterialOptionIndex),
            field("separate_material_layouts", &A::separateMaterialLayouts),
            field("separate_material_drawings", &A::separateMaterialDrawings),
            field("material_layouts", &A::materialLayouts, MaterialSlabLayoutsConverter{}),
            field("edge_finish_id", &A::edgeFinishId),
            field("material_price_override", &A::materialPriceOverride),
            field("material_priced_by_slab", &A::materialPricedBySlab),
            field("narrow_strip_rule", &A::narrowStripRule),
            field("material_slab_count", &A::materialSlabCount),
            field("edge_price_override", &A::edgePriceOverride),
            field("slab_layout_positions", &A::slabLayoutPositions, SlabLayoutPositionsConverter{}),
            field("shape_slab_assignments", &A::shapeSlabAssignments, ShapeSlabAssignmentsConverter{}),
            field("slab_layout_rotations", &A::slabLayoutRotations, SlabLayoutRotationsConverter{}),
            field("total_area_sqft", &A::totalAreaSqft),
            field("total_perimeter_ft", &A::totalPerimeterFt),
            field("splash_area_sqft", &A::splashAreaSqft),
            field("waterfall_area_sqft", &A::waterfallAreaSqft),
            field("material_cost", &A::materialCost),
            field("edge_finish_cost", &A::edgeFinishCost),
            field("splash_cost", &A::splashCost),
            field("cutout_cost", &A::cutoutCost),
            field("total_cost", &A::totalCost),
            field("magic_layout_snapshot", &A::magicLayoutSnapshot, DrawingAreaConverter{}),
            field("created_at", &A::createdAt),
            field("updated_at", &A::updatedAt),
        };
    }
};

}  // namespace calvora
