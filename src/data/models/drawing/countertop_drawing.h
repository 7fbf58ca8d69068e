#pragma once

// The countertop drawing of a project: the one document the drawing editor edits as an
// immutable value and the backend stores per project. Pieces are kept per area (`areas`);
// drawings from before areas keep them directly on the document (`shapes`, `cutouts`, ...),
// which migrateToAreaFormat() moves into a first area. Both forms are read and written
// side by side.
//
// Copies are cheap: every list, map and nested record shares its storage with the copy
// until one of them is replaced, so the editor's history of snapshots costs little and
// comparing two versions skips what an edit did not touch.
//
// JSON out: toJson() is the plain writer (non-finite numbers pass through it). Whatever
// leaves the program (requests, local backups, the exchange file) takes toFiniteJson(),
// which replaces every NaN and infinity by 0 and reports where they were.
#include "data/models/drawing/backsplash.h"
#include "data/models/drawing/bumpout.h"
#include "data/models/drawing/color_option.h"
#include "data/models/drawing/countertop_shape.h"
#include "data/models/drawing/cutout.h"
#include "data/models/drawing/dimension_annotation.h"
#include "data/models/drawing/drawing_appliance.h"
#include "data/models/drawing/drawing_area.h"
#include "data/models/drawing/drawing_custom_item.h"
#include "data/models/drawing/drawing_product.h"
#include "data/models/drawing/edge_arc.h"
#include "data/models/drawing/edge_finish_assignment.h"
#include "data/models/drawing/edge_offset.h"
#include "data/models/drawing/mitered.h"
#include "data/models/drawing/slab.h"
#include "data/models/drawing/text_annotation.h"
#include "data/models/drawing/waterfall.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

class NonFiniteDrawingReporter;

// The "area_summaries" of a drawing reply: area id to the stone name the backend recorded
// (elements that are not objects are skipped; a non-text "material_name" fails the read).
OrderedMap<QString, QString> areaStonesFromJson(const Json& value);

struct CountertopDrawing {
    QString id;
    QString projectId;
    std::optional<QString> currentRevisionId;
    std::optional<QString> materialId;
    std::optional<QString> materialColorId;
    std::optional<QString> materialName;
    OrderedMap<QString, QString> areaStones;  // read from "area_summaries", never written
    std::optional<QString> name;
    bool isPrimary = false;
    std::optional<double> thicknessCm;
    QList<DrawingArea> areas;
    // The legacy single-area form.
    QList<CountertopShape> shapes;
    QList<Cutout> cutouts;
    QList<TextAnnotation> textAnnotations;
    QList<Backsplash> backsplashes;
    QList<Waterfall> waterfalls;
    QList<Mitered> mitpieces;
    QList<EdgeOffset> edgeOffsets;
    QList<CenterlineOffset> centerlineOffsets;
    QList<Bumpout> bumpouts;
    QList<DrawingAppliance> appliances;
    QList<EdgeArc> edgeArcs;
    QList<DimensionAnnotation> dimensionAnnotations;
    EdgeAssignmentMap edgeAssignments;
    // Totals (square feet, feet) and costs (in `currency`) the pricing stored.
    double totalAreaSqft = 0.0;
    double totalPerimeterFt = 0.0;
    double splashAreaSqft = 0.0;
    double waterfallAreaSqft = 0.0;
    QList<Slab> slabs;
    QList<ColorOption> colorOptions;
    double materialCost = 0.0;
    double fabricationCost = 0.0;
    double edgeFinishCost = 0.0;
    double applianceEdgeCost = 0.0;
    double splashCost = 0.0;
    double waterfallCost = 0.0;
    double miteredEdgeCost = 0.0;
    double cutoutCost = 0.0;
    double cornerCurveCost = 0.0;
    double installationCost = 0.0;
    double transportCost = 0.0;
    double templateCost = 0.0;
    double removalCost = 0.0;
    double sealingCost = 0.0;
    double servicesCost = 0.0;
    double wasteMarginPercentage = 0.0;
    double edgeMarginPercentage = 5.0;
    double totalCost = 0.0;
    QString currency = QStringLiteral("USD");
    QString version = QStringLiteral("1.0");
    bool isLocked = false;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> pdfUrl;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    double canvasScale = 0.6;
    double canvasOffsetX = 0.0;
    double canvasOffsetY = 0.0;
    std::optional<qint64> priceListId;
    std::optional<qint64> priceListRevision;
    std::optional<QString> taxRateId;
    std::optional<double> customTaxRate;
    bool useCustomTaxRate = false;
    bool taxInclusive = false;
    QString discountType = QStringLiteral("none");  // "none", "percentage" or "fixed"
    double discountValue = 0.0;
    std::optional<QString> discountPresetId;
    double discountAmount = 0.0;
    bool discountAppliesToTax = true;
    // Keyed by the drawing's price line keys, which the pricing defines.
    OrderedMap<QString, double> priceOverrides;
    OrderedMap<QString, double> unitPriceOverrides;
    OrderedMap<QString, bool> taxableOverrides;
    QList<DrawingCustomItem> customItems;
    QList<DrawingProduct> products;
    QList<double> customSplashHeights;
    QList<double> guidesX;
    QList<double> guidesY;
    bool showPriceDetails = true;
    bool groupCutoutLineItems = false;
    QString billToType = QStringLiteral("client");  // "client" or "account"
    std::optional<QString> billToAccountId;
    std::optional<QString> pricingTierId;
    std::optional<QString> observations;

    // Reads a drawing as if the drawing key normalisation had been applied first (a
    // camelCase key stands in for its snake_case twin when that is missing), without
    // copying the object. Throws JsonReadError.
    static CountertopDrawing fromJson(const Json& json);
    static JsonResult<CountertopDrawing> tryFromJson(const Json& json);
    // The plain writer: every key but "area_summaries", in table order.
    Json toJson() const;
    // The writer's output with every non-finite number replaced by 0 (and reported to
    // `reporter`, the container's nonFiniteDrawingReporterProvider): what requests, local
    // backups and the exchange file carry.
    Json toFiniteJson(NonFiniteDrawingReporter& reporter) const;

    // The name under which an area's stone is shown, or none (the caller's generic word).
    std::optional<QString> stoneLabelForArea(const DrawingArea& area) const;

    // A drawing without areas that holds top-level shapes, slabs or cutouts.
    bool isLegacyFormat() const;
    // Moves the legacy lists into one new area "Main Area"; the drawing itself otherwise.
    CountertopDrawing migrateToAreaFormat() const;

    CALVORA_RECORD_FUNCTIONS(CountertopDrawing);
    static constexpr std::string_view recordName = "CountertopDrawing";
    static constexpr auto fields() {
        using D = CountertopDrawing;
        constexpr StringToDoubleConverter number{};
        constexpr StringToBoolConverter flag{};
        return std::tuple{
            field("id", &D::id).required(),
            field("project_id", &D::projectId).orKeyIfAbsent("projectId").required(),
            field("current_revision_id", &D::currentRevisionId),
            field("material_id", &D::materialId).orKeyIfAbsent("materialId"),
            field("material_color_id", &D::materialColorId).orKeyIfAbsent("materialColorId"),
            field("material_name", &D::materialName),
            field("area_summaries", &D::areaStones, areaStonesFromJson).readOnly().named("areaStones"),
            field("name", &D::name),
            field("is_primary", &D::isPrimary, flag).orKeyIfAbsent("isPrimary"),
            field("thickness_cm", &D::thicknessCm, StringToDoubleNullableConverter{}).orKeyIfAbsent("thicknessCm"),
            field("areas", &D::areas),
            field("shapes", &D::shapes),
            field("cutouts", &D::cutouts),
            field("text_annotations", &D::textAnnotations).orKeyIfAbsent("textAnnotations"),
            field("backsplashes", &D::backsplashes).orKey("splashes"),
            field("waterfalls", &D::waterfalls),
            field("mitpieces", &D::mitpieces),
            field("edge_offsets", &D::edgeOffsets),
            field("centerline_offsets", &D::centerlineOffsets),
            field("bumpouts", &D::bumpouts),
            field("appliances", &D::appliances),
            field("edge_arcs", &D::edgeArcs).orKeyIfAbsent("edgeArcs"),
            field("dimension_annotations", &D::dimensionAnnotations).orKeyIfAbsent("dimensionAnnotations"),
            field("edge_assignments", &D::edgeAssignments, EdgeAssignmentsConverter{})
                .orKeyIfAbsent("edgeAssignments")
                .arrayAsAbsent(),
            field("total_area_sqft", &D::totalAreaSqft, number).orKeyIfAbsent("totalAreaSqft"),
            field("total_perimeter_ft", &D::totalPerimeterFt, number).orKeyIfAbsent("totalPerimeterFt"),
            field("splash_area_sqft", &D::splashAreaSqft, number).orKeyIfAbsent("splashAreaSqft"),
            field("waterfall_area_sqft", &D::waterfallAreaSqft, number).orKeyIfAbsent("waterfallAreaSqft"),
            field("slabs", &D::slabs),
            field("color_options", &D::colorOptions),
            field("material_cost", &D::materialCost, number).orKeyIfAbsent("materialCost"),
            field("fabrication_cost", &D::fabricationCost, number).orKeyIfAbsent("fabricationCost"),
            field("edge_finish_cost", &D::edgeFinishCost, number).orKeyIfAbsent("edgeFinishCost"),
            field("appliance_edge_cost", &D::applianceEdgeCost, number).orKeyIfAbsent("applianceEdgeCost"),
            field("splash_cost", &D::splashCost, number).orKeyIfAbsent("splashCost"),
            field("waterfall_cost", &D::waterfallCost, number).orKeyIfAbsent("waterfallCost"),
            field("mitered_edge_cost", &D::miteredEdgeCost, number).orKeyIfAbsent("miteredEdgeCost"),
            field("cutout_cost", &D::cutoutCost, number).orKeyIfAbsent("cutoutCost"),
            field("corner_curve_cost", &D::cornerCurveCost, number).orKeyIfAbsent("cornerCurveCost"),
            field("installation_cost", &D::installationCost, number).orKeyIfAbsent("installationCost"),
            field("transport_cost", &D::transportCost, number).orKeyIfAbsent("transportCost"),
            field("template_cost", &D::templateCost, number).orKeyIfAbsent("templateCost"),
            field("removal_cost", &D::removalCost, number).orKeyIfAbsent("removalCost"),
            field("sealing_cost", &D::sealingCost, number).orKeyIfAbsent("sealingCost"),
            field("services_cost", &D::servicesCost, number).orKeyIfAbsent("servicesCost"),
            field("waste_margin_percentage", &D::wasteMarginPercentage, number).orKeyIfAbsent("wasteMarginPercentage"),
            field("edge_margin_percentage", &D::edgeMarginPercentage, number).orKeyIfAbsent("edgeMarginPercentage"),
            field("total_cost", &D::totalCost, number).orKeyIfAbsent("totalCost"),
            field("currency", &D::currency),
            field("version", &D::version),
            field("is_locked", &D::isLocked, flag).orKeyIfAbsent("isLocked"),
            field("thumbnail_url", &D::thumbnailUrl).orKeyIfAbsent("thumbnailUrl"),
            field("pdf_url", &D::pdfUrl).orKeyIfAbsent("pdfUrl"),
            field("created_at", &D::createdAt).orKeyIfAbsent("createdAt"),
            field("updated_at", &D::updatedAt).orKeyIfAbsent("updatedAt"),
            field("canvas_scale", &D::canvasScale, number),
            field("canvas_offset_x", &D::canvasOffsetX, number),
            field("canvas_offset_y", &D::canvasOffsetY, number),
            field("price_list_id", &D::priceListId),
            field("price_list_revision", &D::priceListRevision),
            field("tax_rate_id", &D::taxRateId),
            field("custom_tax_rate", &D::customTaxRate, StringToDoubleNullableConverter{}),
            field("use_custom_tax_rate", &D::useCustomTaxRate, flag),
            field("tax_inclusive", &D::taxInclusive, flag),
            field("discount_type", &D::discountType),
            field("discount_value", &D::discountValue, number),
            field("discount_preset_id", &D::discountPresetId, nullableIdFromJson),
            field("discount_amount", &D::discountAmount, number),
            field("discount_applies_to_tax", &D::discountAppliesToTax, flag),
            field("price_overrides", &D::priceOverrides, parseDoubleMap).arrayAsAbsent(),
            field("unit_price_overrides", &D::unitPriceOverrides, parseDoubleMap).arrayAsAbsent(),
            field("taxable_overrides", &D::taxableOverrides, parseBoolMap).arrayAsAbsent(),
            field("custom_items", &D::customItems),
            field("products", &D::products),
            field("custom_splash_heights", &D::customSplashHeights),
            field("guides_x", &D::guidesX),
            field("guides_y", &D::guidesY),
            field("show_price_details", &D::showPriceDetails, flag),
            field("group_cutout_line_items", &D::groupCutoutLineItems, flag),
            field("bill_to_type", &D::billToType),
            field("bill_to_account_id", &D::billToAccountId),
            field("pricing_tier_id", &D::pricingTierId),
            field("observations", &D::observations),
        };
    }
};

// The drawing key normalisation as a JSON transformation, for callers that keep JSON: a
// copy in which each of the 36 camelCase keys of the document is copied to its snake_case
// twin when that twin is missing (the camelCase key stays). Not recursive; anything but an
// object is returned as it is. CountertopDrawing::fromJson reads as if this had been
// applied.
Json normalizeCountertopDrawingJson(const Json& drawing);

}  // namespace calvora
