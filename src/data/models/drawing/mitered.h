#pragma once

// The strip mitred under an edge so that the counter looks thicker.
#include "data/models/drawing/countertop_shape.h"
#include "data/models/drawing/seam.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct Mitered {
    QString id;
    QString edgeId;
    double depth = 0.0;  // the strip's width across its edge
    drawing::MeasurementUnit unit = drawing::MeasurementUnit::inches;
    QList<Seam> seams;
    std::optional<QString> materialId;
    std::optional<double> priceOverride;

    // The strip as a piece: (0, 0), (L, 0), (L, depth), (0, depth), "Mitered Edge".
    CountertopShape toVirtualShape(double edgeLength) const;

    static Mitered fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Mitered);
    static constexpr std::string_view recordName = "Mitered";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Mitered::id).required(),
            field("edgeId", &Mitered::edgeId).required(),
            field("depth", &Mitered::depth, StringToDoubleConverter{}),
            field("unit", &Mitered::unit),
            field("seams", &Mitered::seams),
            field("material_id", &Mitered::materialId),
            field("price_override", &Mitered::priceOverride, StringToDoubleNullableConverter{}),
        };
    }
};

}  // namespace calvora
