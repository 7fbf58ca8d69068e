#include "core/geo/distance_utils.h"

#include <QtMath>

#include <cmath>

namespace calvora {

namespace {

// Whole numbers round half away from zero.
QString wholeNumber(double value) {
    return QString::number(static_cast<qlonglong>(std::round(value)));
}

QString oneDecimal(double value) {
    // Rounded on the exact binary value, halves away from zero ("0.25" gives "0.3").
    return QString::number(value, 'f', 1);
}

}  // namespace

double DistanceUtils::calculateDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double phi1 = latitude1 * M_PI / 180.0;
    const double phi2 = latitude2 * M_PI / 180.0;
    const double deltaPhi = (latitude2 - latitude1) * M_PI / 180.0;
    const double deltaLambda = (longitude2 - longitude1) * M_PI / 180.0;
    const double sinPhi = std::sin(deltaPhi / 2.0);
    const double sinLambda = std::sin(deltaLambda / 2.0);
    const double a = sinPhi * sinPhi + std::cos(phi1) * std::cos(phi2) * sinLambda * sinLambda;
    return kEarthRadiusKm * 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a));
}

QString DistanceUtils::formatDistance(bool imperial, double distanceKm) {
    if (imperial) {
        const double miles = distanceKm * kMilesPerKm;
        if (miles < 0.1)
            return wholeNumber(miles * 5280.0) + QStringLiteral(" ft");
        if (miles >= 10.0)
            return wholeNumber(miles) + QStringLiteral(" mi");
        return oneDecimal(miles) + QStringLiteral(" mi");
    }
    if (distanceKm < 1.0)
        return wholeNumber(distanceKm * 1000.0) + QStringLiteral(" m");
    if (distanceKm >= 10.0)
        return wholeNumber(distanceKm) + QStringLiteral(" km");
    return oneDecimal(distanceKm) + QStringLiteral(" km");
}

}  // namespace calvora
