#pragma once

// Orders the stops of one day into a short open driving route: nearest-neighbour tours from
// every possible first stop, the shortest kept, then improved by 2-opt. Distances are
// straight-line distances; no road network is consulted.
#include "core/geo/geo_point.h"

#include <QList>

#include <optional>

namespace calvora {

struct OptimizedRouteResult {
    // Indexes into the stops as given, in visiting order.
    QList<int> order;
    // Kilometres.
    double totalDistance = 0.0;
    // Kilometres, in visiting order; the leg from the start first when there is a start.
    QList<double> legDistances;

    // Driving time at an average of 40 km/h.
    double estimatedMinutes() const { return totalDistance / 40.0 * 60.0; }

    friend bool operator==(const OptimizedRouteResult&, const OptimizedRouteResult&) = default;
};

// Keeps no state: make one where needed.
class RouteOptimizerService {
public:
    // The route over `stops`, from `start` when the crew's position is known. The route is
    // open: there is no leg back to the start. Cubic in the number of stops.
    OptimizedRouteResult optimize(const std::optional<GeoPoint>& start, const QList<GeoPoint>& stops) const;

    // Great-circle distance in kilometres.
    static double haversineDistance(const GeoPoint& a, const GeoPoint& b);
};

}  // namespace calvora
