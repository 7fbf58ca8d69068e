// The stop ordering is cubic in the number of stops; these figures show where a day's
// route stops being instant. The daily workload runs while calendar views are built.
#include "core/geo/polyline.h"
#include "core/geo/route_optimizer_service.h"
#include "core/workload/daily_workload.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QList<calvora::GeoPoint> randomStops(int count) {
    std::mt19937 generator(42);
    std::uniform_real_distribution<double> latitude(-23.7, -23.4);
    std::uniform_real_distribution<double> longitude(-46.8, -46.4);
    QList<calvora::GeoPoint> stops;
    for (int i = 0; i < count; ++i)
        stops.append({latitude(generator), longitude(generator)});
    return stops;
}

void BM_OptimizeRoute(benchmark::State& state) {
    const QList<calvora::GeoPoint> stops = randomStops(int(state.range(0)));
    const calvora::GeoPoint start{-23.55, -46.63};
    for (auto _ : state)
        benchmark::DoNotOptimize(calvora::RouteOptimizerService().optimize(start, stops));
}
BENCHMARK(BM_OptimizeRoute)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_DecodePolyline(benchmark::State& state) {
    // A route of about 2000 points.
    QString encoded;
    for (int i = 0; i < 1000; ++i)
        encoded += QStringLiteral("_p~iF~ps|U");
    for (auto _ : state)
        benchmark::DoNotOptimize(calvora::decodePolyline(encoded));
}
BENCHMARK(BM_DecodePolyline)->Unit(benchmark::kMicrosecond);

void BM_DailyWorkload(benchmark::State& state) {
    // A busy day: `range` activities over a third as many projects, each with a drawing of
    // eight areas, half of the activities covering two areas.
    const int count = int(state.range(0));
    QList<calvora::WorkloadActivity> activities;
    for (int i = 0; i < count; ++i) {
        calvora::WorkloadActivity activity;
        activity.id = QString::number(i);
        activity.typeKey = (i % 3 == 0) ? QStringLiteral("template") : QStringLiteral("install");
        activity.projectId = QString::number(i / 3);
        activity.typeTracksTime = true;
        calvora::WorkloadDrawing drawing;
        for (int a = 0; a < 8; ++a)
            drawing.areas.append({QStringLiteral("area-%1").arg(a), 12.5 + a});
        activity.drawing = drawing;
        if (i % 2 == 0)
            activity.areaIds = {QStringLiteral("area-1"), QStringLiteral("area-5")};
        activities.append(activity);
    }
    const calvora::CountsAsMap countsAs{{QStringLiteral("measure"), {QStringLiteral("template")}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(calvora::computeDailyWorkload(activities, countsAs));
}
BENCHMARK(BM_DailyWorkload)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
