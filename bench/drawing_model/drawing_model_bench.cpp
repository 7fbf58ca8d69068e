// Costs of the drawing document on a large drawing (10 areas of 20 pieces, 200 pieces in
// all, each with corners, seams, an arc, labels and edge finishes; splashes, cutouts, slabs
// and placements per area): reading and writing its JSON, and the editor's history of 50
// snapshots, one edit apart, in time and in memory.
#include "data/models/drawing/countertop_drawing.h"

#include "core/json/json_io.h"
#include "core/utils/finite_json.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QList>
#include <QString>

namespace calvora {
namespace {

constexpr int kAreas = 10;
constexpr int kShapesPerArea = 20;

QString benchId(const char* kind, int a, int b = 0) {
    return QStringLiteral("%1-%2-%3-4a5b-8c6d-%4")
        .arg(QLatin1String(kind))
        .arg(a, 4, 10, QLatin1Char('0'))
        .arg(b, 4, 10, QLatin1Char('0'))
        .arg(a * 1000 + b, 12, 10, QLatin1Char('0'));
}

CountertopShape benchShape(int area, int index) {
    CountertopShape s;
    s.id = benchId("shape", area, index);
    s.type = index % 3 == 0 ? ShapeType::lShape : ShapeType::rectangle;
    const double x = index * 150.0;
    if (s.type == ShapeType::lShape) {
        s.points = {{x, 0}, {x + 144, 0}, {x + 144, 25.5}, {x + 25.5, 25.5}, {x + 25.5, 110}, {x, 110}};
        s.innerWidth = 118.5;
        s.innerHeight = 84.5;
    } else {
        s.points = {{x, 0}, {x + 120, 0}, {x + 120, 25.5}, {x, 25.5}};
    }
    s.label = QStringLiteral("Piece %1").arg(index);
    s.edgeFinishId = QStringLiteral("finish_finished");
    CornerConfig rounded;
    rounded.type = CornerType::rounded;
    rounded.radius = 1.5;
    s.corners.topRight = rounded;
    for (qsizetype v = 0; v < s.points.size(); ++v)
        s.vertexCorners.append(v == 1 ? rounded : CornerConfig{});
    Seam seam;
    seam.id = benchId("seam", area, index);
    seam.position = 60;
    s.seams = {seam};
    EdgeArc arc;
    arc.id = benchId("arc", area, index);
    arc.edgeId = s.id + QStringLiteral("_2");
    arc.startPoint = s.points[2];
    arc.endPoint = s.points[3];
    arc.controlPoint = Point2D{x + 60, 29.5};
    s.edgeArcs = {arc};
    s.edgeLabels.insert(0, QStringLiteral("Back wall"));
    s.lockedEdges = {0};
    return s;
}

DrawingArea benchArea(int a) {
    DrawingArea area;
    area.id = benchId("area", a);
    area.name = QStringLiteral("Area %1").arg(a);
    area.materialId = QStringLiteral("col-calacatta-gold");
    for (int i = 0; i < kShapesPerArea; ++i) {
        CountertopShape s = benchShape(a, i);
        for (qsizetype e = 0; e < s.points.size(); ++e) {
            EdgeFinishAssignment finish = EdgeFinishAssignment::fromSingleId(
                e == 0 ? QStringLiteral("finish_unfinished") : QStringLiteral("ep-ogee"));
            area.edgeAssignments.insert(s.id + QLatin1Char('_') + QString::number(e), finish);
        }
        area.slabLayoutPositions.insert(s.id + QStringLiteral("_seg_0"), {10.0 * i, 2.0});
        area.slabLayoutPositions.insert(s.id + QStringLiteral("_seg_1"), {10.0 * i, 40.0});
        area.shapeSlabAssignments.insert(s.id + QStringLiteral("_seg_0"), benchId("slab", a, i % 4));
        area.shapeSlabAssignments.insert(s.id + QStringLiteral("_seg_1"), benchId("slab", a, i % 4));
        area.slabLayoutRotations.insert(s.id + QStringLiteral("_seg_1"), 90.0);
        if (i % 4 == 0) {
            Backsplash splash;
            splash.id = benchId("splash", a, i);
            splash.edgeId = s.id + QStringLiteral("_0");
            splash.height = 4;
            splash.steps = {BacksplashStep{40, 30, 14}};
            area.backsplashes.append(splash);
            Cutout sink;
            sink.id = benchId("sink", a, i);
            sink.shapeId = s.id;
            sink.position = Point2D{40, 3};
            sink.dimensions = Dimensions{30, 18};
            sink.sinkType = SinkType::undermount;
            area.cutouts.append(sink);
        }
        area.shapes.append(std::move(s));
    }
    for (int k = 0; k < 4; ++k) {
        Slab slab;
        slab.id = benchId("slab", a, k);
        slab.label = QStringLiteral("Slab %1").arg(k + 1);
        slab.x = k * 140.0;
        slab.createdAt = DateTime::utc(2024, 3, 1, 10);
        area.slabs.append(slab);
    }
    area.totalAreaSqft = 52.4;
    area.totalCost = 5307.25;
    return area;
}

const CountertopDrawing& largeDrawing() {
    static const CountertopDrawing drawing = [] {
        CountertopDrawing d;
        d.id = QStringLiteral("dr-large");
        d.projectId = QStringLiteral("1042");
        for (int a = 0; a < kAreas; ++a)
            d.areas.append(benchArea(a));
        d.priceOverrides.insert(d.areas[0].id + QStringLiteral("_material_unit"), 82.5);
        d.guidesX = {0, 144, 160};
        d.createdAt = DateTime::utc(2024, 2, 20, 14);
        return d;
    }();
    return drawing;
}

const Json& largeDrawingJson() {
    static const Json json = largeDrawing().toJson();
    return json;
}

const QByteArray& largeDrawingText() {
    static const QByteArray text = writeJson(largeDrawingJson());
    return text;
}

// One editor step: move a piece, replacing that piece and nothing else.
CountertopDrawing movedPiece(const CountertopDrawing& d, int step) {
    CountertopDrawing next = d;
    DrawingArea& area = next.areas[step % kAreas];
    CountertopShape& shape = area.shapes[(step / kAreas) % kShapesPerArea];
    for (Point2D& p : shape.points)
        p.x += 1.0;
    return next;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_ReadDrawingFromJson(benchmark::State& state) {
    const Json& json = largeDrawingJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountertopDrawing::fromJson(json));
    state.counters["shapes"] = kAreas * kShapesPerArea;
}
BENCHMARK(BM_ReadDrawingFromJson)->Unit(benchmark::kMillisecond);

void BM_ReadDrawingFromText(benchmark::State& state) {
    const QByteArray& text = largeDrawingText();
    for (auto _ : state) {
        auto parsed = parseJson(QByteArrayView(text));
        benchmark::DoNotOptimize(CountertopDrawing::fromJson(parsed.value()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    state.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadDrawingFromText)->Unit(benchmark::kMillisecond);

void BM_WriteDrawingToJson(benchmark::State& state) {
    const CountertopDrawing& d = largeDrawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.toJson());
}
BENCHMARK(BM_WriteDrawingToJson)->Unit(benchmark::kMillisecond);

void BM_WriteDrawingToText(benchmark::State& state) {
    const CountertopDrawing& d = largeDrawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeJson(d.toJson()));
}
BENCHMARK(BM_WriteDrawingToText)->Unit(benchmark::kMillisecond);

// What a save and a local backup send: the writer's output made finite.
void BM_WriteFiniteDrawingJson(benchmark::State& state) {
    const CountertopDrawing& d = largeDrawing();
    NonFiniteDrawingReporter reporter;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.toFiniteJson(reporter));
}
BENCHMARK(BM_WriteFiniteDrawingJson)->Unit(benchmark::kMillisecond);

void BM_CopyDrawing(benchmark::State& state) {
    const CountertopDrawing& d = largeDrawing();
    for (auto _ : state) {
        CountertopDrawing copy = d;
        benchmark::DoNotOptimize(copy);
    }
    state.counters["sizeof_drawing"] = sizeof(CountertopDrawing);
}
BENCHMARK(BM_CopyDrawing);

// The editor's undo history: 50 snapshots of the drawing, each one edit apart.
void BM_History50Snapshots(benchmark::State& state) {
    const CountertopDrawing& start = largeDrawing();
    for (auto _ : state) {
        QList<CountertopDrawing> history;
        history.reserve(50);
        CountertopDrawing current = start;
        for (int step = 0; step < 50; ++step) {
            history.append(current);
            current = movedPiece(current, step);
        }
        benchmark::DoNotOptimize(history);
    }

    // Memory, measured once outside the timed loop: the heap the 50 snapshots add on top of
    // the drawing they start from, against one independent deep copy (read from JSON).
    const std::size_t before = heapInUse();
    {
        QList<CountertopDrawing> history;
        history.reserve(50);
        CountertopDrawing current = start;
        for (int step = 0; step < 50; ++step) {
            history.append(current);
            current = movedPiece(current, step);
        }
        const std::size_t withHistory = heapInUse();
        state.counters["history_bytes"] = static_cast<double>(withHistory - before);
        state.counters["bytes_per_snapshot"] = static_cast<double>(withHistory - before) / 50.0;
    }
    const std::size_t beforeDeep = heapInUse();
    {
        const CountertopDrawing deep = CountertopDrawing::fromJson(largeDrawingJson());
        state.counters["deep_copy_bytes"] = static_cast<double>(heapInUse() - beforeDeep);
    }
}
BENCHMARK(BM_History50Snapshots)->Unit(benchmark::kMicrosecond);

// The export preview's check: the drawing after one edit against the one before it.
void BM_CompareEditedWithOriginal(benchmark::State& state) {
    const CountertopDrawing& original = largeDrawing();
    const CountertopDrawing edited = movedPiece(original, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(edited == original);
}
BENCHMARK(BM_CompareEditedWithOriginal);

// Two drawings read separately share nothing: equality walks the whole tree.
void BM_CompareIndependentReads(benchmark::State& state) {
    const CountertopDrawing a = CountertopDrawing::fromJson(largeDrawingJson());
    const CountertopDrawing b = CountertopDrawing::fromJson(largeDrawingJson());
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_CompareIndependentReads)->Unit(benchmark::kMicrosecond);

void BM_HashDrawing(benchmark::State& state) {
    const CountertopDrawing& d = largeDrawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(qHash(d));
}
BENCHMARK(BM_HashDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
