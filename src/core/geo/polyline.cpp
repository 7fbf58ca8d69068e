#include "core/geo/polyline.h"

#include <QString>

namespace calvora {

namespace {

// Real coordinates need at most six chunks (30 bits); a longer value is malformed and ends
// the decoding like a cut text, so the running sums cannot overflow.
constexpr int kMaxPolylineShift = 35;

// Reads one value from `text` at `position`; none when the text ends inside it.
std::optional<qint64> readPolylineValue(QStringView text, qsizetype& position) {
    quint64 value = 0;
    int shift = 0;
    while (position < text.size()) {
        const int chunk = int(text[position].unicode()) - 63;
        ++position;
        if (shift >= kMaxPolylineShift)
            return std::nullopt;
        value |= quint64(chunk & 0x1f) << shift;
        shift += 5;
        if (chunk < 0x20) {
            const qint64 magnitude = qint64(value >> 1);
            return (value & 1) ? -(magnitude + 1) : magnitude;
        }
    }
    return std::nullopt;
}

}  // namespace

QList<GeoPoint> decodePolyline(const std::optional<QString>& text) {
    if (!text.has_value())
        return {};
    const QStringView encoded(*text);
    QList<GeoPoint> points;
    qsizetype position = 0;
    qint64 latitude = 0;
    qint64 longitude = 0;
    while (position < encoded.size()) {
        const std::optional<qint64> dLatitude = readPolylineValue(encoded, position);
        if (!dLatitude)
            break;
        const std::optional<qint64> dLongitude = readPolylineValue(encoded, position);
        if (!dLongitude)
            break;
        latitude += *dLatitude;
        longitude += *dLongitude;
        points.append(GeoPoint{double(latitude) / 100000.0, double(longitude) / 100000.0});
    }
    return points;
}

}  // namespace calvora
