// Measurements of pieces, corner rules, accessory geometry, offcut waste and the small
// rules of areas, custom items and line styles.
#include "data/models/drawing/countertop_drawing.h"
#include "data/models/drawing/drawing_line_style.h"
#include "data/models/drawing/offcut_waste.h"

#include "drawing_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace calvora {
namespace {

QList<Point2D> pts(std::initializer_list<std::pair<double, double>> list) {
    QList<Point2D> out;
    for (const auto& [x, y] : list)
        out.append(Point2D{x, y});
    return out;
}

CountertopShape shapeOf(ShapeType type, QList<Point2D> points, QString id = QStringLiteral("s")) {
    CountertopShape s;
    s.id = std::move(id);
    s.type = type;
    s.points = std::move(points);
    return s;
}

CountertopShape rectangle(double w, double h) {
    return shapeOf(ShapeType::rectangle, pts({{0, 0}, {w, 0}, {w, h}, {0, h}}));
}

TEST(DrawingGeometry, OffcutWaste) {
    struct Case {
        const char* what;
        QList<Point2D> outline;
        double waste;
    };
    const std::vector<Case> cases{
        {"rectangle", pts({{0, 0}, {100, 0}, {100, 25}, {0, 25}}), 0.0},
        {"right triangle", pts({{0, 0}, {20, 0}, {0, 10}}), 100.0},
        {"L", pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), 0.0},
        {"L closed", pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}}), 0.0},
        {"L the other way round", pts({{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}), 0.0},
        {"U", pts({{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), 0.0},
        {"trapezoid", pts({{0, 0}, {40, 0}, {30, 10}, {10, 10}}), 100.0},
        {"oblique inside corner", pts({{0, 0}, {30, 0}, {30, 10}, {15, 10}, {5, 20}, {0, 20}}), 200.0},
        {"two points", pts({{0, 0}, {10, 0}}), 0.0},
        {"three on a line", pts({{0, 0}, {5, 0}, {10, 0}}), 0.0},
        {"duplicates only", pts({{1, 1}, {1, 1}, {1.0000001, 1}}), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(offcutWasteOf(c.outline), c.waste, 1e-9) << c.what;
}

TEST(DrawingGeometry, AreasOfPieces) {
    CountertopShape ellipse = shapeOf(ShapeType::ellipse, pts({{0, 0}, {60, 0}, {60, 40}}));
    ellipse.ellipseRadiusX = 30.0;
    ellipse.ellipseRadiusY = 20.0;
    EXPECT_NEAR(ellipse.area(), 1884.955592154, 1e-9);
    EXPECT_EQ(ellipse.cutRectangleArea(), 2400.0);
    CountertopShape circle = ellipse;
    circle.ellipseRadiusX = 10.0;
    circle.ellipseRadiusY = 10.0;
    EXPECT_NEAR(circle.perimeter(), 2 * 3.14159265359 * 10, 1e-9);
    CountertopShape halfEllipse = ellipse;
    halfEllipse.ellipseRadiusY.reset();  // measured as the polygon of its points
    EXPECT_EQ(halfEllipse.area(), 1200.0);
    EXPECT_EQ(halfEllipse.perimeter(), 60.0 + 40.0 + std::hypot(60.0, 40.0));
    CountertopShape flat = ellipse;
    flat.ellipseRadiusX = 0.0;
    flat.ellipseRadiusY = 0.0;
    EXPECT_EQ(flat.perimeter(), 0.0);

    const CountertopShape segment = shapeOf(ShapeType::polygon, pts({{0, 0}, {3, 4}}));
    EXPECT_EQ(segment.area(), 0.0);
    EXPECT_EQ(segment.perimeter(), 10.0);
    EXPECT_FALSE(segment.containsPoint(1, 1));
    EXPECT_FALSE(segment.isInternalCorner(0));

    const CountertopShape empty = shapeOf(ShapeType::polygon, {});
    EXPECT_EQ(empty.boundingBox().width(), 0.0);
    EXPECT_EQ(empty.pricingArea(), 0.0);
    EXPECT_FALSE(empty.ellipseGeometry());

    const CountertopShape strip = rectangle(100, 25);
    EXPECT_EQ(strip.billableArea(false, 30), 3000.0);
    EXPECT_EQ(strip.billableArea(false, 20), 2500.0);
    EXPECT_EQ(strip.billableArea(false), 2500.0);
    EXPECT_EQ(strip.billableArea(true), 2500.0);
    EXPECT_GT(strip.signedArea(), 0.0);  // clockwise on the y-down plane

    CountertopShape ledge = rectangle(50, 25);
    Bumpout curve;
    curve.type = BumpoutType::curve;
    curve.edgeId = QStringLiteral("edge_0");
    curve.width = 20;
    curve.depth = 5;
    ledge.bumpouts = {curve};
    EXPECT_EQ(ledge.effectiveArea(), 1250.0 + 100.0);
    EXPECT_EQ(ledge.arcBumpOutStripWaste(), 150.0);
    EXPECT_EQ(ledge.cutRectangleArea(), 1250.0 + 100.0 + 150.0);
    curve.edgeId = QStringLiteral("s_0");  // no "edge_" index: the original edge index
    curve.originalEdgeIndex = 1;           // a 25-long edge
    ledge.bumpouts = {curve};
    EXPECT_EQ(ledge.arcBumpOutStripWaste(), 25.0);
    curve.originalEdgeIndex = -1;
    ledge.bumpouts = {curve};
    EXPECT_EQ(ledge.arcBumpOutStripWaste(), 0.0);
}

TEST(DrawingGeometry, IntegratedBumpouts) {
    // A 100 x 25 counter whose front edge carries a merged 20-wide, 5-deep extension.
    CountertopShape counter = shapeOf(
        ShapeType::polygon, pts({{0, 0}, {100, 0}, {100, 25}, {60, 25}, {60, 30}, {40, 30}, {40, 25}, {0, 25}}));
    Bumpout extension;
    extension.type = BumpoutType::extension;
    extension.width = 20;
    extension.depth = 5;
    extension.insertStartIndex = 3;
    extension.insertedPointCount = 4;
    counter.bumpouts = {extension};
    EXPECT_EQ(counter.integratedStartOf(extension), 3);
    EXPECT_EQ(counter.area(), 2600.0);
    EXPECT_EQ(counter.effectiveArea(), 2600.0 + (100.0 - 20.0) * 5.0);
    EXPECT_EQ(counter.pointsWithoutBumpouts(), pts({{0, 0}, {100, 0}, {100, 25}, {0, 25}}));
    EXPECT_EQ(counter.cutRectangleArea(), counter.effectiveArea());

    // The stored index went stale: the run is found where it now is.
    Bumpout stale = extension;
    stale.insertStartIndex = 1;
    EXPECT_EQ(counter.integratedStartOf(stale), 3);

    // One of its points was dragged away: it no longer fits anywhere and adds nothing.
    CountertopShape dragged = counter;
    dragged.points[4] = Point2D{60, 40};
    EXPECT_EQ(dragged.integratedStartOf(extension), -1);
    EXPECT_EQ(dragged.effectiveArea(), dragged.area());
    EXPECT_EQ(dragged.pointsWithoutBumpouts(), dragged.points);

    Bumpout overlay = extension;
    overlay.insertStartIndex = -1;
    EXPECT_EQ(counter.integratedStartOf(overlay), -1);
}

TEST(DrawingGeometry, ArcsBoxesEllipsesAndContainment) {
    CountertopShape counter = rectangle(100, 25);
    EdgeArc arc;
    arc.edgeId = QStringLiteral("edge_2");
    arc.startPoint = Point2D{100, 25};
    arc.endPoint = Point2D{0, 25};
    arc.controlPoint = Point2D{50, 45};
    counter.edgeArcs = {arc};
    EXPECT_TRUE(counter.hasEdgeArcs());
    EXPECT_EQ(counter.arcAwareOutline().size(), 4 + 15);
    // The curve's apex (t = 1/2, the eighth sample) lies 40 * t * (1 - t) = 10 below the edge.
    EXPECT_DOUBLE_EQ(counter.boundingBox().bottom, 35.0);
    EXPECT_EQ(counter.arcAwareOutline()[2 + 8], (Point2D{50, 35}));
    EXPECT_GT(counter.area(), 2500.0);
    EXPECT_EQ(counter.perimeter(), 250.0);  // arcs are not followed
    EXPECT_GT(counter.pricingArea(), 2500.0);
    // The three reference forms of edge 2; the first matching arc wins.
    for (const QString& ref : {QStringLiteral("edge_2"), QStringLiteral("s_edge_2"), QStringLiteral("s_2")}) {
        EdgeArc first = arc;
        first.id = QStringLiteral("first");
        first.edgeId = ref;
        EdgeArc second = first;
        second.id = QStringLiteral("second");
        counter.edgeArcs = {first, second};
        ASSERT_TRUE(counter.arcForEdge(2)) << ref.toStdString();
        EXPECT_EQ(counter.arcForEdge(2)->id, QStringLiteral("first"));
        EXPECT_FALSE(counter.arcForEdge(1));
    }

    const CountertopShape square = rectangle(10, 10);
    EXPECT_TRUE(square.containsPoint(0, 5));
    EXPECT_TRUE(square.containsPoint(5, 0));
    EXPECT_FALSE(square.containsPoint(10, 5));
    EXPECT_FALSE(square.containsPoint(5, 10));
    EXPECT_EQ(square.center(), (Point2D{5, 5}));

    CountertopShape ellipse = shapeOf(ShapeType::ellipse, pts({{10, 0}, {30, 10}}));
    ellipse.ellipseRadiusX = 4.0;
    ellipse.ellipseRadiusY = 2.0;
    ellipse.ellipseCenter = Point2D{1, 1};
    ellipse.ellipseSegments = 0;
    EXPECT_EQ(ellipse.ellipsePoints().size(), 32);
    EXPECT_EQ(ellipse.ellipsePoints().first(), (Point2D{5, 1}));
    ellipse.ellipseSegments = 1;
    EXPECT_EQ(ellipse.ellipsePoints(), pts({{5, 1}}));
    const auto geometry = ellipse.ellipseGeometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->center, (Point2D{20, 5}));
    EXPECT_EQ(geometry->radiusX, 10.0);
    EXPECT_EQ(geometry->radiusY, 5.0);
    EXPECT_EQ(square.ellipsePoints(), square.points);

    CountertopShape snake = square;
    EXPECT_FALSE(snake.canResumeSnake());
    snake.snakeCenterline = pts({{0, 0}, {10, 0}});
    EXPECT_FALSE(snake.canResumeSnake());
    snake.snakeArmWidth = 25.5;
    EXPECT_TRUE(snake.canResumeSnake());
}

TEST(DrawingGeometry, InsideCornersWhicheverWayTheOutlineRuns) {
    const QList<Point2D> l = pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    QList<Point2D> reversed = l;
    std::reverse(reversed.begin(), reversed.end());
    const CountertopShape clockwise = shapeOf(ShapeType::lShape, l);
    const CountertopShape counter = shapeOf(ShapeType::lShape, reversed);
    for (qint64 i = 0; i < 6; ++i) {
        EXPECT_EQ(clockwise.isInternalCorner(i), i == 3) << i;
        EXPECT_EQ(counter.isInternalCorner(i), i == 2) << i;  // (10, 10) is vertex 2 reversed
    }
    EXPECT_FALSE(clockwise.isInternalCorner(6));
    EXPECT_FALSE(clockwise.isInternalCorner(-1));
    const CountertopShape rect = rectangle(10, 5);
    for (qint64 i = 0; i < 4; ++i)
        EXPECT_FALSE(rect.isInternalCorner(i));
    const CountertopShape straight = shapeOf(ShapeType::polygon, pts({{0, 0}, {5, 0}, {10, 0}, {10, 5}}));
    EXPECT_FALSE(straight.isInternalCorner(1));
}

TEST(DrawingGeometry, CornerRules) {
    CornerConfig rounded;
    rounded.type = CornerType::rounded;
    rounded.radius = 1.5;
    CornerConfig notch;
    notch.type = CornerType::notch;
    notch.chamferSize = 4;

    CountertopShape rect = rectangle(10, 10);
    rect.corners.bottomLeft = notch;
    rect.vertexCorners = {rounded, rounded, rounded};
    const QList<CornerConfig> effective = rect.effectiveVertexCorners();
    EXPECT_EQ(effective, (QList<CornerConfig>{CornerConfig{}, CornerConfig{}, CornerConfig{}, notch}));
    EXPECT_EQ(rect.getCornerConfig(1), rounded);
    EXPECT_EQ(rect.getCornerConfig(3), notch);
    EXPECT_EQ(rect.getCornerConfig(4), CornerConfig{});
    EXPECT_TRUE(rect.hasNonSharpCorners());
    rect.vertexCorners = {CornerConfig{}, rounded, CornerConfig{}, CornerConfig{}};
    EXPECT_EQ(rect.effectiveVertexCorners(), rect.vertexCorners);
    rect.vertexCorners = {};
    EXPECT_EQ(rect.getCornerConfig(4), CornerConfig{});

    CountertopShape polygon = shapeOf(ShapeType::polygon, rect.points);
    polygon.corners.topLeft = rounded;
    EXPECT_EQ(polygon.effectiveVertexCorners(), QList<CornerConfig>(4, CornerConfig{}));
    EXPECT_FALSE(polygon.hasNonSharpCorners());
    EXPECT_EQ(polygon.getCornerConfig(0), CornerConfig{});
    EXPECT_TRUE(shapeOf(ShapeType::polygon, {}).effectiveVertexCorners().isEmpty());

    struct TrimCase {
        CornerType type;
        double radius, chamfer, depth;
        double outline, dimension;
    };
    const double r2 = 2.0 / 1.4142135623730951;
    for (const TrimCase& c : std::vector<TrimCase>{{CornerType::sharp, 5, 5, 5, 0, 0},
                                                   {CornerType::rounded, 1.5, 0, 0, 1.5, 0},
                                                   {CornerType::insideRadius, 2, 9, 9, 2, 0},
                                                   {CornerType::chamfered, 0, 2, 0, r2, r2},
                                                   {CornerType::chamfered, 0, 2, 1.5, 1.5, 1.5},
                                                   {CornerType::customAngle, 0, 3, 0, 3, 3},
                                                   {CornerType::customAngle, 0, 3, 2, 2, 2},
                                                   {CornerType::notch, 0, 3, 0, 3, 3},
                                                   {CornerType::notch, 0, 3, 1, 1, 1},
                                                   {CornerType::bumpOut, 0, 0, 3, 0, 0},
                                                   {CornerType::bumpOut, 0, 2, 3, 2, 2}}) {
        CornerConfig corner;
        corner.type = c.type;
        corner.radius = c.radius;
        corner.chamferSize = c.chamfer;
        corner.depth = c.depth;
        EXPECT_DOUBLE_EQ(corner.effectiveOutgoingValue(), c.outline) << enumTextForm(c.type).toStdString();
        EXPECT_DOUBLE_EQ(corner.dimensionOutgoingValue(), c.dimension) << enumTextForm(c.type).toStdString();
    }

    CornersConfig uniform = CornersConfig::uniform(rounded);
    EXPECT_TRUE(uniform.isUniform());
    EXPECT_FALSE(uniform.allSharp());
    CornersConfig priced = CornersConfig{};
    priced.bottomRight.priceOverride = 10.0;
    EXPECT_FALSE(priced.isUniform());
    EXPECT_TRUE(priced.allSharp());
    EXPECT_EQ(CornersConfig::fromRadius(1.5), uniform);

    Cutout cutout;
    cutout.cornerRadius = 0.5;
    EXPECT_EQ(cutout.effectiveCorners().topLeft.radius, 0.5);
    EXPECT_EQ(cutout.effectiveCorners().bottomLeft.type, CornerType::rounded);
    cutout.cornerRadius = 0.0;
    EXPECT_EQ(cutout.effectiveCorners(), CornersConfig{});
    cutout.corners = priced;
    cutout.cornerRadius = 3.0;
    EXPECT_EQ(cutout.effectiveCorners(), priced);
}

TEST(DrawingGeometry, BacksplashHeightRunsAndShapes) {
    const auto runs = [](Backsplash splash, double length) { return splash.heightRuns(length); };
    Backsplash splash;
    splash.id = QStringLiteral("b");
    splash.height = 4;
    EXPECT_EQ(runs(splash, 60), (QList<HeightRun>{{0, 4, 60}}));
    EXPECT_EQ(splash.profile(60), pts({{0, 0}, {60, 0}, {60, 4}, {0, 4}}));
    EXPECT_EQ(splash.areaSqIn(60), 240.0);
    EXPECT_EQ(splash.maxHeight(), 4.0);
    EXPECT_EQ(runs(splash, 0), (QList<HeightRun>{{0, 4, 0}}));
    EXPECT_NO_THROW(splash.heightRuns(-5));

    splash.steps = {BacksplashStep{10, 20, 14}};
    EXPECT_EQ(runs(splash, 60), (QList<HeightRun>{{0, 4, 10}, {10, 18, 30}, {30, 4, 60}}));
    EXPECT_EQ(splash.profile(60), pts({{0, 0}, {60, 0}, {60, 4}, {30, 4}, {30, 18}, {10, 18}, {10, 4}, {0, 4}}));
    EXPECT_EQ(splash.areaSqIn(60), 520.0);
    EXPECT_EQ(splash.maxHeight(), 18.0);
    EXPECT_EQ(splash.cutProfile(60), pts({{0, 18}, {60, 18}, {60, 14}, {30, 14}, {30, 0}, {10, 0}, {10, 14}, {0, 14}}));
    EXPECT_TRUE(runs(splash, 0).isEmpty());
    EXPECT_EQ(splash.profile(0), pts({{0, 0}, {0, 0}}));
    EXPECT_EQ(splash.areaSqIn(0), 0.0);
    EXPECT_THROW(splash.heightRuns(-1), std::invalid_argument);
    EXPECT_THROW(splash.toVirtualShape(-1), std::invalid_argument);

    splash.steps = {BacksplashStep{0, 30, 2}, BacksplashStep{20, 30, 6}};
    EXPECT_EQ(runs(splash, 60), (QList<HeightRun>{{0, 6, 20}, {20, 10, 50}, {50, 4, 60}}));
    splash.steps = {BacksplashStep{0, 20, 5}, BacksplashStep{20, 20, 5}};
    EXPECT_EQ(runs(splash, 60), (QList<HeightRun>{{0, 9, 40}, {40, 4, 60}}));
    splash.steps = {BacksplashStep{30, 30, 6}};
    EXPECT_EQ(runs(splash, 40), (QList<HeightRun>{{0, 4, 30}, {30, 10, 40}}));
    splash.steps = {BacksplashStep{50, 10, 20}};
    EXPECT_EQ(runs(splash, 40), (QList<HeightRun>{{0, 4, 40}}));
    EXPECT_EQ(splash.maxHeight(), 24.0);
    splash.steps = {BacksplashStep{10, 0, 8}, BacksplashStep{10, 20, -3}};
    EXPECT_EQ(runs(splash, 40), (QList<HeightRun>{{0, 4, 40}}));
    EXPECT_EQ(splash.maxHeight(), 12.0);  // the highest point counts every step's height
    splash.steps = {BacksplashStep{10, 20, -3}};
    EXPECT_EQ(splash.maxHeight(), 4.0);

    splash.steps = {BacksplashStep{10, 20, 14}};
    Seam seam;
    seam.id = QStringLiteral("k");
    seam.position = 30;
    splash.seams = {seam};
    const CountertopShape virtualSplash = splash.toVirtualShape(60);
    EXPECT_EQ(virtualSplash.id, QStringLiteral("b"));
    EXPECT_EQ(virtualSplash.type, ShapeType::rectangle);
    EXPECT_EQ(virtualSplash.label, QStringLiteral("Backsplash"));
    EXPECT_EQ(virtualSplash.points, splash.cutProfile(60));
    EXPECT_EQ(virtualSplash.seams, splash.seams);
    EXPECT_FALSE(virtualSplash.isBacksplash);

    Waterfall waterfall;
    waterfall.id = QStringLiteral("w");
    waterfall.height = 36;
    waterfall.seams = splash.seams;
    const CountertopShape leg = waterfall.toVirtualShape(25.5);
    CountertopShape expected;
    expected.id = QStringLiteral("w");
    expected.points = pts({{0, 0}, {25.5, 0}, {25.5, 36}, {0, 36}});
    expected.label = QStringLiteral("Waterfall");
    expected.seams = splash.seams;
    EXPECT_EQ(leg, expected);

    Mitered mitered;
    mitered.id = QStringLiteral("m");
    mitered.depth = 4;
    EXPECT_EQ(mitered.toVirtualShape(50).points, pts({{0, 0}, {50, 0}, {50, 4}, {0, 4}}));
    EXPECT_EQ(mitered.toVirtualShape(50).label, QStringLiteral("Mitered Edge"));
}

TEST(DrawingGeometry, AreaRules) {
    struct NameCase {
        const char* name;
        AreaType type;
    };
    for (const NameCase& c : std::vector<NameCase>{{" Kitchen ", AreaType::kitchen},
                                                   {"Shower", AreaType::bathroom},
                                                   {"Tub Surround", AreaType::bathroom},
                                                   {"Shower Wall", AreaType::showerWall},
                                                   {"Outdoor Kitchen", AreaType::outdoor},
                                                   {"Accent Wall", AreaType::wallCladding},
                                                   {"FIREPLACE SURROUND", AreaType::fireplace},
                                                   {"Kitchen 2", AreaType::custom},
                                                   {"Master bathroom", AreaType::custom},
                                                   {"Cozinha", AreaType::custom},
                                                   {"", AreaType::custom}})
        EXPECT_EQ(areaTypeFromName(QString::fromUtf8(c.name)), c.type) << c.name;

    DrawingArea area;
    EXPECT_EQ(area.minBillableWidth(10), 10.0);
    area.narrowStripRule = false;
    EXPECT_EQ(area.minBillableWidth(10), 0.0);
    area.narrowStripRule = true;
    EXPECT_EQ(area.minBillableWidth(0), 12.0);
    EXPECT_EQ(area.minBillableWidth(18), 18.0);
    EXPECT_EQ(area.minBillableWidth(-5), 12.0);
    EXPECT_EQ(area.minBillableWidth(std::numeric_limits<double>::quiet_NaN()), 12.0);

    EXPECT_FALSE(area.hasNarrowPiece());
    area.shapes = {rectangle(100, 25)};
    EXPECT_FALSE(area.hasNarrowPiece());
    area.shapes.append(rectangle(100, 6));
    EXPECT_TRUE(area.hasNarrowPiece());
    EXPECT_EQ(area.shapes[1].billableArea(false, 12), 1200.0);
}

TEST(DrawingGeometry, CustomItemAmounts) {
    struct AmountCase {
        const char* what;
        const char* mode;
        bool isPercentage;
        qint64 quantity;
        double unitPrice;
        std::optional<double> areaQuantity;
        const char* type;
        double base;
        double amount;
        const char* resolved;
    };
    for (const AmountCase& c : std::vector<AmountCase>{
             {"fixed", "fixed", false, 3, 19.99, {}, "charge", 0, 59.97, "fixed"},
             {"fixed credit", "fixed", false, 3, 19.99, {}, "credit", 0, -59.97, "fixed"},
             {"percentage", "percentage", false, 1, 10, {}, "charge", 1234.56, 123.46, "percentage"},
             {"percentage twice", "percentage", false, 2, 10, {}, "charge", 1234.56, 246.91, "percentage"},
             {"percentage of nothing", "percentage", false, 1, 10, {}, "charge", 0, 0, "percentage"},
             {"older percentage flag", "fixed", true, 1, 10, {}, "charge", 200, 20, "percentage"},
             {"per area beats the flag", "per_area", true, 3, 8.4, 12.5, "charge", 999, 105, "per_area"},
             {"per area without a quantity", "per_area", false, 3, 8.4, {}, "charge", 0, 0, "per_area"},
             {"unknown mode", "weekly", false, 2, 5, {}, "Credit", 0, 10, "fixed"},
             {"half cent away from zero", "fixed", false, 1, 0.125, {}, "credit", 0, -0.13, "fixed"}}) {
        DrawingCustomItem item;
        item.pricingMode = QString::fromLatin1(c.mode);
        item.isPercentage = c.isPercentage;
        item.quantity = c.quantity;
        item.unitPrice = c.unitPrice;
        item.areaQuantity = c.areaQuantity;
        item.type = QString::fromLatin1(c.type);
        EXPECT_EQ(item.resolvedPricingMode(), QString::fromLatin1(c.resolved)) << c.what;
        EXPECT_DOUBLE_EQ(item.amountWithBase(c.base), c.amount) << c.what;
    }
}

TEST(DrawingGeometry, LineStyleColoursAndDashes) {
    struct ColourCase {
        const char* text;
        quint32 argb;
    };
    for (const ColourCase& c : std::vector<ColourCase>{{"#FF9800", 0xFFFF9800u},
                                                       {"80FF9800", 0x80FF9800u},
                                                       {"ff9800", 0xFFFF9800u},
                                                       {"FF#9800", 0xFFFF9800u},
                                                       {"#FFF", 0xFF9E9E9Eu},
                                                       {"", 0xFF9E9E9Eu},
                                                       {"##FF9800", 0xFF9E9E9Eu},
                                                       {"#GGGGGG", 0xFF9E9E9Eu}}) {
        DrawingLineStyle style;
        style.color = QString::fromLatin1(c.text);
        EXPECT_EQ(style.colorValue(), c.argb) << c.text;
    }
    DrawingLineStyle style;
    EXPECT_FALSE(style.dashPattern());
    style.linePattern = LinePattern::dashed;
    EXPECT_EQ(style.dashPattern(), (QList<double>{8, 4}));
    style.linePattern = LinePattern::dotted;
    EXPECT_EQ(style.dashPattern(), (QList<double>{2, 3}));
    style.linePattern = LinePattern::dashDot;
    EXPECT_EQ(style.dashPattern(), (QList<double>{8, 3, 2, 3}));
}

}  // namespace
}  // namespace calvora
