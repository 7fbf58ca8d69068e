#pragma once

// Route geometry in the Encoded Polyline Algorithm Format (precision of 5 decimals).
#include "core/geo/geo_point.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// The points of an encoded polyline. None or an empty text gives no points; a text cut in
// the middle of a point gives the points before it. Never fails.
QList<GeoPoint> decodePolyline(const std::optional<QString>& encoded);

}  // namespace calvora
