#pragma once

// The leg that drops from a counter's edge to the floor.
#include "data/models/drawing/countertop_shape.h"
#include "data/models/drawing/seam.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct Waterfall {
    QString id;
    QString edgeId;
    double height = 0.0;  // the drop
    double gap = 0.0;     // between the edge and the leg where the plan lays it out flat
    drawing::MeasurementUnit unit = drawing::MeasurementUnit::inches;
    QList<Seam> seams;
    std::optional<QString> materialId;

    // The leg as a piece: (0, 0), (L, 0), (L, height), (0, height), labelled "Waterfall".
    CountertopShape toVirtualShape(double edgeLength) const;

    static Waterfall fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Waterfall);
    static constexpr std::string_view recordName = "Waterfall";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Waterfall::id).required(),
            field("edgeId", &Waterfall::edgeId).required(),
            field("height", &Waterfall::height, StringToDoubleConverter{}),
            field("gap", &Waterfall::gap, StringToDoubleConverter{}),
            field("unit", &Waterfall::unit),
            field("seams", &Waterfall::seams),
            field("material_id", &Waterfall::materialId),
        };
    }
};

}  // namespace calvora
