// The reading rules of the drawing records: defaults, the tolerant rules where a record
// names them, the strict rules elsewhere, key fallbacks, and reads that must fail whole.
#include "data/models/drawing/countertop_drawing.h"
#include "data/models/drawing/countertop_material.h"
#include "data/models/drawing/drawing_line_style.h"
#include "data/models/drawing/drawing_revision.h"
#include "data/models/drawing/edge_finish.h"
#include "data/models/drawing/shape_library_item.h"

#include "drawing_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace calvora {
namespace {

using drawing_test::js;
using drawing_test::recordWrittenKeys;

const char* const kRectPoints = "[{'x': 0, 'y': 0}, {'x': 100, 'y': 0}, {'x': 100, 'y': 25}, {'x': 0, 'y': 25}]";

Json drawingWith(const std::string& extra) {
    return js("{'id': 'd1', 'project_id': 'p1'" + (extra.empty() ? "" : ", " + extra) + "}");
}

Json shapeWith(const std::string& extra) {
    return js("{'id': 's1', 'type': 'rectangle', 'points': " + std::string(kRectPoints) +
              (extra.empty() ? "" : ", " + extra) + "}");
}

Json areaWith(const std::string& extra) {
    return js("{'id': 'a1', 'name': 'Kitchen'" + (extra.empty() ? "" : ", " + extra) + "}");
}

struct FailingRead {
    const char* what;
    std::function<void()> read;
    QString path;  // empty: any path
};

void expectAllFail(const std::vector<FailingRead>& cases) {
    for (const FailingRead& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "read did not fail: " << c.what;
        } catch (const JsonReadError& e) {
            if (!c.path.isEmpty()) {
                EXPECT_EQ(e.path(), c.path) << c.what;
            }
        }
    }
}

// ---- the document ------------------------------------------------------------------------

TEST(DrawingReadingRules, MinimalDrawingTakesEveryDefault) {
    const CountertopDrawing d = CountertopDrawing::fromJson(drawingWith(""));
    EXPECT_EQ(d.currency, QStringLiteral("USD"));
    EXPECT_EQ(d.version, QStringLiteral("1.0"));
    EXPECT_EQ(d.discountType, QStringLiteral("none"));
    EXPECT_EQ(d.billToType, QStringLiteral("client"));
    EXPECT_EQ(d.edgeMarginPercentage, 5.0);
    EXPECT_EQ(d.canvasScale, 0.6);
    EXPECT_TRUE(d.showPriceDetails);
    EXPECT_TRUE(d.discountAppliesToTax);
    EXPECT_FALSE(d.isPrimary);
    EXPECT_FALSE(d.thicknessCm);
    EXPECT_TRUE(d.areas.isEmpty());
    EXPECT_TRUE(d.edgeAssignments.isEmpty());
    CountertopDrawing made;
    made.id = QStringLiteral("d1");
    made.projectId = QStringLiteral("p1");
    EXPECT_EQ(d, made);

    const Json written = d.toJson();
    EXPECT_EQ(written.size(), 82u);
    EXPECT_EQ(written["thickness_cm"], Json());
    EXPECT_EQ(written["created_at"], Json());
    EXPECT_EQ(written["edge_assignments"], Json::object());
    EXPECT_EQ(written["areas"], Json::array());
}

TEST(DrawingReadingRules, DocumentKeyFallbacks) {
    const auto read = [](const std::string& text) { return CountertopDrawing::fromJson(js(text)); };
    EXPECT_EQ(read("{'id': 'd', 'projectId': 'p'}").projectId, QStringLiteral("p"));
    EXPECT_EQ(read("{'id': 'd', 'project_id': 'p', 'projectId': 'q'}").projectId, QStringLiteral("p"));
    // Keys without a camelCase alias are not read.
    const CountertopDrawing ignored = CountertopDrawing::fromJson(
        drawingWith("'materialName': 'x', 'edgeOffsets': [{'id': 'e', 'edgeId': 's_0'}], 'canvasScale': 2, "
                    "'priceOverrides': {'a': 1}, 'currentRevisionId': 'r'"));
    EXPECT_EQ(ignored, CountertopDrawing::fromJson(drawingWith("")));

    const Json splash = js("[{'id': 'b', 'edgeId': 's_0', 'height': 4}]");
    Json fromSplashes = drawingWith("'backsplashes': null");
    fromSplashes["splashes"] = splash;
    EXPECT_EQ(CountertopDrawing::fromJson(fromSplashes).backsplashes.size(), 1);
    Json both = drawingWith("'backsplashes': []");
    both["splashes"] = splash;
    EXPECT_TRUE(CountertopDrawing::fromJson(both).backsplashes.isEmpty());

    EXPECT_EQ(CountertopDrawing::fromJson(drawingWith("'edge_margin_percentage': null")).edgeMarginPercentage, 5.0);
    EXPECT_EQ(CountertopDrawing::fromJson(drawingWith("'edge_margin_percentage': 'abc'")).edgeMarginPercentage, 0.0);
    EXPECT_FALSE(CountertopDrawing::fromJson(drawingWith("'discount_applies_to_tax': 'yes'")).discountAppliesToTax);
}

TEST(DrawingReadingRules, TolerantRulesOfTheDocument) {
    struct NumberCase {
        Json value;
        double expected;
    };
    const std::vector<NumberCase> numbers{
        {" 7 ", 7.0}, {"1e3", 1000.0},      {"-2.5", -2.5}, {"word", 0.0},
        {true, 0.0},  {Json::array(), 0.0}, {12, 12.0},     {".5", 0.5},
    };
    for (const NumberCase& c : numbers) {
        Json json = drawingWith("");
        json["total_cost"] = c.value;
        EXPECT_EQ(CountertopDrawing::fromJson(json).totalCost, c.expected) << c.value.dump();
    }
    Json optional = drawingWith("'custom_tax_rate': 'word', 'thickness_cm': ' 2 '");
    EXPECT_FALSE(CountertopDrawing::fromJson(optional).customTaxRate);
    EXPECT_EQ(CountertopDrawing::fromJson(optional).thicknessCm, 2.0);

    struct FlagCase {
        Json value;
        bool expected;
    };
    const std::vector<FlagCase> flags{
        {"TRUE", true}, {"1", true}, {" true", false}, {"yes", false}, {"1.0", false}, {"0", false},
        {2, true},      {-1, true},  {0, false},       {0.0, false},   {true, true},   {Json::object(), false},
    };
    for (const FlagCase& c : flags) {
        Json json = drawingWith("");
        json["is_locked"] = c.value;
        EXPECT_EQ(CountertopDrawing::fromJson(json).isLocked, c.expected) << c.value.dump();
    }

    EXPECT_EQ(CountertopDrawing::fromJson(drawingWith("'discount_preset_id': 42")).discountPresetId,
              QStringLiteral("42"));
    EXPECT_EQ(CountertopDrawing::fromJson(drawingWith("'discount_preset_id': 4.5")).discountPresetId,
              QStringLiteral("4.5"));
    EXPECT_EQ(CountertopDrawing::fromJson(drawingWith("'discount_preset_id': 7.0")).discountPresetId,
              QStringLiteral("7.0"));

    const CountertopDrawing maps = CountertopDrawing::fromJson(
        drawingWith("'price_overrides': {'a': 1, 'b': '2.5', 'c': 'word', 'd': null, 'e': true}, "
                    "'taxable_overrides': {'a': ' TRUE ', 'b': 0, 'c': 'false', 'd': 'maybe', 'e': '1'}, "
                    "'unit_price_overrides': [1, 2]"));
    EXPECT_EQ(maps.priceOverrides,
              (OrderedMap<QString, double>{{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), 2.5}}));
    EXPECT_EQ(maps.taxableOverrides, (OrderedMap<QString, bool>{{QStringLiteral("a"), true},
                                                                {QStringLiteral("b"), false},
                                                                {QStringLiteral("c"), false},
                                                                {QStringLiteral("e"), true}}));
    EXPECT_TRUE(maps.unitPriceOverrides.isEmpty());
    EXPECT_EQ(maps.toJson()["unit_price_overrides"], Json::object());
}

TEST(DrawingReadingRules, AreaStonesKeepTheLastNonBlankNamePerArea) {
    const CountertopDrawing d = CountertopDrawing::fromJson(
        drawingWith("'area_summaries': [{'id': 'a', 'material_name': ' Onyx '}, {'id': 'b', "
                    "'material_name': '   '}, {'material_name': 'no id'}, 7, {'id': 12, 'material_name': "
                    "'Slate'}, {'id': 'a', 'material_name': 'Marble', 'other': 1}, {'id': 'c'}]"));
    EXPECT_EQ(d.areaStones, (OrderedMap<QString, QString>{{QStringLiteral("a"), QStringLiteral("Marble")},
                                                          {QStringLiteral("12"), QStringLiteral("Slate")}}));
    EXPECT_TRUE(CountertopDrawing::fromJson(drawingWith("'area_summaries': {'id': 'a'}")).areaStones.isEmpty());

    DrawingArea area;
    area.id = QStringLiteral("b");
    area.customColorName = QStringLiteral("  Custom blue ");
    CountertopDrawing withBlank = d;
    withBlank.areaStones.insert(QStringLiteral("b"), QStringLiteral("  "));
    EXPECT_EQ(withBlank.stoneLabelForArea(area), QStringLiteral("Custom blue"));
    area.customColorName = QStringLiteral("   ");
    EXPECT_FALSE(withBlank.stoneLabelForArea(area));
    area.id = QStringLiteral("a");
    EXPECT_EQ(withBlank.stoneLabelForArea(area), QStringLiteral("Marble"));
}

TEST(DrawingReadingRules, EdgeAssignmentForms) {
    const CountertopDrawing d = CountertopDrawing::fromJson(
        drawingWith("'edge_assignments': {'s_0': 'finish_finished', 's_1': {'primary_finish_id': 'ep-1', "
                    "'price_override': '12.5'}, 's_2': 12, 's_3': null, 's_4': {'primary_finish_id': 'x', "
                    "'secondary_finish_id': 'finish_unfinished'}}"));
    ASSERT_EQ(d.edgeAssignments.size(), 5);
    EXPECT_EQ(d.edgeAssignments.value(QStringLiteral("s_0")),
              EdgeFinishAssignment::fromSingleId(QStringLiteral("finish_finished")));
    EXPECT_EQ(d.edgeAssignments.value(QStringLiteral("s_1")).priceOverride, 12.5);
    EXPECT_EQ(d.edgeAssignments.value(QStringLiteral("s_2")).primaryFinishId, QStringLiteral("12"));
    EXPECT_EQ(d.edgeAssignments.value(QStringLiteral("s_3")).primaryFinishId, QStringLiteral("null"));
    EXPECT_EQ(d.toJson()["edge_assignments"]["s_0"],
              js("{'primary_finish_id': 'finish_finished', 'secondary_finish_id': null, "
                 "'price_override': null}"));
    EXPECT_TRUE(CountertopDrawing::fromJson(drawingWith("'edge_assignments': 'x'")).edgeAssignments.isEmpty());
}

TEST(DrawingReadingRules, DocumentReadsThatFail) {
    const auto doc = [](std::string extra) { return [extra] { CountertopDrawing::fromJson(drawingWith(extra)); }; };
    expectAllFail({
        {"empty object", [] { CountertopDrawing::fromJson(Json::object()); }, QStringLiteral("id")},
        {"not an object", [] { CountertopDrawing::fromJson(js("[1]")); }, {}},
        {"camel project id null", [] { CountertopDrawing::fromJson(js("{'id': 'd', 'projectId': null}")); },
         QStringLiteral("project_id")},
        {"snake project id null beside camel",
         [] { CountertopDrawing::fromJson(js("{'id': 'd', 'project_id': null, 'projectId': 'p'}")); },
         QStringLiteral("project_id")},
        {"project id a number", [] { CountertopDrawing::fromJson(js("{'id': 'd', 'project_id': 5}")); },
         QStringLiteral("project_id")},
        {"price list id as text", doc("'price_list_id': '12'"), QStringLiteral("price_list_id")},
        {"name a number", doc("'name': 5"), QStringLiteral("name")},
        {"areas an object", doc("'areas': {}"), QStringLiteral("areas")},
        {"guides with a text", doc("'guides_x': [1, '2']"), QStringLiteral("guides_x[1]")},
        {"guides with a null", doc("'guides_y': [null]"), QStringLiteral("guides_y[0]")},
        {"unparsable date", doc("'created_at': 'yesterday'"), QStringLiteral("created_at")},
        {"date as number", doc("'updated_at': 1700000000"), QStringLiteral("updated_at")},
        {"area stone name a number", doc("'area_summaries': [{'id': 'a', 'material_name': 5}]"),
         QStringLiteral("area_summaries[0].material_name")},
        {"full-form edge without primary", doc("'edge_assignments': {'s_1': {'price_override': 1}}"),
         QStringLiteral("edge_assignments.s_1.primary_finish_id")},
        {"secondary finish a number",
         doc("'edge_assignments': {'s_1': {'primary_finish_id': 'a', 'secondary_finish_id': 2}}"),
         QStringLiteral("edge_assignments.s_1.secondary_finish_id")},
        {"a failing shape inside an area",
         doc("'areas': [{'id': 'a', 'name': 'n', 'shapes': [{'id': 's', 'type': 'Rectangle', "
             "'points': []}]}]"),
         QStringLiteral("areas[0].shapes[0].type")},
        {"custom item quantity as text", doc("'custom_items': [{'id': 'c', 'name': 'n', 'quantity': '2'}]"),
         QStringLiteral("custom_items[0].quantity")},
        {"product without id", doc("'products': [{'name': 'x'}]"), QStringLiteral("products[0].product_id")},
    });
}

// ---- pieces --------------------------------------------------------------------------------

TEST(DrawingReadingRules, MinimalShapeTakesEveryDefault) {
    const CountertopShape s = CountertopShape::fromJson(shapeWith(""));
    EXPECT_EQ(s.unit, drawing::MeasurementUnit::inches);
    EXPECT_EQ(s.innerCornerAngle, 90.0);
    EXPECT_EQ(s.ellipseSegments, 32);
    EXPECT_EQ(s.orientation, PieceOrientation::horizontal);
    EXPECT_EQ(s.installationContext, InstallationContext::countertop);
    EXPECT_EQ(s.corners, CornersConfig{});
    EXPECT_EQ(s.corners.topLeft.angle, 45.0);
    EXPECT_FALSE(s.segmentDepths);
    EXPECT_TRUE(s.edgeLabels.isEmpty());

    const Json written = s.toJson();
    EXPECT_EQ(written.size(), 35u);
    EXPECT_EQ(written["innerWidth"], Json());
    EXPECT_EQ(written["segment_depths"], Json());
    EXPECT_EQ(written["type"], "rectangle");
    EXPECT_EQ(written["corners"]["topRight"]["type"], "sharp");
    EXPECT_EQ(CountertopShape::fromJson(written), s);
}

TEST(DrawingReadingRules, ShapeFieldRules) {
    const auto read = [](const std::string& extra) { return CountertopShape::fromJson(shapeWith(extra)); };
    EXPECT_EQ(CountertopShape::fromJson(js("{'id': 's', 'type': 'l_shape', 'points': []}")).type, ShapeType::lShape);
    EXPECT_EQ(read("'unit': null").unit, drawing::MeasurementUnit::inches);
    EXPECT_EQ(read("'unit': 'cm'").unit, drawing::MeasurementUnit::cm);

    struct ContextCase {
        Json value;
        InstallationContext expected;
    };
    for (const ContextCase& c : std::vector<ContextCase>{{"wall", InstallationContext::wallMounted},
                                                         {"Wall", InstallationContext::countertop},
                                                         {"", InstallationContext::countertop},
                                                         {"wallMounted", InstallationContext::countertop},
                                                         {"shower", InstallationContext::shower},
                                                         {"wall_mounted", InstallationContext::wallMounted},
                                                         {nullptr, InstallationContext::countertop}}) {
        Json json = shapeWith("");
        json["installation_context"] = c.value;
        const CountertopShape s = CountertopShape::fromJson(json);
        EXPECT_EQ(s.installationContext, c.expected) << c.value.dump();
        EXPECT_EQ(CountertopShape::fromJson(normalizeCountertopShapeJson(json)), s) << c.value.dump();
    }
    EXPECT_EQ(read("'installation_context': 'wall'").toJson()["installation_context"], "wall_mounted");

    const CountertopShape labelled = read("'edge_labels': {'0': 'Back', '2': 'Front', ' 0x3 ': 7}");
    EXPECT_EQ(labelled.edgeLabels.keys(), (QList<qint64>{0, 2, 3}));
    EXPECT_EQ(labelled.edgeLabels.value(3), QStringLiteral("7"));
    EXPECT_EQ(labelled.toJson()["edge_labels"], js("{'0': 'Back', '2': 'Front', '3': '7'}"));
    EXPECT_EQ(read("'edge_labels': []").toJson()["edge_labels"], Json::object());

    EXPECT_EQ(read("'ellipse_segments': '12'").ellipseSegments, 12);
    EXPECT_EQ(read("'ellipse_segments': '12.5'").ellipseSegments, 0);
    EXPECT_EQ(read("'ellipse_segments': 12.9").ellipseSegments, 12);
    EXPECT_EQ(read("'ellipse_segments': -12.9").ellipseSegments, -12);
    EXPECT_EQ(read("'ellipse_segments': '0xff'").ellipseSegments, 255);
    EXPECT_EQ(read("'rotation': '15.5'").rotation, 15.5);
    EXPECT_EQ(read("'rotation': 'abc'").rotation, 0.0);
    EXPECT_FALSE(read("'innerWidth': 'abc'").innerWidth);
    EXPECT_EQ(read("'inner_corner_angle': 'x'").innerCornerAngle, 0.0);
    EXPECT_EQ(read("'locked_edges': [0, 2.7]").lockedEdges, (QList<qint64>{0, 2}));
    EXPECT_EQ(read("'segment_depths': [25, 25.5]").segmentDepths, (QList<double>{25.0, 25.5}));
    EXPECT_EQ(read("'edgeFinishId': 'a'").edgeFinishId, QStringLiteral("a"));
    EXPECT_EQ(read("'edgeFinishId': 'a', 'edge_finish_id': 'b'").edgeFinishId, QStringLiteral("b"));
    EXPECT_FALSE(read("'edgeFinishId': 'a', 'edge_finish_id': null").edgeFinishId);
    EXPECT_FALSE(read("'edgeFinishId': 'a'").toJson().contains("edgeFinishId"));
    EXPECT_EQ(read("'applied_services': [{'id': 'x', 'servicePriceId': 'sp', 'name': 'n', "
                   "'category': 'c', 'unit': 'lf'}]")
                  .appliedServices[0]
                  .quantity,
              1.0);
    const CountertopShape point = read("'points': [{'x': '12.5'}, {'x': 1, 'y': 'word'}]");
    EXPECT_EQ(point.points, (QList<Point2D>{{12.5, 0.0}, {1.0, 0.0}}));
}

TEST(DrawingReadingRules, ShapeReadsThatFail) {
    const auto shape = [](std::string extra) { return [extra] { CountertopShape::fromJson(shapeWith(extra)); }; };
    expectAllFail({
        {"type in capitals", [] { CountertopShape::fromJson(js("{'id': 's', 'type': 'L_SHAPE', 'points': []}")); },
         QStringLiteral("type")},
        {"type without underscore",
         [] { CountertopShape::fromJson(js("{'id': 's', 'type': 'lShape', 'points': []}")); }, QStringLiteral("type")},
        {"no points", [] { CountertopShape::fromJson(js("{'id': 's', 'type': 'polygon'}")); },
         QStringLiteral("points")},
        {"points with a number", [] { CountertopShape::fromJson(js("{'id': 's', 'type': 'polygon', 'points': [1]}")); },
         QStringLiteral("points[0]")},
        {"unit mm", shape("'unit': 'mm'"), QStringLiteral("unit")},
        {"flag as text", shape("'is_locked': 'true'"), QStringLiteral("is_locked")},
        {"context a number", shape("'installation_context': 5"), QStringLiteral("installation_context")},
        {"edge label key not a number", shape("'edge_labels': {'x': 'a'}"), QStringLiteral("edge_labels.x")},
        {"edge label key with a point", shape("'edge_labels': {'1.5': 'a'}"), {}},
        {"locked edges with a text", shape("'locked_edges': ['1']"), QStringLiteral("locked_edges[0]")},
        {"segment depths with a text", shape("'segment_depths': ['1']"), QStringLiteral("segment_depths[0]")},
        {"service without unit",
         shape("'applied_services': [{'id': 'x', 'servicePriceId': 'sp', 'name': 'n', 'category': 'c'}]"),
         QStringLiteral("applied_services[0].unit")},
        {"label a number", shape("'label': 3"), QStringLiteral("label")},
        {"corner type in camelCase", shape("'corners': {'topLeft': {'type': 'insideRadius'}}"),
         QStringLiteral("corners.topLeft.type")},
        {"corners not an object", shape("'corners': []"), QStringLiteral("corners")},
    });
}

TEST(DrawingReadingRules, ShapeFeatureRecords) {
    const Cutout cutout =
        Cutout::fromJson(js("{'id': 'c', 'type': 'fireplace_opening', 'shapeId': 's', 'position': {'x': 1, 'y': 2}, "
                            "'dimensions': {'width': '30', 'height': 18}, 'bowl_count': 2.9, 'allow_discount': null, "
                            "'servicePriceId': 'cut-1'}"));
    EXPECT_EQ(cutout.type, CutoutType::fireplaceOpening);
    EXPECT_EQ(cutout.bowlCount, 2);
    EXPECT_EQ(cutout.burnerCount, 4);
    EXPECT_TRUE(cutout.allowDiscount);
    EXPECT_TRUE(cutout.productPriceTaxable);
    EXPECT_FALSE(cutout.corners);
    EXPECT_EQ(cutout.dimensions.width, 30.0);
    const Json cutoutJson = cutout.toJson();
    EXPECT_EQ(cutoutJson.size(), 30u);
    EXPECT_EQ(cutoutJson["servicePriceId"], "cut-1");
    EXPECT_EQ(cutoutJson["sink_type"], Json());
    EXPECT_EQ(cutoutJson["corners"], Json());
    EXPECT_EQ(Cutout::fromJson(cutoutJson), cutout);

    const CornersConfig corners = CornersConfig::fromJson(js("{'topLeft': {'type': 'rounded'}}"));
    EXPECT_EQ(corners.topLeft.type, CornerType::rounded);
    EXPECT_EQ(corners.topLeft.angle, 45.0);
    EXPECT_EQ(corners.topRight, CornerConfig{});
    EXPECT_EQ(CornerConfig::fromJson(js("{'angle': 'word'}")).angle, 0.0);
    EXPECT_EQ(CornerConfig::fromJson(js("{'angle': null}")).angle, 45.0);
    EXPECT_EQ(CornerConfig::fromJson(js("{'type': 'inside_radius'}")).type, CornerType::insideRadius);

    const Bumpout bump = Bumpout::fromJson(js("{'id': 'b', 'shapeId': 's', 'edgeId': 'edge_1', 'type': 'notch'}"));
    EXPECT_EQ(bump.insertStartIndex, -1);
    EXPECT_EQ(bump.originalEdgeIndex, -1);
    EXPECT_EQ(bump.leftAngleDegrees, 90.0);

    const EdgeArc arc = EdgeArc::fromJson(
        js("{'id': 'a', 'edgeId': 's_1', 'startPoint': {}, 'endPoint': {'x': 1}, 'controlPoint': {'y': 2}}"));
    EXPECT_FALSE(arc.controlPoint2);
    EXPECT_EQ(arc.curvature, 0.5);
    EXPECT_EQ(arc.toJson()["control_point_2"], Json());
    EXPECT_EQ(EdgeArc::fromJson(arc.toJson()), arc);

    const Seam seam = Seam::fromJson(js("{'id': 'x', 'segment_index': 1}"));
    EXPECT_EQ(seam.segmentIndex, 1);
    EXPECT_EQ(seam.orientation, SeamOrientation::vertical);
    EXPECT_FALSE(Seam::fromJson(js("{'id': 'x'}")).segmentIndex);
    EXPECT_EQ(seam.toJson()["segment_index"], 1);

    const Json offset = js("{'id': 'o', 'edgeId': 's_0', 'distance': 2, 'unit': 'inches'}");
    EXPECT_EQ(EdgeOffset::fromJson(offset).toJson(), CenterlineOffset::fromJson(offset).toJson());

    EdgeFinish finish;
    finish.id = QStringLiteral("ep-1");
    finish.isPremium = true;
    const Json finishJson = finish.toJson();
    EXPECT_EQ(finishJson.size(), 16u);
    EXPECT_EQ(finishJson["is_premium"], false);
    EXPECT_TRUE(finishJson.contains("companyId"));

    expectAllFail({
        {"cutout without position",
         [] { Cutout::fromJson(js("{'id': 'c', 'type': 'sink', 'shapeId': 's', 'dimensions': {}}")); },
         QStringLiteral("position")},
        {"cutout without dimensions",
         [] { Cutout::fromJson(js("{'id': 'c', 'type': 'sink', 'shapeId': 's', 'position': {}}")); },
         QStringLiteral("dimensions")},
        {"bowl count as text",
         [] {
             Cutout::fromJson(
                 js("{'id': 'c', 'type': 'sink', 'shapeId': 's', 'position': {}, "
                    "'dimensions': {}, 'bowl_count': '2'}"));
         },
         QStringLiteral("bowl_count")},
        {"arc without control point",
         [] { EdgeArc::fromJson(js("{'id': 'a', 'edgeId': 'e', 'startPoint': {}, 'endPoint': {}}")); },
         QStringLiteral("controlPoint")},
        {"position not an object",
         [] { Cutout::fromJson(js("{'id': 'c', 'type': 'sink', 'shapeId': 's', 'position': 5, 'dimensions': {}}")); },
         QStringLiteral("position")},
    });
}

TEST(DrawingReadingRules, AccessoryRecords) {
    const Backsplash splash = Backsplash::fromJson(js("{'id': 'b', 'edgeId': 's_0', 'unit': 'cm'}"));
    EXPECT_EQ(splash.height, 0.0);
    EXPECT_EQ(splash.unit, drawing::MeasurementUnit::cm);
    EXPECT_EQ(splash.toJson()["steps"], Json::array());
    EXPECT_EQ(splash.toJson()["seams"], Json::array());
    EXPECT_EQ(
        Backsplash::fromJson(js("{'id': 'b', 'edgeId': 'e', 'height': 'x', 'price_override': 'x'}")).priceOverride,
        std::nullopt);
    const Mitered mitered = Mitered::fromJson(js("{'id': 'm', 'edgeId': 's_1', 'depth': '4'}"));
    EXPECT_EQ(mitered.depth, 4.0);
    EXPECT_EQ(mitered.toJson()["price_override"], Json());
    expectAllFail({
        {"splash without edge", [] { Backsplash::fromJson(js("{'id': 'b'}")); }, QStringLiteral("edgeId")},
        {"unit in capitals", [] { Waterfall::fromJson(js("{'id': 'w', 'edgeId': 'e', 'unit': 'Inches'}")); },
         QStringLiteral("unit")},
        {"steps not a list", [] { Backsplash::fromJson(js("{'id': 'b', 'edgeId': 'e', 'steps': {}}")); },
         QStringLiteral("steps")},
        {"seam without id", [] { Mitered::fromJson(js("{'id': 'm', 'edgeId': 'e', 'seams': [{}]}")); },
         QStringLiteral("seams[0].id")},
    });
}

// ---- areas and layouts ---------------------------------------------------------------------

TEST(DrawingReadingRules, MinimalAreaTakesEveryDefault) {
    const DrawingArea a = DrawingArea::fromJson(areaWith(""));
    EXPECT_EQ(a.description, QString());
    EXPECT_EQ(a.quantity, 1);
    EXPECT_EQ(a.areaType, AreaType::kitchen);
    EXPECT_FALSE(a.narrowStripRule);
    EXPECT_FALSE(a.magicLayoutSnapshot);
    const Json written = a.toJson();
    EXPECT_EQ(written.size(), 57u);
    EXPECT_EQ(written["area_type"], "kitchen");
    EXPECT_EQ(written["orientation"], "horizontal");
    EXPECT_EQ(written["installation_context"], "countertop");
    EXPECT_EQ(written["material_id"], Json());
    EXPECT_EQ(written["slab_layout_positions"], Json::object());
    EXPECT_EQ(written["quantity"], 1);
    EXPECT_EQ(DrawingArea::fromJson(written), a);

    // camelCase keys of an area are not read.
    EXPECT_EQ(DrawingArea::fromJson(areaWith("'areaType': 'island', 'materialId': 'm'")), a);
    EXPECT_EQ(DrawingArea::fromJson(areaWith("'quantity': 2.9")).quantity, 2);
    EXPECT_EQ(DrawingArea::fromJson(areaWith("'area_type': 'shower_wall'")).areaType, AreaType::showerWall);
    const DrawingArea emptyMaps = DrawingArea::fromJson(
        areaWith("'slab_layout_rotations': [], 'shape_slab_assignments': [], 'material_layouts': 'x'"));
    EXPECT_EQ(emptyMaps.toJson()["slab_layout_rotations"], Json::object());
    EXPECT_EQ(emptyMaps.toJson()["shape_slab_assignments"], Json::object());
}

TEST(DrawingReadingRules, AreaReadsThatFail) {
    const auto area = [](std::string extra) { return [extra] { DrawingArea::fromJson(areaWith(extra)); }; };
    expectAllFail({
        {"no name", [] { DrawingArea::fromJson(js("{'id': 'a'}")); }, QStringLiteral("name")},
        {"quantity as text", area("'quantity': '2'"), QStringLiteral("quantity")},
        {"price as text", area("'custom_color_price': '12.5'"), QStringLiteral("custom_color_price")},
        {"flag as text", area("'separate_material_layouts': 'true'"), QStringLiteral("separate_material_layouts")},
        {"area type in capitals", area("'area_type': 'Shower_Wall'"), QStringLiteral("area_type")},
        {"area type outside the list", area("'area_type': 'lounge'"), QStringLiteral("area_type")},
        {"wall context in an area", area("'installation_context': 'wall'"), QStringLiteral("installation_context")},
        {"snapshot not an object", area("'magic_layout_snapshot': []"), QStringLiteral("magic_layout_snapshot")},
        {"layout not an object", area("'material_layouts': {'primary': 3}"),
         QStringLiteral("material_layouts.primary")},
        {"position with a text", area("'slab_layout_positions': {'s': ['12']}"),
         QStringLiteral("slab_layout_positions.s[0]")},
    });
}

TEST(DrawingReadingRules, SlabPlacementMapsAndLayouts) {
    const DrawingArea a =
        DrawingArea::fromJson(areaWith("'slab_layout_positions': {'s': [12, 30.5], 'n': null, 't': 'x'}, "
                                       "'shape_slab_assignments': {'s': 7, 'n': null, 'b': true}, "
                                       "'slab_layout_rotations': {'s': 90, 't': '90', 'n': null}"));
    EXPECT_EQ(a.slabLayoutPositions.value(QStringLiteral("s")), (QList<double>{12.0, 30.5}));
    EXPECT_TRUE(a.slabLayoutPositions.contains(QStringLiteral("n")));
    EXPECT_TRUE(a.slabLayoutPositions.value(QStringLiteral("t")).isEmpty());
    EXPECT_EQ(a.shapeSlabAssignments.value(QStringLiteral("s")), QStringLiteral("7"));
    EXPECT_EQ(a.shapeSlabAssignments.value(QStringLiteral("n")), QStringLiteral("null"));
    EXPECT_EQ(a.shapeSlabAssignments.value(QStringLiteral("b")), QStringLiteral("true"));
    EXPECT_EQ(a.slabLayoutRotations.value(QStringLiteral("s")), 90.0);
    EXPECT_EQ(a.slabLayoutRotations.value(QStringLiteral("t"), -1.0), 0.0);

    const MaterialSlabLayout layout = MaterialSlabLayout::fromJson(js("{'slabs': [{'id': 'x'}]}"));
    EXPECT_TRUE(layout.seams.isEmpty());
    EXPECT_FALSE(layout.room);
    const Json written = layout.toJson();
    EXPECT_EQ(recordWrittenKeys(layout),
              (QStringList{"slabs", "seams", "shape_points", "positions", "assignments", "rotations", "room"}));
    EXPECT_EQ(written["room"], Json());
    EXPECT_EQ(written["positions"], Json::object());
    EXPECT_TRUE(MaterialSlabLayout::fromJson(js("{'seams': null, 'shape_points': 5}")).seams.isEmpty());

    const MaterialSlabLayout withRoom = MaterialSlabLayout::fromJson(
        js("{'seams': {'s': [{'id': 'k', 'position': 10}]}, 'shape_points': {'s': [{'x': 1}]}, "
           "'room': {'id': 'a', 'name': 'Kitchen', 'shapes': [{'id': 's', 'type': 'rectangle', 'points': []}]}}"));
    ASSERT_TRUE(withRoom.room);
    EXPECT_EQ(withRoom.room->shapes.size(), 1);
    EXPECT_EQ(MaterialSlabLayout::fromJson(withRoom.toJson()), withRoom);

    const MaterialOption option = MaterialOption::fromJson(js("{'id': 'o'}"));
    EXPECT_FALSE(option.customColorByTheSlab);
    EXPECT_FALSE(option.materialPricedBySlab);
    EXPECT_FALSE(option.materialSlabCount);
    EXPECT_EQ(option.toJson().size(), 15u);

    const ColorOption color = ColorOption::fromJson(js("{'id': 'c', 'name': 'n', 'material_id': 'm', 'order': 2.7}"));
    EXPECT_EQ(color.order, 2);
    EXPECT_EQ(color.toJson().size(), 12u);

    expectAllFail({
        {"seams entry null", [] { MaterialSlabLayout::fromJson(js("{'seams': {'s': null}}")); },
         QStringLiteral("seams.s")},
        {"points entry with a number", [] { MaterialSlabLayout::fromJson(js("{'shape_points': {'s': [1]}}")); },
         QStringLiteral("shape_points.s[0]")},
        {"room a text", [] { MaterialSlabLayout::fromJson(js("{'room': 'x'}")); }, QStringLiteral("room")},
        {"colour without material", [] { ColorOption::fromJson(js("{'id': 'c', 'name': 'n'}")); },
         QStringLiteral("material_id")},
        {"colour cost as text",
         [] { ColorOption::fromJson(js("{'id': 'c', 'name': 'n', 'material_id': 'm', 'total_cost': '1'}")); },
         QStringLiteral("total_cost")},
        {"option slab count as text", [] { MaterialOption::fromJson(js("{'id': 'o', 'material_slab_count': '3'}")); },
         QStringLiteral("material_slab_count")},
    });
}

TEST(DrawingReadingRules, SlabsAndAppliances) {
    const Slab plain = Slab::fromJson(js("{'id': 's'}"));
    EXPECT_EQ(plain.lengthIn, 126.0);
    EXPECT_EQ(plain.widthIn, 64.0);
    EXPECT_TRUE(plain.isLocked);
    EXPECT_EQ(plain.imageScale, 1.0);
    EXPECT_FALSE(plain.outlinePoints);
    EXPECT_FALSE(plain.createdAt);
    const Json written = plain.toJson();
    EXPECT_EQ(written["widthIn"], 64.0);
    EXPECT_EQ(written["lengthIn"], 126.0);
    EXPECT_FALSE(written.contains("width_in"));
    EXPECT_EQ(written["outline_points"], Json());

    struct WidthCase {
        const char* json;
        double width;
    };
    for (const WidthCase& c : std::vector<WidthCase>{{"{'id': 's', 'width_in': 60}", 60.0},
                                                     {"{'id': 's', 'width_in': 60, 'widthIn': 50}", 50.0},
                                                     {"{'id': 's', 'widthIn': null, 'width_in': 60}", 60.0},
                                                     {"{'id': 's', 'widthIn': 'word'}", 0.0},
                                                     {"{'id': 's', 'widthIn': '58.5'}", 58.5}})
        EXPECT_EQ(Slab::fromJson(js(c.json)).widthIn, c.width) << c.json;

    EXPECT_FALSE(Slab::fromJson(js("{'id': 's', 'is_locked': false}")).isLocked);
    const Slab emptyOutline = Slab::fromJson(js("{'id': 's', 'outline_points': []}"));
    ASSERT_TRUE(emptyOutline.outlinePoints);
    EXPECT_TRUE(emptyOutline.outlinePoints->isEmpty());
    EXPECT_EQ(emptyOutline.toJson()["outline_points"], Json::array());
    EXPECT_FALSE(Slab::fromJson(js("{'id': 's', 'created_at': 'x'}")).createdAt);

    const DrawingAppliance appliance =
        DrawingAppliance::fromJson(js("{'id': 'a', 'type': 'range_hood', 'position': {'x': 1}}"));
    EXPECT_EQ(appliance.type, ApplianceType::rangeHood);
    EXPECT_EQ(appliance.color, QStringLiteral("#90A4AE"));
    EXPECT_EQ(appliance.opacity, 0.5);
    EXPECT_EQ(appliance.toJson()["type"], "range_hood");

    expectAllFail({
        {"slab date not a date", [] { Slab::fromJson(js("{'id': 's', 'createdAt': 'not a date'}")); },
         QStringLiteral("createdAt")},
        {"outline with a number", [] { Slab::fromJson(js("{'id': 's', 'outline_points': [1]}")); },
         QStringLiteral("outline_points[0]")},
        {"slab lock as text", [] { Slab::fromJson(js("{'id': 's', 'is_locked': 'true'}")); },
         QStringLiteral("is_locked")},
        {"unknown appliance", [] { DrawingAppliance::fromJson(js("{'id': 'a', 'type': 'oven2', 'position': {}}")); },
         QStringLiteral("type")},
        {"appliance without position", [] { DrawingAppliance::fromJson(js("{'id': 'a', 'type': 'oven'}")); },
         QStringLiteral("position")},
    });
}

// ---- annotations ---------------------------------------------------------------------------

TEST(DrawingReadingRules, Annotations) {
    const TextAnnotation note = TextAnnotation::fromJson(js("{'id': 'n', 'position': {'x': 1, 'y': 2}}"));
    EXPECT_EQ(note.fontSize, 28.0);
    EXPECT_EQ(note.fontWeight, QStringLiteral("normal"));
    EXPECT_EQ(note.color, QStringLiteral("#000000"));
    EXPECT_EQ(note.status, AnnotationStatus::none);
    EXPECT_EQ(note.toJson().size(), 15u);
    EXPECT_EQ(TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'fontSize': 14}")).toJson()["font_size"], 14.0);
    EXPECT_EQ(TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'font_size': '18'}")).fontSize, 18.0);
    EXPECT_EQ(TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'font_size': 'big'}")).fontSize, 0.0);
    EXPECT_EQ(TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'font_size': null, 'fontSize': 9}")).fontSize,
              9.0);
    EXPECT_EQ(TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'status': 'in_review'}")).status,
              AnnotationStatus::inReview);
    EXPECT_FALSE(note.toJson().contains("fontSize"));

    const AnnotationComment comment = AnnotationComment::fromJson(
        js("{'id': 'c', 'user_id': 'u', 'user_name': 'Ann', 'text': 't', 'created_at': '2024-01-02'}"));
    EXPECT_FALSE(comment.resolved);
    EXPECT_TRUE(comment.mentions.isEmpty());
    EXPECT_EQ(comment.createdAt, DateTime::local(2024, 1, 2));
    EXPECT_EQ(
        CommentAttachment::fromJson(js("{'id': 'a', 'url': 'u', 'name': 'n', 'mime_type': 'm', 'size': 1536.9}")).size,
        1536);

    const DimensionAnnotation dim = DimensionAnnotation::fromJson(js("{'id': 'd', 'label_position': {}}"));
    EXPECT_EQ(dim.type, DimensionType::edge);
    EXPECT_EQ(dim.offset, 15.0);
    EXPECT_EQ(dim.style, DimensionStyle::outside);
    EXPECT_TRUE(dim.isVisible);
    EXPECT_FALSE(dim.isCustomPosition);
    EXPECT_EQ(dim.fontSize, 12.0);
    for (const char* hidden : {"'false'", "0"}) {
        EXPECT_FALSE(DimensionAnnotation::fromJson(
                         js(std::string("{'id': 'd', 'label_position': {}, 'is_visible': ") + hidden + "}"))
                         .isVisible)
            << hidden;
    }
    EXPECT_TRUE(DimensionAnnotation::fromJson(js("{'id': 'd', 'label_position': {}, 'is_visible': '1'}")).isVisible);
    EXPECT_EQ(DimensionAnnotation::fromJson(js("{'id': 'd', 'label_position': {}, 'rotation': '15'}")).rotation, 15.0);

    expectAllFail({
        {"note rotation as text", [] { TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'rotation': '1'}")); },
         QStringLiteral("rotation")},
        {"unknown status", [] { TextAnnotation::fromJson(js("{'id': 'n', 'position': {}, 'status': 'done'}")); },
         QStringLiteral("status")},
        {"note without position", [] { TextAnnotation::fromJson(js("{'id': 'n'}")); }, QStringLiteral("position")},
        {"comment without user name",
         [] {
             AnnotationComment::fromJson(js("{'id': 'c', 'user_id': 'u', 'text': 't', 'created_at': '2024-01-02'}"));
         },
         QStringLiteral("user_name")},
        {"comment without date",
         [] { AnnotationComment::fromJson(js("{'id': 'c', 'user_id': 'u', 'user_name': 'n', 'text': 't'}")); },
         QStringLiteral("created_at")},
        {"mention a number",
         [] {
             AnnotationComment::fromJson(
                 js("{'id': 'c', 'user_id': 'u', 'user_name': 'n', 'text': 't', "
                    "'created_at': '2024-01-02', 'mentions': [1]}"));
         },
         QStringLiteral("mentions[0]")},
        {"dimension without label position", [] { DimensionAnnotation::fromJson(js("{'id': 'd'}")); },
         QStringLiteral("label_position")},
    });
}

// ---- catalogue, library and revision records -----------------------------------------------

TEST(DrawingReadingRules, MaterialProductsCustomItemsAndLineStyles) {
    const CountertopMaterial material =
        CountertopMaterial::fromJson(js("{'id': 'm', 'name': 'Onyx', 'category': 'Marble', 'cost_per_sqft': '12.5'}"));
    EXPECT_EQ(material.thicknessCm, 3.0);
    EXPECT_EQ(material.currency, QStringLiteral("USD"));
    EXPECT_TRUE(material.isActive);
    EXPECT_EQ(material.priceType, QStringLiteral("fixed"));
    EXPECT_EQ(material.costPerSqft, 12.5);
    EXPECT_EQ(material.toJson().size(), 31u);

    const DrawingCustomItem item = DrawingCustomItem::fromJson(js("{'id': 'c', 'name': 'n', 'unit_price': '12.50'}"));
    EXPECT_EQ(item.unitPrice, 12.5);
    EXPECT_EQ(item.toJson()["type"], "charge");
    EXPECT_EQ(item.toJson()["pricing_mode"], "fixed");
    EXPECT_EQ(DrawingCustomItem::fromJson(js("{'id': 'c', 'name': 'n', 'unit_price': 'abc'}")).unitPrice, 0.0);
    EXPECT_EQ(DrawingProduct::fromJson(js("{'product_id': 'p'}")).toJson().size(), 6u);

    const DrawingLineStyle style = DrawingLineStyle::fromJson(
        js("{'id': 'l', 'name': 'Finished', 'short_name': 'F', 'slug': 'finished', 'color': '#FF9800'}"));
    EXPECT_EQ(style.linePattern, LinePattern::solid);
    EXPECT_EQ(style.strokeWidth, 2);
    EXPECT_EQ(style.kerf, QStringLiteral("0\""));
    EXPECT_EQ(style.offset, QStringLiteral("0\""));
    EXPECT_EQ(style.styleType, StyleType::unfinished);
    EXPECT_TRUE(style.isActive);
    EXPECT_FALSE(style.dashPattern());
    EXPECT_EQ(style.toJson().size(), 15u);
    EXPECT_EQ(DrawingLineStyle::fromJson(style.toJson()), style);

    expectAllFail({
        {"material price as text",
         [] {
             CountertopMaterial::fromJson(js("{'id': 'm', 'name': 'n', 'category': 'c', 'price_per_sqft': '12.5'}"));
         },
         QStringLiteral("price_per_sqft")},
        {"material without category", [] { CountertopMaterial::fromJson(js("{'id': 'm', 'name': 'n'}")); },
         QStringLiteral("category")},
        {"material active as text",
         [] { CountertopMaterial::fromJson(js("{'id': 'm', 'name': 'n', 'category': 'c', 'is_active': 'true'}")); },
         QStringLiteral("is_active")},
        {"line pattern outside the list",
         [] {
             DrawingLineStyle::fromJson(
                 js("{'id': 'l', 'name': 'n', 'short_name': 's', 'slug': 's', "
                    "'color': 'c', 'line_pattern': 'dashDot'}"));
         },
         QStringLiteral("line_pattern")},
    });
}

TEST(DrawingReadingRules, LibraryAndRevisionRecords) {
    const ShapeLibraryFolder folder =
        ShapeLibraryFolder::fromJson(js("{'id': 'f', 'company_id': 'c', 'name': 'Vanities', 'sort_order': 2.9}"));
    EXPECT_EQ(folder.sortOrder, 2);
    EXPECT_EQ(folder.itemsCount, 0);
    EXPECT_EQ(folder.toJson().size(), 8u);

    const Json data = js("{'shapes': [{'id': 's', 'points': [{'x': 1, 'y': 2}]}], 'version': 2}");
    Json itemJson = js("{'id': 'i', 'company_id': 'c', 'name': 'Vanity', 'creator': null}");
    itemJson["data"] = data;
    const ShapeLibraryItem item = ShapeLibraryItem::fromJson(itemJson);
    EXPECT_FALSE(item.creator);
    EXPECT_EQ(item.toJson()["data"], data);
    EXPECT_EQ(item.toJson().size(), 12u);
    EXPECT_TRUE(ShapeLibraryItem::fromJson(js("{'id': 'i', 'company_id': 'c', 'name': 'n'}")).data.isNull());

    const DrawingRevision revision = DrawingRevision::fromJson(js("{'revision_number': 3, 'source': 'manual'}"));
    EXPECT_EQ(revision.id, QString());
    EXPECT_EQ(revision.drawingId, QString());
    EXPECT_FALSE(revision.summary);
    EXPECT_TRUE(revision.changes.isEmpty());
    const Json revisionJson = revision.toJson();
    EXPECT_EQ(revisionJson.size(), 14u);
    EXPECT_EQ(revisionJson["changes"], Json::array());
    EXPECT_EQ(revisionJson["snapshot"], Json());

    const DrawingRevision numbers = DrawingRevision::fromJson(
        js("{'id': 42, 'revision_number': 1, 'source': 'auto_save', 'created_by_id': 7, 'changes': {'a': 1}, "
           "'quotes': [{'total': '1250.50'}, {'total': 'n/a', 'id': 9}], "
           "'summary': {'total_area_sqft': 12.5, 'shapes_count': 2.0}}"));
    EXPECT_EQ(numbers.id, QStringLiteral("42"));
    EXPECT_EQ(numbers.createdById, QStringLiteral("7"));
    EXPECT_TRUE(numbers.changes.isEmpty());
    EXPECT_EQ(numbers.quotes[0].total, 1250.5);
    EXPECT_EQ(numbers.quotes[0].status, QStringLiteral("draft"));
    EXPECT_EQ(numbers.quotes[0].currency, QStringLiteral("USD"));
    EXPECT_FALSE(numbers.quotes[1].total);
    EXPECT_EQ(numbers.quotes[1].id, QStringLiteral("9"));
    EXPECT_EQ(numbers.summary->shapesCount, 2);
    EXPECT_EQ(numbers.summary->totalAreaSqft, 12.5);
    EXPECT_FALSE(numbers.summary->currency);
    EXPECT_FALSE(DrawingRevision::fromJson(js("{'revision_number': 1, 'source': 's'}")).createdById);
    const RevisionChange change = RevisionChange::fromJson(Json::object());
    EXPECT_EQ(change.type, QStringLiteral("modify"));
    EXPECT_EQ(change.category, QStringLiteral("general"));
    EXPECT_FALSE(change.count);

    expectAllFail({
        {"folder sort order as text",
         [] { ShapeLibraryFolder::fromJson(js("{'id': 'f', 'company_id': 'c', 'name': 'n', 'sort_order': '1'}")); },
         QStringLiteral("sort_order")},
        {"folder without name", [] { ShapeLibraryFolder::fromJson(js("{'id': 'f', 'company_id': 'c'}")); },
         QStringLiteral("name")},
        {"creator without id",
         [] {
             ShapeLibraryItem::fromJson(js("{'id': 'i', 'company_id': 'c', 'name': 'n', 'creator': {'name': 'x'}}"));
         },
         QStringLiteral("creator.id")},
        {"item data a list",
         [] { ShapeLibraryItem::fromJson(js("{'id': 'i', 'company_id': 'c', 'name': 'n', 'data': []}")); },
         QStringLiteral("data")},
        {"revision without number", [] { DrawingRevision::fromJson(js("{'source': 'manual'}")); },
         QStringLiteral("revision_number")},
        {"revision number as text", [] { DrawingRevision::fromJson(js("{'revision_number': '3', 'source': 'm'}")); },
         QStringLiteral("revision_number")},
        {"change that is a text",
         [] { DrawingRevision::fromJson(js("{'revision_number': 3, 'source': 'm', 'changes': ['x']}")); },
         QStringLiteral("changes[0]")},
        {"snapshot a list",
         [] { DrawingRevision::fromJson(js("{'revision_number': 3, 'source': 'm', 'snapshot': []}")); },
         QStringLiteral("snapshot")},
        {"summary a number",
         [] { DrawingRevision::fromJson(js("{'revision_number': 3, 'source': 'm', 'summary': 1}")); },
         QStringLiteral("summary")},
        {"revision date unparsable",
         [] { DrawingRevision::fromJson(js("{'revision_number': 3, 'source': 'm', 'created_at': '2024-13-01'}")); },
         QStringLiteral("created_at")},
    });
}

}  // namespace
}  // namespace calvora
