#include "core/geo/route_optimizer_service.h"

#include "core/geo/distance_utils.h"

#include <algorithm>
#include <vector>

namespace calvora {

namespace {

// A 2-opt reversal must save more than this to be taken, so rounding noise cannot make the
// passes go on for ever.
constexpr double kTwoOptGainKm = 0.001;

using DistanceMatrix = std::vector<std::vector<double>>;

struct Tour {
    QList<int> order;
    double length = 0.0;
    QList<double> legs;
};

class RoutePlanner {
public:
    RoutePlanner(const std::optional<GeoPoint>& start, const QList<GeoPoint>& stops) : start_(start), stops_(stops) {
        const qsizetype n = stops.size();
        matrix_.assign(std::size_t(n), std::vector<double>(std::size_t(n), 0.0));
        for (qsizetype i = 0; i < n; ++i) {
            for (qsizetype j = i + 1; j < n; ++j) {
                const double d = RouteOptimizerService::haversineDistance(stops[i], stops[j]);
                matrix_[std::size_t(i)][std::size_t(j)] = d;
                matrix_[std::size_t(j)][std::size_t(i)] = d;
            }
        }
    }

    double between(int a, int b) const { return matrix_[std::size_t(a)][std::size_t(b)]; }
    double fromStart(int stop) const {
        return start_ ? RouteOptimizerService::haversineDistance(*start_, stops_[stop]) : 0.0;
    }

    // The stop nearest to the start; the lowest index on equal distances.
    int nearestToStart() const {
        int best = 0;
        double bestDistance = fromStart(0);
        for (int i = 1; i < stops_.size(); ++i) {
            const double d = fromStart(i);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    }

    Tour nearestNeighbourTour(int first) const {
        const int n = int(stops_.size());
        Tour tour;
        std::vector<bool> visited(std::size_t(n), false);
        tour.order.append(first);
        visited[std::size_t(first)] = true;
        if (start_) {
            const double leg = fromStart(first);
            tour.legs.append(leg);
            tour.length += leg;
        }
        while (tour.order.size() < n) {
            const int last = tour.order.last();
            int next = -1;
            double nextDistance = 0.0;
            for (int candidate = 0; candidate < n; ++candidate) {
                if (visited[std::size_t(candidate)])
                    continue;
                const double d = between(last, candidate);
                if (next < 0 || d < nextDistance) {
                    next = candidate;
                    nextDistance = d;
                }
            }
            visited[std::size_t(next)] = true;
            tour.order.append(next);
            tour.legs.append(nextDistance);
            tour.length += nextDistance;
        }
        return tour;
    }

    double totalDistance(const QList<int>& order) const {
        if (order.isEmpty())
            return 0.0;
        double total = start_ ? fromStart(order.first()) : 0.0;
        for (qsizetype i = 1; i < order.size(); ++i)
            total += between(order[i - 1], order[i]);
        return total;
    }

    QList<double> legs(const QList<int>& order) const {
        QList<double> result;
        if (order.isEmpty())
            return result;
        if (start_)
            result.append(fromStart(order.first()));
        for (qsizetype i = 1; i < order.size(); ++i)
            result.append(between(order[i - 1], order[i]));
        return result;
    }

    // Reverses stretches of the tour while that shortens it; the first stop stays first.
    Tour twoOptImprove(QList<int> order) const {
        const qsizetype m = order.size();
        double current = totalDistance(order);
        bool improved = true;
        while (improved) {
            improved = false;
            for (qsizetype i = 0; i + 2 <= m - 1; ++i) {
                for (qsizetype j = i + 2; j <= m - 1; ++j) {
                    QList<int> candidate = order;
                    std::reverse(candidate.begin() + i + 1, candidate.begin() + j + 1);
                    const double length = totalDistance(candidate);
                    if (length < current - kTwoOptGainKm) {
                        order = std::move(candidate);
                        current = length;
                        improved = true;
                    }
                }
            }
        }
        return Tour{order, current, legs(order)};
    }

private:
    const std::optional<GeoPoint>& start_;
    const QList<GeoPoint>& stops_;
    DistanceMatrix matrix_;
};

}  // namespace

double RouteOptimizerService::haversineDistance(const GeoPoint& a, const GeoPoint& b) {
    return DistanceUtils::calculateDistanceKm(a.latitude, a.longitude, b.latitude, b.longitude);
}

OptimizedRouteResult RouteOptimizerService::optimize(const std::optional<GeoPoint>& start,
                                                     const QList<GeoPoint>& stops) const {
    if (stops.isEmpty())
        return {};
    if (stops.size() == 1) {
        const double leg = start ? haversineDistance(*start, stops.first()) : 0.0;
        return OptimizedRouteResult{{0}, leg, {leg}};
    }

    const RoutePlanner planner(start, stops);
    std::optional<Tour> best;
    for (int attempt = 0; attempt < stops.size(); ++attempt) {
        const int first = (start && attempt == 0) ? planner.nearestToStart() : attempt;
        Tour tour = planner.nearestNeighbourTour(first);
        if (!best || tour.length < best->length)
            best = std::move(tour);
    }
    if (best->order.size() >= 4)
        best = planner.twoOptImprove(best->order);
    return OptimizedRouteResult{best->order, best->length, best->legs};
}

}  // namespace calvora
