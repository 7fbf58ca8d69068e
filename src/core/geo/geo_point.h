#pragma once

#include <QList>

namespace calvora {

// A point on the earth: latitude and longitude in decimal degrees.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

}  // namespace calvora
