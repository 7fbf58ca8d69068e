// Equality, hash and text form of the drawing records, and what copies share.
#include "data/models/drawing/countertop_drawing.h"
#include "data/models/drawing/countertop_material.h"
#include "data/models/drawing/drawing_line_style.h"
#include "data/models/drawing/drawing_revision.h"
#include "data/models/drawing/edge_finish.h"
#include "data/models/drawing/shape_library_item.h"

#include "drawing_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

using drawing_test::fixtureJson;
using drawing_test::js;
using drawing_test::recordFieldNames;

QStringList names(const char* spaced) {
    return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The declared order of every record's fields: the order of equality, hash, text form and
// of the keys written.
TEST(DrawingValueSemantics, FieldsInDeclaredOrder) {
    EXPECT_EQ(recordFieldNames<CountertopDrawing>(),
              names("id projectId currentRevisionId materialId materialColorId materialName areaStones name "
                    "isPrimary thicknessCm areas shapes cutouts textAnnotations backsplashes waterfalls mitpieces "
                    "edgeOffsets centerlineOffsets bumpouts appliances edgeArcs dimensionAnnotations "
                    "edgeAssignments totalAreaSqft totalPerimeterFt splashAreaSqft waterfallAreaSqft slabs "
                    "colorOptions materialCost fabricationCost edgeFinishCost applianceEdgeCost splashCost "
                    "waterfallCost miteredEdgeCost cutoutCost cornerCurveCost installationCost transportCost "
                    "templateCost removalCost sealingCost servicesCost wasteMarginPercentage edgeMarginPercentage "
                    "totalCost currency version isLocked thumbnailUrl pdfUrl createdAt updatedAt canvasScale "
                    "canvasOffsetX canvasOffsetY priceListId priceListRevision taxRateId customTaxRate "
                    "useCustomTaxRate taxInclusive discountType discountValue discountPresetId discountAmount "
                    "discountAppliesToTax priceOverrides unitPriceOverrides taxableOverrides customItems products "
                    "customSplashHeights guidesX guidesY showPriceDetails groupCutoutLineItems billToType "
                    "billToAccountId pricingTierId observations"));
    EXPECT_EQ(recordFieldNames<DrawingArea>(),
              names("id name description quantity areaType orientation installationContext shapes cutouts "
                    "backsplashes waterfalls mitpieces edgeOffsets centerlineOffsets slabs textAnnotations "
                    "appliances edgeArcs edgeAssignments materialId materialColorId customColorName "
                    "customColorPrice customColorCost customColorByTheSlab customColorImageUrl "
                    "customColorThickness customColorFinish finishOverride customColorSlabLength "
                    "customColorSlabWidth materialOptions activeMaterialOptionIndex separateMaterialLayouts "
                    "separateMaterialDrawings materialLayouts edgeFinishId materialPriceOverride "
                    "materialPricedBySlab narrowStripRule materialSlabCount edgePriceOverride slabLayoutPositions "
                    "shapeSlabAssignments slabLayoutRotations totalAreaSqft totalPerimeterFt splashAreaSqft "
                    "waterfallAreaSqft materialCost edgeFinishCost splashCost cutoutCost totalCost "
                    "magicLayoutSnapshot createdAt updatedAt"));
    EXPECT_EQ(recordFieldNames<MaterialOption>(),
              names("id materialId customColorName customColorPrice customColorCost customColorByTheSlab "
                    "customColorImageUrl customColorThickness customColorFinish customColorSlabLength "
                    "customColorSlabWidth materialPriceOverride materialPricedBySlab materialSlabCount label"));
    EXPECT_EQ(recordFieldNames<MaterialSlabLayout>(),
              names("slabs seams shapePoints positions assignments rotations room"));
    EXPECT_EQ(recordFieldNames<CountertopShape>(),
              names("id type points unit rotation label innerWidth innerHeight innerCornerAngle edgeFinishId "
                    "materialId appliedServices isBacksplash isWaterfall isMitered parentShapeId parentEdgeId "
                    "isLocked hiddenOnQuote corners vertexCorners seams edgeArcs bumpouts edgeLabels lockedEdges "
                    "ellipseRadiusX ellipseRadiusY ellipseCenter ellipseSegments orientation installationContext "
                    "snakeCenterline snakeArmWidth segmentDepths"));
    EXPECT_EQ(recordFieldNames<CornerConfig>(),
              names("type radius chamferSize angle depth cornerCurvePriceTypeId priceOverride"));
    EXPECT_EQ(recordFieldNames<CornersConfig>(), names("topLeft topRight bottomRight bottomLeft"));
    EXPECT_EQ(recordFieldNames<AppliedService>(), names("id servicePriceId name category unitPrice unit quantity"));
    EXPECT_EQ(recordFieldNames<Seam>(),
              names("id position orientation label startPoint endPoint segmentIndex createdByMagic"));
    EXPECT_EQ(recordFieldNames<EdgeArc>(),
              names("id edgeId startPoint endPoint controlPoint controlPoint2 type curvature isInset"));
    EXPECT_EQ(recordFieldNames<Bumpout>(),
              names("id shapeId edgeId type width depth offsetFromStart cornerRadius label leftAngleDegrees "
                    "rightAngleDegrees insertStartIndex insertedPointCount originalEdgeIndex price"));
    EXPECT_EQ(recordFieldNames<Cutout>(),
              names("id type shapeId position dimensions cornerRadius corners label cutoutPriceTypeId "
                    "cutoutPriceTypeName price productPrice isLocked rotation sinkType bowlCount cooktopType "
                    "burnerCount cutoutShape faucetHoleCount showCenterline centerFromRight centerFromBottom "
                    "allowDiscount productPriceTaxable suppliedByClient manualPrice sourcePieceId "
                    "inventoryStatus productDescription"));
    EXPECT_EQ(recordFieldNames<Backsplash>(),
              names("id edgeId height unit seams materialId priceOverride edgeFinishId steps"));
    EXPECT_EQ(recordFieldNames<Waterfall>(), names("id edgeId height gap unit seams materialId"));
    EXPECT_EQ(recordFieldNames<Mitered>(), names("id edgeId depth unit seams materialId priceOverride"));
    EXPECT_EQ(recordFieldNames<DrawingAppliance>(),
              names("id type position width depth label rotation color opacity isLocked"));
    EXPECT_EQ(recordFieldNames<DimensionAnnotation>(),
              names("id type targetId edgeIndex labelPosition offset style isVisible isCustomPosition "
                    "customLabel rotation color fontSize"));
    EXPECT_EQ(recordFieldNames<Point2D>(), names("x y"));
    EXPECT_EQ(recordFieldNames<Dimensions>(), names("width height"));
    EXPECT_EQ(recordFieldNames<BacksplashStep>(), names("offset width extraHeight"));
    EXPECT_EQ(recordFieldNames<EdgeOffset>(), names("id edgeId distance unit"));
    EXPECT_EQ(recordFieldNames<CenterlineOffset>(), names("id edgeId distance unit"));
    EXPECT_EQ(recordFieldNames<EdgeFinishAssignment>(), names("primaryFinishId secondaryFinishId priceOverride"));
    EXPECT_EQ(recordFieldNames<CountertopMaterial>(),
              names("id companyId name category color finish description sku thicknessCm pricePerSqft "
                    "costPerSqft costPerSlab priceType edgeFinishPricePerFt cutoutPrice splashPricePerSqft "
                    "installationPricePerSqft transportBasePrice templatePrice currency stockQuantity supplier "
                    "supplierId origin imageUrl thumbnailUrl isSystem isActive sourcePieceId isCustomOneTime "
                    "customSlabPrice"));
    EXPECT_EQ(recordFieldNames<EdgeFinish>(),
              names("id companyId name code description pricePerFt flatRate priceType currency imageUrl "
                    "thumbnailUrl svgPath color isSystem isActive isPremium"));
    EXPECT_EQ(recordFieldNames<DrawingLineStyle>(),
              names("id companyId name shortName slug color linePattern strokeWidth kerf offset dxfExport "
                    "styleType subType isActive sortOrder"));
    EXPECT_EQ(recordFieldNames<Slab>(),
              names("id widthIn lengthIn x y label materialId outlinePoints sourcePieceId sourceImageUrl "
                    "isLocked hiddenOnQuote imageOffsetX imageOffsetY imageScale imageRotation createdAt"));
    EXPECT_EQ(recordFieldNames<ColorOption>(),
              names("id name materialId edgeFinishId order isDefault notes totalCost materialCost edgeCost "
                    "createdAt updatedAt"));
    EXPECT_EQ(recordFieldNames<DrawingCustomItem>(),
              names("id name description quantity unitPrice type isPercentage pricingMode areaQuantity "
                    "areaUnit areaId unitCost"));
    EXPECT_EQ(recordFieldNames<DrawingProduct>(), names("productId name quantity unitPrice brand areaId"));
    EXPECT_EQ(recordFieldNames<TextAnnotation>(),
              names("id text position fontSize fontWeight color rotation maxWidth createdBy createdByName "
                    "createdByAvatar createdAt updatedAt status comments"));
    EXPECT_EQ(recordFieldNames<AnnotationComment>(),
              names("id userId userName userAvatar text createdAt resolved mentions attachments"));
    EXPECT_EQ(recordFieldNames<CommentAttachment>(), names("id url name mimeType size"));
    EXPECT_EQ(recordFieldNames<DrawingRevision>(),
              names("id drawingId revisionNumber source sourceLabel notes thumbnailUrl createdAt createdById "
                    "createdByName snapshot summary changes quotes"));
    EXPECT_EQ(recordFieldNames<RevisionSummary>(), names("shapesCount cutoutsCount totalAreaSqft totalCost currency"));
    EXPECT_EQ(recordFieldNames<RevisionChange>(), names("type category count description"));
    EXPECT_EQ(recordFieldNames<RevisionQuote>(), names("id number status total currency"));
    EXPECT_EQ(recordFieldNames<ShapeLibraryFolder>(),
              names("id companyId parentId name sortOrder itemsCount createdAt updatedAt"));
    EXPECT_EQ(recordFieldNames<ShapeLibraryItem>(),
              names("id companyId folderId name description thumbnailUrl data createdBy sortOrder creator "
                    "createdAt updatedAt"));
    EXPECT_EQ(recordFieldNames<ShapeLibraryItemCreator>(), names("id name"));
}

CountertopDrawing fixtureDrawing() {
    return CountertopDrawing::fromJson(fixtureJson(QStringLiteral("kitchen_island_drawing.json")));
}

TEST(DrawingValueSemantics, DrawingsReadFromTheSameTextAreEqualAndHashAlike) {
    const CountertopDrawing a = fixtureDrawing();
    const CountertopDrawing b = fixtureDrawing();
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<CountertopDrawing>{}(a), std::hash<CountertopDrawing>{}(b));
    EXPECT_EQ(a.areas[0], b.areas[0]);
    EXPECT_EQ(qHash(a.areas[0]), qHash(b.areas[0]));
    EXPECT_EQ(a.areas[0].materialOptions[0], b.areas[0].materialOptions[0]);
    const MaterialSlabLayout& la = *a.areas[0].materialLayouts.find(QStringLiteral("primary"));
    const MaterialSlabLayout& lb = *b.areas[0].materialLayouts.find(QStringLiteral("primary"));
    EXPECT_EQ(la, lb);
    EXPECT_EQ(qHash(la), qHash(lb));
    EXPECT_TRUE(recordToString(a).startsWith(QStringLiteral("CountertopDrawing(id: dr-5f1e2d3c, projectId: 1042, ")));
}

TEST(DrawingValueSemantics, EveryFieldCounts) {
    const CountertopDrawing base = fixtureDrawing();
    const auto differs = [&](const char* what, auto change) {
        CountertopDrawing other = base;
        change(other);
        EXPECT_NE(other, base) << what;
    };
    differs("updatedAt", [](CountertopDrawing& d) { d.updatedAt = DateTime::utc(2030, 1, 1); });
    differs("canvasOffsetX", [](CountertopDrawing& d) { d.canvasOffsetX += 1.0; });
    differs("totalCost", [](CountertopDrawing& d) { d.totalCost += 0.01; });
    differs("guidesY", [](CountertopDrawing& d) { d.guidesY.append(1.0); });
    differs("areaStones", [](CountertopDrawing& d) { d.areaStones = {}; });
    differs("areas reordered", [](CountertopDrawing& d) { d.areas.swapItemsAt(0, 1); });
    differs("a slab photo offset deep inside", [](CountertopDrawing& d) { d.areas[0].slabs[0].imageOffsetX = 9.0; });
    differs("a comment resolved",
            [](CountertopDrawing& d) { d.areas[0].textAnnotations[0].comments[0].resolved = true; });
    differs("a snapshot's placement", [](CountertopDrawing& d) {
        DrawingArea snapshot = *d.areas[0].magicLayoutSnapshot;
        snapshot.slabLayoutPositions = {};
        d.areas[0].magicLayoutSnapshot = snapshot;
    });
    differs("a cutout's centre lines",
            [](CountertopDrawing& d) { d.areas[1].cutouts[0].showCenterline = CenterlineType::both; });

    // Maps compare by key whatever the order of their entries, and hash alike.
    CountertopDrawing reordered = base;
    OrderedMap<QString, double> overrides;
    const auto keys = base.priceOverrides.keys();
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        overrides.insert(*it, base.priceOverrides.value(*it));
    reordered.priceOverrides = overrides;
    EdgeLabelMap labels;
    labels.insert(5, QStringLiteral("Left return"));
    labels.insert(0, QStringLiteral("Back wall"));
    reordered.areas[0].shapes[0].edgeLabels = labels;
    EXPECT_EQ(reordered, base);
    EXPECT_EQ(qHash(reordered), qHash(base));
    EXPECT_NE(recordToString(reordered), recordToString(base));
}

TEST(DrawingValueSemantics, RealNumbersAndDateTimes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CountertopDrawing a;
    a.id = QStringLiteral("d");
    a.projectId = QStringLiteral("p");
    CountertopDrawing b = a;

    a.totalAreaSqft = 0.0;
    b.totalAreaSqft = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_TRUE(recordToString(b).contains(QStringLiteral("totalAreaSqft: -0.0")));
    EXPECT_TRUE(recordToString(a).contains(QStringLiteral("totalAreaSqft: 0.0")));

    a.totalCost = nan;
    b.totalCost = nan;
    EXPECT_EQ(a, b);  // a NaN field equals the same NaN
    EXPECT_EQ(qHash(a), qHash(b));

    // Inside a list a NaN equals nothing: only the very same list compares equal.
    a.guidesX = {1.0, nan};
    b.guidesX = {1.0, nan};
    EXPECT_NE(a, b);
    b.guidesX = a.guidesX;
    EXPECT_EQ(a, b);
    const CountertopDrawing& same = a;
    EXPECT_EQ(a, same);
    EXPECT_EQ(qHash(a), qHash(a));

    const DateTime utc = DateTime::utc(2024, 3, 1, 10);
    b.createdAt = utc;
    a.createdAt = utc.toLocal();
    ASSERT_TRUE(a.createdAt->isAtSameMomentAs(*b.createdAt));
    EXPECT_NE(a, b);
    a.createdAt = utc;
    EXPECT_EQ(a, b);
    EXPECT_TRUE(recordToString(a).contains(QStringLiteral("createdAt: 2024-03-01 10:00:00.000Z")));

    Point2D p{0.0, 1.0};
    Point2D q{-0.0, 1.0};
    EXPECT_EQ(p, q);
    EXPECT_EQ(qHash(p), qHash(q));
}

TEST(DrawingValueSemantics, AreasAndLayouts) {
    const CountertopDrawing d = fixtureDrawing();
    DrawingArea withSnapshot = d.areas[0];
    DrawingArea without = withSnapshot;
    without.magicLayoutSnapshot.reset();
    EXPECT_NE(withSnapshot, without);
    EXPECT_TRUE(recordToString(withSnapshot).contains(QStringLiteral("magicLayoutSnapshot: DrawingArea(id: ")));
    EXPECT_TRUE(recordToString(without).contains(QStringLiteral("magicLayoutSnapshot: null")));
    EXPECT_TRUE(
        recordToString(without).contains(QStringLiteral("areaType: AreaType.kitchen, "
                                                        "orientation: PieceOrientation.horizontal, "
                                                        "installationContext: InstallationContext.countertop")));
    DrawingArea wall = without;
    wall.installationContext = InstallationContext::wallMounted;
    EXPECT_TRUE(recordToString(wall).contains(QStringLiteral("InstallationContext.wallMounted")));

    DrawingArea ruleOff = without;
    ruleOff.narrowStripRule = false;
    DrawingArea ruleUnset = without;
    ruleUnset.narrowStripRule.reset();
    EXPECT_NE(ruleOff, ruleUnset);

    EXPECT_EQ(recordToString(MaterialSlabLayout{}),
              QStringLiteral("MaterialSlabLayout(slabs: [], seams: {}, shapePoints: {}, positions: {}, "
                             "assignments: {}, rotations: {}, room: null)"));
    MaterialOption option;
    option.id = QStringLiteral("o");
    EXPECT_TRUE(recordToString(option).startsWith(QStringLiteral("MaterialOption(id: o, materialId: null, ")));
    EXPECT_TRUE(recordToString(option).contains(QStringLiteral("customColorByTheSlab: false")));
}

TEST(DrawingValueSemantics, ShapeRecords) {
    const Json shapeJson =
        js("{'id': 's', 'type': 'polygon', 'points': [{'x': 0, 'y': 0}, {'x': 10, 'y': 0}, {'x': 10, 'y': 5}], "
           "'locked_edges': [0, 2]}");
    const CountertopShape shape = CountertopShape::fromJson(shapeJson);

    CountertopShape reversed = shape;
    std::reverse(reversed.points.begin(), reversed.points.end());
    EXPECT_NE(reversed, shape);
    CountertopShape lockedOtherOrder = shape;
    lockedOtherOrder.lockedEdges = {2, 0};
    EXPECT_NE(lockedOtherOrder, shape);

    CountertopShape emptyDepths = shape;
    emptyDepths.segmentDepths = QList<double>{};
    EXPECT_NE(emptyDepths, shape);
    EXPECT_TRUE(recordToString(shape).endsWith(QStringLiteral("segmentDepths: null)")));
    EXPECT_TRUE(recordToString(emptyDepths).endsWith(QStringLiteral("segmentDepths: [])")));
    EXPECT_TRUE(
        recordToString(shape).contains(QStringLiteral("type: ShapeType.polygon, points: [Point2D(x: 0.0, y: 0.0), ")));

    Cutout cutout;
    cutout.id = QStringLiteral("c");
    Cutout sharpCorners = cutout;
    sharpCorners.corners = CornersConfig{};
    EXPECT_NE(cutout, sharpCorners);
    Cutout centred = cutout;
    centred.showCenterline = CenterlineType::horizontal;
    EXPECT_NE(cutout, centred);
    EXPECT_TRUE(recordToString(centred).contains(QStringLiteral("showCenterline: CenterlineType.horizontal")));

    CornersConfig corners;
    corners.bottomRight.type = CornerType::notch;
    EXPECT_TRUE(recordToString(corners).startsWith(
        QStringLiteral("CornersConfig(topLeft: CornerConfig(type: CornerType.sharp, radius: 0.0, ")));
    EXPECT_LT(recordToString(corners).indexOf(QStringLiteral("topRight")),
              recordToString(corners).indexOf(QStringLiteral("CornerType.notch")));

    Seam seam;
    seam.id = QStringLiteral("x");
    Seam started = seam;
    started.startPoint = Point2D{1.0, 2.0};
    EXPECT_NE(seam, started);
    EXPECT_TRUE(recordToString(seam).contains(QStringLiteral("startPoint: null")));

    // Two record types with the same fields print, hash and compare apart.
    const Json offsetJson = js("{'id': 'o', 'edgeId': 's_0', 'distance': 2}");
    const EdgeOffset edgeOffset = EdgeOffset::fromJson(offsetJson);
    const CenterlineOffset centerline = CenterlineOffset::fromJson(offsetJson);
    EXPECT_NE(recordToString(edgeOffset).left(12), recordToString(centerline).left(12));
    EXPECT_NE(qHash(edgeOffset), qHash(centerline));
    static_assert(!std::equality_comparable_with<EdgeOffset, CenterlineOffset>);
}

TEST(DrawingValueSemantics, MaterialSlabRevisionAnnotationAndLibraryRecords) {
    const CountertopDrawing d = fixtureDrawing();
    TextAnnotation note = d.areas[0].textAnnotations[0];
    AnnotationComment second = note.comments[0];
    second.id = QStringLiteral("cm-2");
    note.comments.append(second);
    TextAnnotation swapped = note;
    swapped.comments.swapItemsAt(0, 1);
    EXPECT_NE(note, swapped);
    TextAnnotation moved = note;
    moved.position = Point2D{note.position.x, note.position.y};
    EXPECT_EQ(moved, note);
    EXPECT_EQ(qHash(moved), qHash(note));

    AnnotationComment mentions = note.comments[0];
    std::reverse(mentions.mentions.begin(), mentions.mentions.end());
    EXPECT_NE(mentions, note.comments[0]);

    const Slab a = Slab::fromJson(js("{'id': 's', 'outline_points': [{'x': 0, 'y': 1}, {'y': 0.5, 'x': 1}]}"));
    const Slab b = Slab::fromJson(js("{'id': 's', 'outline_points': [{'y': 1, 'x': 0}, {'x': 1, 'y': 0.5}]}"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    const Slab none = Slab::fromJson(js("{'id': 's'}"));
    const Slab empty = Slab::fromJson(js("{'id': 's', 'outline_points': []}"));
    EXPECT_NE(none, empty);
    EXPECT_TRUE(recordToString(none).contains(QStringLiteral("outlinePoints: null")));
    EXPECT_TRUE(recordToString(empty).contains(QStringLiteral("outlinePoints: []")));

    const DrawingRevision revision = DrawingRevision::fromJson(js("{'revision_number': 1, 'source': 'manual'}"));
    DrawingRevision summarised = revision;
    summarised.summary = RevisionSummary{};
    EXPECT_NE(revision, summarised);
    EXPECT_TRUE(recordToString(revision).contains(QStringLiteral("summary: null")));
    DrawingRevision withSnapshot = revision;
    withSnapshot.snapshot = js("{'b': [1, 2], 'a': {'y': 1, 'x': 2}}");
    DrawingRevision sameSnapshot = revision;
    sameSnapshot.snapshot = js("{'a': {'x': 2, 'y': 1}, 'b': [1, 2]}");
    EXPECT_EQ(withSnapshot, sameSnapshot);
    EXPECT_EQ(qHash(withSnapshot), qHash(sameSnapshot));

    CountertopMaterial material;
    CountertopMaterial costed = material;
    costed.costPerSqft = 0.0;
    EXPECT_NE(material, costed);

    RevisionChange counted;
    counted.count = 0;
    EXPECT_NE(RevisionChange{}, counted);

    ShapeLibraryItem item;
    ShapeLibraryItem created = item;
    created.creator = ShapeLibraryItemCreator{7, QStringLiteral("Ann")};
    EXPECT_NE(item, created);
    EXPECT_TRUE(recordToString(created).contains(QStringLiteral("creator: ShapeLibraryItemCreator(id: 7, name: Ann)")));
}

// Copies share every list, map and nested record they did not change, so a history of
// snapshots costs little and comparing two versions skips what an edit left alone.
TEST(DrawingValueSemantics, CopiesShareWhatTheyDoNotChange) {
    const CountertopDrawing original = fixtureDrawing();
    CountertopDrawing edited = original;
    EXPECT_EQ(edited.areas.constData(), original.areas.constData());

    edited.areas[0].name = QStringLiteral("Kitchen (revised)");
    EXPECT_EQ(original.areas[0].name, QStringLiteral("Kitchen"));
    EXPECT_NE(edited.areas.constData(), original.areas.constData());
    // The other area and the untouched parts of the edited one are still shared.
    EXPECT_EQ(edited.areas[1].shapes.constData(), original.areas[1].shapes.constData());
    EXPECT_EQ(edited.areas[0].shapes.constData(), original.areas[0].shapes.constData());
    EXPECT_TRUE(edited.areas[0].magicLayoutSnapshot.isSharedWith(original.areas[0].magicLayoutSnapshot));
    EXPECT_TRUE(edited.areas[0].materialLayouts.isSharedWith(original.areas[0].materialLayouts));
    EXPECT_TRUE(edited.priceOverrides.isSharedWith(original.priceOverrides));
    EXPECT_NE(edited, original);
    EXPECT_EQ(edited.areas[1], original.areas[1]);

    // A migrated drawing hands its lists to the new area without copying them.
    CountertopDrawing legacy;
    legacy.shapes = original.areas[0].shapes;
    const CountertopDrawing migrated = legacy.migrateToAreaFormat();
    EXPECT_EQ(migrated.areas[0].shapes.constData(), original.areas[0].shapes.constData());
}

}  // namespace
}  // namespace calvora
