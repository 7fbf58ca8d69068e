#pragma once

// Straight-line (great-circle) distances and their display.
#include <QString>

namespace calvora {

class DistanceUtils {
public:
    DistanceUtils() = delete;

    static constexpr double kEarthRadiusKm = 6371.0;
    static constexpr double kMilesPerKm = 0.621371;

    // The haversine distance in kilometres between two points given in degrees.
    static double calculateDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

    // "50 m", "5.0 km", "12 km"; imperial: "164 ft", "6.2 mi", "12 mi". The decimal point is
    // "." whatever the language.
    static QString formatDistance(bool imperial, double distanceKm);
};

}  // namespace calvora
