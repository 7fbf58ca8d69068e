// Real-sized drawings read, normalised, written and read again: a kitchen with an L, a
// range run with a full-height splash, an island with a sink, a waterfall and a mitered
// edge, two areas with slabs and placements; the same drawing in camelCase; and a drawing
// from before areas.
#include "data/models/drawing/countertop_drawing.h"
#include "data/models/drawing/drawing_identifiers.h"

#include "core/json/json_io.h"
#include "core/utils/finite_json.h"
#include "drawing_test_support.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

using drawing_test::fixtureJson;

const QString kKitchenArea = QStringLiteral("4b5c6d7e-8f90-4a1b-9345-678901234567");
const QString kIslandArea = QStringLiteral("5c6d7e8f-9001-4b2c-8456-789012345678");
const QString kLShape = QStringLiteral("3f2b8c1e-7a4d-4e2a-9b1c-5d6e7f8a9b01");
const QString kRun = QStringLiteral("8d9e0f1a-2b3c-4d5e-8f60-718293a4b5c6");
const QString kIsland = QStringLiteral("c4d5e6f7-0819-4a2b-bc3d-4e5f60718293");
const QString kLegacyShape = QStringLiteral("5e6f7081-92a3-4b4c-8d5e-6f708192a3b4");

CountertopDrawing kitchenDrawing() {
    return CountertopDrawing::fromJson(fixtureJson(QStringLiteral("kitchen_island_drawing.json")));
}

TEST(DrawingFixture, KitchenAndIslandReadWithEveryPart) {
    const CountertopDrawing d = kitchenDrawing();
    ASSERT_EQ(d.areas.size(), 2);
    EXPECT_EQ(d.projectId, QStringLiteral("1042"));
    EXPECT_TRUE(d.isPrimary);                // "true" by the tolerant flag rule
    EXPECT_EQ(d.thicknessCm, 3.0);           // "3"
    EXPECT_EQ(d.edgeMarginPercentage, 5.0);  // null keeps the default
    EXPECT_EQ(d.priceListId, 12);            // 12.7 cut toward zero
    EXPECT_EQ(d.discountPresetId, QStringLiteral("31"));
    EXPECT_EQ(d.discountValue, 5.0);
    EXPECT_TRUE(d.groupCutoutLineItems);
    EXPECT_EQ(d.areaStones.size(), 1);
    EXPECT_EQ(d.areaStones.value(kKitchenArea), QStringLiteral("Calacatta Gold Honed"));
    EXPECT_EQ(d.priceOverrides.keys(), (QList<QString>{kKitchenArea + QStringLiteral("_material_unit"),
                                                       kIslandArea + QStringLiteral("_install")}));
    EXPECT_EQ(d.priceOverrides.value(kIslandArea + QStringLiteral("_install")), 300.0);
    EXPECT_EQ(d.taxableOverrides.size(), 2);
    EXPECT_FALSE(d.taxableOverrides.value(kIslandArea + QStringLiteral("_install"), true));
    EXPECT_TRUE(d.createdAt->isUtc());
    EXPECT_FALSE(d.updatedAt->isUtc());
    ASSERT_EQ(d.dimensionAnnotations.size(), 1);
    EXPECT_TRUE(d.dimensionAnnotations[0].isVisible);  // "1"
    EXPECT_EQ(d.dimensionAnnotations[0].offset, 20.0);
    EXPECT_EQ(d.colorOptions[1].order, 1);
    EXPECT_EQ(d.customItems[0].unitPrice, 150.0);

    const DrawingArea& kitchen = d.areas[0];
    ASSERT_EQ(kitchen.shapes.size(), 2);
    const CountertopShape& l = kitchen.shapes[0];
    EXPECT_EQ(l.type, ShapeType::lShape);
    EXPECT_EQ(l.points.size(), 6);
    EXPECT_EQ(l.vertexCorners.size(), 6);
    EXPECT_EQ(l.vertexCorners[3].priceOverride, 35.5);
    EXPECT_EQ(l.corners.topRight.type, CornerType::rounded);
    EXPECT_EQ(l.corners.bottomLeft, CornerConfig{});
    EXPECT_EQ(l.edgeLabels.value(5), QStringLiteral("Left return"));
    EXPECT_EQ(l.appliedServices[0].unitPrice, 12.5);
    ASSERT_EQ(l.seams.size(), 2);
    EXPECT_EQ(l.seams[1].segmentIndex, 1);
    EXPECT_TRUE(l.seams[1].createdByMagic);
    ASSERT_TRUE(l.arcForEdge(2));
    EXPECT_FALSE(l.arcForEdge(1));
    EXPECT_TRUE(kitchen.shapes[1].canResumeSnake());
    EXPECT_EQ(kitchen.shapes[1].segmentDepths, QList<double>{25.5});

    ASSERT_EQ(kitchen.backsplashes.size(), 2);
    const Backsplash& splash = kitchen.backsplashes[0];
    EXPECT_EQ(splash.maxHeight(), 18.0);
    EXPECT_EQ(splash.areaSqIn(120.0), 120.0 * 4.0 + 30.0 * 14.0);
    EXPECT_EQ(kitchen.backsplashes[1].priceOverride, 120.0);
    EXPECT_EQ(kitchen.cutouts[0].corners->topLeft.type, CornerType::chamfered);
    EXPECT_EQ(kitchen.cutouts[0].price, 95.0);

    EXPECT_EQ(kitchen.edgeAssignments.size(), 9);
    EXPECT_EQ(kitchen.edgeAssignments.value(kRun + QStringLiteral("_2")).primaryFinishId, QStringLiteral("12"));
    const EdgeFinishAssignment* edge2 = findEdgeAssignment(kitchen.edgeAssignments, kLShape, 2);
    ASSERT_TRUE(edge2);
    EXPECT_EQ(edge2->secondaryFinishId, QStringLiteral("finish_additionalFinished"));
    EXPECT_EQ(edge2->priceOverride, 80.0);
    EXPECT_EQ(findEdgeAssignment(kitchen.edgeAssignments, kLShape, 3)->primaryFinishId,
              QStringLiteral("finish_finished"));
    EXPECT_EQ(findEdgeAssignment(kitchen.edgeAssignments, kLShape, 4)->primaryFinishId,
              QStringLiteral("finish_appliance"));

    EXPECT_EQ(kitchen.slabs[1].widthIn, 63.0);  // from "width_in"
    EXPECT_EQ(kitchen.slabs[1].outlinePoints->size(), 4);
    EXPECT_EQ(kitchen.slabs[1].createdAt->microsecond(), 456);
    EXPECT_EQ(kitchen.slabLayoutPositions.size(), 6);
    EXPECT_EQ(kitchen.slabLayoutRotations.value(kLShape + QStringLiteral("_seg_1")), 270.0);
    ASSERT_EQ(kitchen.materialLayouts.size(), 2);
    const MaterialSlabLayout& primary = *kitchen.materialLayouts.find(QStringLiteral("primary"));
    EXPECT_EQ(primary.seams.value(kLShape).size(), 1);
    EXPECT_TRUE(primary.positions.contains(kLShape + QStringLiteral("_seg_0")));
    EXPECT_TRUE(kitchen.materialLayouts.at(1).second.positions.isEmpty());  // given as []
    EXPECT_EQ(kitchen.narrowStripRule, true);
    ASSERT_TRUE(kitchen.magicLayoutSnapshot);
    EXPECT_FALSE(kitchen.magicLayoutSnapshot->magicLayoutSnapshot);
    EXPECT_EQ(kitchen.magicLayoutSnapshot->slabLayoutPositions.size(), 1);
    EXPECT_EQ(kitchen.textAnnotations[0].status, AnnotationStatus::inReview);
    EXPECT_EQ(kitchen.textAnnotations[0].comments[0].attachments[0].size, 1536);

    const DrawingArea& island = d.areas[1];
    EXPECT_EQ(island.areaType, AreaType::island);
    EXPECT_EQ(island.cutouts[0].sinkType, SinkType::undermount);
    EXPECT_EQ(island.cutouts[0].showCenterline, CenterlineType::vertical);
    EXPECT_EQ(island.cutouts[0].cutoutPriceTypeId, QStringLiteral("cut-undermount"));
    EXPECT_EQ(island.waterfalls[0].toVirtualShape(42.0).points[2], (Point2D{42.0, 36.0}));
    EXPECT_EQ(island.mitpieces[0].seams.size(), 1);
    EXPECT_EQ(d.stoneLabelForArea(kitchen), QStringLiteral("Calacatta Gold Honed"));
    EXPECT_EQ(d.stoneLabelForArea(island), QStringLiteral("Taj Mahal"));
}

TEST(DrawingFixture, WrittenAndReadAgainGivesTheSameDrawing) {
    const CountertopDrawing first = kitchenDrawing();
    const Json written = first.toJson();

    QStringList keys;
    for (const auto& [key, value] : written.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys.size(), 82);
    EXPECT_FALSE(keys.contains(QStringLiteral("area_summaries")));
    EXPECT_EQ(keys.first(), QStringLiteral("id"));
    EXPECT_EQ(keys.last(), QStringLiteral("observations"));
    EXPECT_EQ(written["edge_margin_percentage"], 5.0);
    EXPECT_EQ(written["price_list_id"], 12);
    EXPECT_TRUE(written["price_list_id"].is_number_integer());
    EXPECT_EQ(written["created_at"], "2024-02-20T14:00:00.000Z");
    EXPECT_EQ(written["updated_at"], "2024-03-01T10:06:12.250");
    // Short-form edge assignments are written in full form.
    const Json& assignment = written["areas"][0]["edge_assignments"][(kLShape + QStringLiteral("_1")).toStdString()];
    EXPECT_EQ(assignment, drawing_test::js("{'primary_finish_id': 'ep-ogee', "
                                           "'secondary_finish_id': null, 'price_override': null}"));
    EXPECT_EQ(written["areas"][0]["material_layouts"].size(), 2u);
    EXPECT_EQ(written["areas"][0]["material_layouts"]["primary"]["room"], Json());
    EXPECT_EQ(written["areas"][0]["magic_layout_snapshot"].size(), 57u);
    EXPECT_EQ(written["areas"][0]["slabs"][1]["createdAt"], "2024-03-01T10:05:00.123456");

    // Through text and back: everything but the never-written area stones comes back.
    const auto reparsed = parseJson(QByteArrayView(writeJson(written)));
    ASSERT_TRUE(reparsed);
    const CountertopDrawing second = CountertopDrawing::fromJson(reparsed.value());
    EXPECT_TRUE(second.areaStones.isEmpty());
    CountertopDrawing expected = first;
    expected.areaStones = {};
    EXPECT_EQ(second, expected);
    EXPECT_EQ(qHash(second), qHash(expected));
    EXPECT_EQ(recordToString(second), recordToString(expected));
    EXPECT_EQ(writeJson(second.toJson()), writeJson(written));
}

TEST(DrawingFixture, CamelCaseDrawingReadsAsItsSnakeCaseTwin) {
    const Json camel = fixtureJson(QStringLiteral("kitchen_island_drawing_camel.json"));
    ASSERT_FALSE(camel.contains("project_id"));
    ASSERT_TRUE(camel["areas"][0]["shapes"][0].contains("edgeFinishId"));
    const CountertopDrawing fromCamel = CountertopDrawing::fromJson(camel);
    EXPECT_EQ(fromCamel, kitchenDrawing());

    // The JSON normalisations give the same result as the reader's own key fallbacks.
    const Json normalised = normalizeCountertopDrawingJson(camel);
    EXPECT_TRUE(normalised.contains("project_id"));
    EXPECT_TRUE(normalised.contains("projectId"));  // the camelCase key stays
    EXPECT_EQ(CountertopDrawing::fromJson(normalised), fromCamel);
    const Json shape = normalizeCountertopShapeJson(camel["areas"][0]["shapes"][0]);
    EXPECT_EQ(shape["edge_finish_id"], "finish_finished");
    EXPECT_EQ(CountertopShape::fromJson(shape), fromCamel.areas[0].shapes[0]);
}

TEST(DrawingFixture, LegacyDrawingReadsItsOldForms) {
    const Json json = fixtureJson(QStringLiteral("legacy_single_area_drawing.json"));
    const CountertopDrawing d = CountertopDrawing::fromJson(json);
    EXPECT_TRUE(d.areas.isEmpty());
    EXPECT_EQ(d.projectId, QStringLiteral("733"));
    EXPECT_EQ(d.materialColorId, QStringLiteral("mc-12"));
    EXPECT_EQ(d.thicknessCm, 2.0);
    ASSERT_EQ(d.shapes.size(), 2);
    const CountertopShape& counter = d.shapes[0];
    EXPECT_EQ(counter.edgeFinishId, QStringLiteral("finish_finished"));
    EXPECT_EQ(counter.installationContext, InstallationContext::wallMounted);
    EXPECT_EQ(d.shapes[1].installationContext, InstallationContext::countertop);  // "Wall"
    EXPECT_EQ(counter.points[1], (Point2D{120.0, 0.0}));
    EXPECT_EQ(counter.points[2], (Point2D{120.0, 0.0}));  // no "y"
    EXPECT_EQ(counter.points[3], (Point2D{0.0, 25.5}));
    EXPECT_EQ(counter.ellipseSegments, 32);  // "0x20"
    EXPECT_EQ(counter.lockedEdges, (QList<qint64>{1, 2}));
    EXPECT_TRUE(counter.edgeLabels.isEmpty());
    ASSERT_EQ(d.backsplashes.size(), 1);  // from "splashes"
    EXPECT_EQ(d.backsplashes[0].height, 4.0);
    ASSERT_EQ(d.textAnnotations.size(), 1);
    EXPECT_EQ(d.textAnnotations[0].fontSize, 14.0);
    EXPECT_EQ(d.textAnnotations[0].fontWeight, QStringLiteral("bold"));
    for (qint64 edge = 0; edge < 3; ++edge)
        EXPECT_TRUE(findEdgeAssignment(d.edgeAssignments, kLegacyShape, edge)) << edge;
    EXPECT_EQ(findEdgeAssignment(d.edgeAssignments, kLegacyShape, 2)->priceOverride, 45.0);
    EXPECT_EQ(d.slabs[0].widthIn, 60.0);
    EXPECT_EQ(d.slabs[0].lengthIn, 118.0);
    EXPECT_EQ(d.totalAreaSqft, 21.25);
    EXPECT_EQ(d.edgeMarginPercentage, 0.0);  // present but not a number
    EXPECT_TRUE(d.priceOverrides.isEmpty());
    EXPECT_TRUE(d.unitPriceOverrides.isEmpty());
    EXPECT_TRUE(d.isLocked);
    EXPECT_EQ(d.canvasScale, 0.6);  // "canvasScale" has no alias
    EXPECT_FALSE(d.createdAt->isUtc());
    EXPECT_EQ(d.updatedAt, DateTime::utc(2019, 6, 2, 15, 45, 10));

    const Json written = d.toJson();
    EXPECT_EQ(written["areas"], Json::array());
    EXPECT_EQ(written["shapes"].size(), 2u);
    EXPECT_EQ(written["backsplashes"].size(), 1u);
    EXPECT_FALSE(written.contains("splashes"));
    EXPECT_FALSE(written.contains("projectId"));
    EXPECT_EQ(written["price_overrides"], Json::object());
    EXPECT_EQ(written["created_at"], "2019-06-01T08:30:00.000");
    EXPECT_EQ(written["updated_at"], "2019-06-02T15:45:10.000Z");
    EXPECT_EQ(written["shapes"][0]["installation_context"], "wall_mounted");
    EXPECT_EQ(written["shapes"][0]["edge_labels"], Json::object());
    EXPECT_EQ(CountertopDrawing::fromJson(written), d);
}

TEST(DrawingFixture, LegacyDrawingMigratesIntoOneArea) {
    const CountertopDrawing legacy =
        CountertopDrawing::fromJson(fixtureJson(QStringLiteral("legacy_single_area_drawing.json")));
    ASSERT_TRUE(legacy.isLegacyFormat());
    const CountertopDrawing migrated = legacy.migrateToAreaFormat();

    ASSERT_EQ(migrated.areas.size(), 1);
    const DrawingArea& area = migrated.areas[0];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^area_\\d+$")).match(area.id).hasMatch());
    EXPECT_EQ(area.name, QStringLiteral("Main Area"));
    EXPECT_EQ(area.areaType, AreaType::kitchen);
    EXPECT_EQ(area.shapes, legacy.shapes);
    EXPECT_EQ(area.cutouts, legacy.cutouts);
    EXPECT_EQ(area.backsplashes, legacy.backsplashes);
    EXPECT_EQ(area.slabs, legacy.slabs);
    EXPECT_EQ(area.textAnnotations, legacy.textAnnotations);
    EXPECT_EQ(area.edgeAssignments, legacy.edgeAssignments);
    EXPECT_EQ(area.materialId, legacy.materialId);
    EXPECT_FALSE(area.materialColorId);
    EXPECT_EQ(area.totalAreaSqft, 21.25);
    EXPECT_EQ(area.materialCost, 0.0);
    EXPECT_EQ(area.totalCost, 0.0);
    EXPECT_TRUE(area.edgeOffsets.isEmpty());
    ASSERT_TRUE(area.createdAt);
    EXPECT_FALSE(area.createdAt->isUtc());

    EXPECT_TRUE(migrated.shapes.isEmpty());
    EXPECT_TRUE(migrated.cutouts.isEmpty());
    EXPECT_TRUE(migrated.backsplashes.isEmpty());
    EXPECT_TRUE(migrated.slabs.isEmpty());
    EXPECT_TRUE(migrated.textAnnotations.isEmpty());
    EXPECT_TRUE(migrated.edgeAssignments.isEmpty());
    // What the areas do not hold stays on the document.
    EXPECT_EQ(migrated.edgeOffsets, legacy.edgeOffsets);
    EXPECT_EQ(migrated.bumpouts, legacy.bumpouts);
    EXPECT_EQ(migrated.materialColorId, legacy.materialColorId);
    EXPECT_EQ(migrated.totalAreaSqft, legacy.totalAreaSqft);

    EXPECT_FALSE(migrated.isLegacyFormat());
    EXPECT_EQ(migrated.migrateToAreaFormat(), migrated);
    NonFiniteDrawingReporter reporter;
    const auto reread = parseJson(QByteArrayView(writeJson(migrated.toFiniteJson(reporter))));
    ASSERT_TRUE(reread);
    EXPECT_EQ(CountertopDrawing::fromJson(reread.value()), migrated);
}

TEST(DrawingFixture, MigrationLeavesOtherDrawingsAlone) {
    const CountertopDrawing current = kitchenDrawing();
    CountertopDrawing withTopLevelShapes = current;
    withTopLevelShapes.shapes = current.areas[0].shapes;
    EXPECT_FALSE(withTopLevelShapes.isLegacyFormat());
    EXPECT_EQ(withTopLevelShapes.migrateToAreaFormat(), withTopLevelShapes);

    CountertopDrawing notesOnly;
    notesOnly.id = QStringLiteral("d");
    notesOnly.textAnnotations = current.areas[0].textAnnotations;
    notesOnly.backsplashes = current.areas[0].backsplashes;
    notesOnly.appliances = current.areas[0].appliances;
    EXPECT_FALSE(notesOnly.isLegacyFormat());
    EXPECT_EQ(notesOnly.migrateToAreaFormat(), notesOnly);

    CountertopDrawing slabOnly = notesOnly;
    slabOnly.textAnnotations = {};
    slabOnly.backsplashes = {};
    slabOnly.appliances = {};
    slabOnly.slabs = current.areas[0].slabs.mid(0, 1);
    const CountertopDrawing migrated = slabOnly.migrateToAreaFormat();
    ASSERT_EQ(migrated.areas.size(), 1);
    EXPECT_EQ(migrated.areas[0].slabs.size(), 1);
    EXPECT_TRUE(migrated.areas[0].shapes.isEmpty());
}

// Numbers that JSON cannot hold: "NaN" and "Infinity" texts read by the tolerant rules,
// and values computed later. They must never reach what the program writes out.
TEST(DrawingFixture, NonFiniteNumbersNeverReachWrittenJson) {
    Json json = fixtureJson(QStringLiteral("kitchen_island_drawing.json"));
    json["total_cost"] = "NaN";
    json["canvas_scale"] = "-Infinity";
    json["areas"][1]["shapes"][0]["rotation"] = "Infinity";
    json["areas"][0]["backsplashes"][0]["steps"][0]["extra_height"] = "NaN";
    CountertopDrawing d = CountertopDrawing::fromJson(json);
    ASSERT_TRUE(std::isnan(d.totalCost));
    ASSERT_TRUE(std::isinf(d.canvasScale));
    // One more computed after reading.
    d.areas[0].totalCost = std::numeric_limits<double>::quiet_NaN();

    QStringList reports;
    NonFiniteDrawingReporter reporter([&reports](const QString& message) { reports << message; });
    const CountertopDrawing clean = kitchenDrawing();
    EXPECT_EQ(clean.toFiniteJson(reporter), clean.toJson());
    EXPECT_TRUE(reports.isEmpty());
    const Json finite = d.toFiniteJson(reporter);

    EXPECT_FALSE(containsNonFinite(finite));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Non-finite number in drawing JSON: ")));
    for (const char* path : {"$.areas[0].backsplashes[0].steps[0].extra_height", "$.areas[0].total_cost",
                             "$.areas[1].shapes[0].rotation", "$.total_cost", "$.canvas_scale"})
        EXPECT_TRUE(reports[0].contains(QLatin1String(path))) << path;

    // Written as 0, not as null (which would read back as the field's default).
    const QByteArray text = writeJson(d.toJson());
    EXPECT_FALSE(text.contains("NaN"));
    EXPECT_FALSE(text.contains("Infinity"));
    const CountertopDrawing reread = CountertopDrawing::fromJson(parseJson(QByteArrayView(text)).value());
    EXPECT_EQ(reread.canvasScale, 0.0);
    EXPECT_EQ(reread.totalCost, 0.0);
    EXPECT_EQ(reread.areas[1].shapes[0].rotation, 0.0);
    EXPECT_EQ(CountertopDrawing::fromJson(finite), reread);
}

}  // namespace
}  // namespace calvora
