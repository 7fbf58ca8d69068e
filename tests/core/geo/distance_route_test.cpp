#include "core/geo/distance_utils.h"
#include "core/geo/polyline.h"
#include "core/geo/route_optimizer_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

// Kilometres per degree of a great circle on the sphere of radius 6371 km.
constexpr double kKmPerDegree = 6371.0 * 3.14159265358979323846 / 180.0;

TEST(DistanceUtils, HaversineAgainstHandComputedDistances) {
    struct Case {
        double lat1, lon1, lat2, lon2, km;
    };
    const std::vector<Case> cases{
        {0, 0, 0, 0, 0.0},
        {0, 0, 0, 1, kKmPerDegree},                                 // one degree along the equator: 111.19492664 km
        {0, 0, 90, 0, 6371.0 * 1.5707963267948966},                 // equator to pole: a quarter circle
        {0, 0, 0, 180, 6371.0 * 3.14159265358979323846},            // antipodes
        {10, 179.5, 10, -179.5, 109.50558394368922},                // across the date line, not the long way round
        {51.5074, -0.1278, 48.8566, 2.3522, 343.55606034104},       // London to Paris
        {-23.5505, -46.6333, -22.9068, -43.1729, 360.74882490990},  // Sao Paulo to Rio
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DistanceUtils::calculateDistanceKm(c.lat1, c.lon1, c.lat2, c.lon2), c.km, 1e-6)
            << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2;
        EXPECT_NEAR(RouteOptimizerService::haversineDistance({c.lat2, c.lon2}, {c.lat1, c.lon1}), c.km, 1e-6);
    }
}

TEST(DistanceUtils, FormatsMetricAndImperialDistances) {
    struct Case {
        bool imperial;
        double km;
        const char* text;
    };
    const std::vector<Case> cases{
        {false, 0.05, "50 m"},  {false, 0.0, "0 m"},     {false, 0.9995, "1000 m"}, {false, 0.0005, "1 m"},
        {false, 1.0, "1.0 km"}, {false, 5.0, "5.0 km"},  {false, 1.25, "1.3 km"},   {false, 9.94, "9.9 km"},
        {false, 10.0, "10 km"}, {false, 12.4, "12 km"},  {false, 12.5, "13 km"},    {true, 0.05, "164 ft"},
        {true, 0.1, "328 ft"},  {true, 0.161, "0.1 mi"}, {true, 10.0, "6.2 mi"},    {true, 16.0935, "10 mi"},
        {true, 20.0, "12 mi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistanceUtils::formatDistance(c.imperial, c.km), QString::fromLatin1(c.text))
            << (c.imperial ? "imperial " : "metric ") << c.km;
}

// Points on the equator: distances are the longitude differences times kKmPerDegree.
GeoPoint onEquator(double longitude) {
    return {0.0, longitude};
}

void expectLegs(const QList<double>& legs, const std::vector<double>& expected, const char* label) {
    ASSERT_EQ(legs.size(), qsizetype(expected.size())) << label;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(legs[qsizetype(i)], expected[i], 1e-9) << label << " leg " << i;
}

TEST(RouteOptimizer, NoStopsOrOneStop) {
    const RouteOptimizerService optimizer;
    EXPECT_EQ(optimizer.optimize(std::nullopt, {}), OptimizedRouteResult{});
    EXPECT_EQ(optimizer.optimize(onEquator(0), {}), OptimizedRouteResult{});

    const OptimizedRouteResult alone = optimizer.optimize(std::nullopt, {onEquator(3)});
    EXPECT_EQ(alone, (OptimizedRouteResult{{0}, 0.0, {0.0}}));

    const OptimizedRouteResult fromStart = optimizer.optimize(onEquator(0), {onEquator(3)});
    EXPECT_EQ(fromStart.order, QList<int>{0});
    EXPECT_NEAR(fromStart.totalDistance, 3 * kKmPerDegree, 1e-9);
    expectLegs(fromStart.legDistances, {3 * kKmPerDegree}, "one stop from a start");
}

TEST(RouteOptimizer, NearestNeighbourToursFromEveryFirstStop) {
    const RouteOptimizerService optimizer;

    // Without a start: the tours from stops 0 and 1 are equally long (10 degrees); the first
    // is kept because a later one must be strictly shorter.
    const OptimizedRouteResult open = optimizer.optimize(std::nullopt, {onEquator(0), onEquator(10), onEquator(1)});
    EXPECT_EQ(open.order, (QList<int>{0, 2, 1}));
    EXPECT_NEAR(open.totalDistance, 10 * kKmPerDegree, 1e-9);
    expectLegs(open.legDistances, {1 * kKmPerDegree, 9 * kKmPerDegree}, "open route");

    // With a start at 0: beginning at stop 0 (-1) would give 7 degrees, but stop 0 is not the
    // nearest to the start, so only the tours from stop 1 (nearest) and stop 2 compete.
    const OptimizedRouteResult started =
        optimizer.optimize(onEquator(0), {onEquator(-1), onEquator(0.5), onEquator(5)});
    EXPECT_EQ(started.order, (QList<int>{1, 0, 2}));
    EXPECT_NEAR(started.totalDistance, 8 * kKmPerDegree, 1e-9);
    expectLegs(started.legDistances, {0.5 * kKmPerDegree, 1.5 * kKmPerDegree, 6 * kKmPerDegree}, "with a start");

    // Ties between candidate next stops go to the lowest index.
    const OptimizedRouteResult tie = optimizer.optimize(std::nullopt, {onEquator(0), onEquator(2), onEquator(-2)});
    EXPECT_EQ(tie.order, (QList<int>{1, 0, 2}));

    // Stops at one place are simply 0 apart.
    const OptimizedRouteResult same = optimizer.optimize(std::nullopt, {onEquator(4), onEquator(4), onEquator(4)});
    EXPECT_EQ(same.order, (QList<int>{0, 1, 2}));
    EXPECT_EQ(same.totalDistance, 0.0);
}

TEST(RouteOptimizer, FourOrMoreStopsAreImprovedByTwoOpt) {
    const QList<GeoPoint> stops{{0.196, 0.104}, {0.11, 0.002}, {0.083, 0.116}, {0.004, 0.123}, {0.126, 0.012}};
    const RouteOptimizerService optimizer;

    // The best nearest-neighbour tour is 3, 2, 4, 1, 0 (38.2658 km); reversing 4, 1, 0
    // saves 1.86 km.
    const OptimizedRouteResult open = optimizer.optimize(std::nullopt, stops);
    EXPECT_EQ(open.order, (QList<int>{3, 2, 0, 4, 1}));
    EXPECT_NEAR(open.totalDistance, 36.40692286671815, 1e-9);
    ASSERT_EQ(open.legDistances.size(), 4);
    double sum = 0;
    for (double leg : open.legDistances)
        sum += leg;
    EXPECT_NEAR(sum, open.totalDistance, 1e-9);

    const OptimizedRouteResult started = optimizer.optimize(GeoPoint{0.0, 0.0}, stops);
    EXPECT_EQ(started.order, (QList<int>{3, 2, 0, 4, 1}));
    EXPECT_NEAR(started.totalDistance, 50.09112911211636, 1e-9);
    ASSERT_EQ(started.legDistances.size(), 5);
    EXPECT_NEAR(started.legDistances.first(), 13.684206245398222, 1e-9) << "the start leg comes first";

    // The same shape 2500 times smaller: each reversal would save under a metre, which is
    // not taken, so the nearest-neighbour tour stays.
    QList<GeoPoint> tiny;
    for (const GeoPoint& p : stops)
        tiny.append({p.latitude / 2500.0, p.longitude / 2500.0});
    const OptimizedRouteResult small = optimizer.optimize(std::nullopt, tiny);
    EXPECT_EQ(small.order, (QList<int>{3, 2, 4, 1, 0}));
    EXPECT_NEAR(small.totalDistance, 0.01530633771259222, 1e-12);
}

TEST(RouteOptimizer, EstimatedMinutesAtFortyKilometresAnHour) {
    EXPECT_DOUBLE_EQ((OptimizedRouteResult{{0, 1}, 20.0, {20.0}}).estimatedMinutes(), 30.0);
    EXPECT_DOUBLE_EQ((OptimizedRouteResult{{0, 1}, 7.0, {7.0}}).estimatedMinutes(), 10.5);
    EXPECT_DOUBLE_EQ(OptimizedRouteResult{}.estimatedMinutes(), 0.0);
}

TEST(Polyline, DecodesThePublishedExampleAndStopsAtACut) {
    const QString example = QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@");
    const QList<GeoPoint> points = decodePolyline(example);
    ASSERT_EQ(points.size(), 3);
    const std::vector<GeoPoint> expected{{38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[qsizetype(i)].latitude, expected[i].latitude, 1e-9);
        EXPECT_NEAR(points[qsizetype(i)].longitude, expected[i].longitude, 1e-9);
    }

    // Cut inside the third latitude, after it, and inside the third longitude.
    for (qsizetype cut : {20, 22, 24}) {
        const QList<GeoPoint> partial = decodePolyline(example.left(cut));
        ASSERT_EQ(partial.size(), 2) << cut;
        EXPECT_NEAR(partial[1].longitude, -120.95, 1e-9);
    }
    EXPECT_TRUE(decodePolyline(std::nullopt).isEmpty());
    EXPECT_TRUE(decodePolyline(QString()).isEmpty());
    // A value that runs on without end is malformed: the points before it stay.
    EXPECT_EQ(decodePolyline(QStringLiteral("_p~iF~ps|U") + QString(40, QLatin1Char('~')) + QStringLiteral("?")).size(),
              1);
}

}  // namespace
}  // namespace calvora
