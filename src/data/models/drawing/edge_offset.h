#pragma once

// Lines parallel to an edge: a reference line inside the piece (EdgeOffset) and a centre
// line along which the piece's depth is shown (CenterlineOffset). Two record types with
// the same fields: one never equals the other.
#include "data/models/drawing/drawing_geometry.h"

#include <QString>

namespace calvora {

struct EdgeOffset {
    QString id;
    QString edgeId;
    double distance = 0.0;
    drawing::MeasurementUnit unit = drawing::MeasurementUnit::inches;

    static EdgeOffset fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(EdgeOffset);
    static constexpr std::string_view recordName = "EdgeOffset";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &EdgeOffset::id).required(),
            field("edgeId", &EdgeOffset::edgeId).required(),
            field("distance", &EdgeOffset::distance, StringToDoubleConverter{}),
            field("unit", &EdgeOffset::unit),
        };
    }
};

struct CenterlineOffset {
    QString id;
    QString edgeId;
    double distance = 0.0;
    drawing::MeasurementUnit unit = drawing::MeasurementUnit::inches;

    static CenterlineOffset fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CenterlineOffset);
    static constexpr std::string_view recordName = "CenterlineOffset";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &CenterlineOffset::id).required(),
            field("edgeId", &CenterlineOffset::edgeId).required(),
            field("distance", &CenterlineOffset::distance, StringToDoubleConverter{}),
            field("unit", &CenterlineOffset::unit),
        };
    }
};

}  // namespace calvora
