#pragma once

// A named alternative colour for the whole job, with the costs stored for it.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct ColorOption {
    QString id;
    QString name;
    QString materialId;
    std::optional<QString> edgeFinishId;
    qint64 order = 0;  // place in the list of options
    bool isDefault = false;
    std::optional<QString> notes;
    double totalCost = 0.0;
    double materialCost = 0.0;
    double edgeCost = 0.0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static ColorOption fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ColorOption);
    static constexpr std::string_view recordName = "ColorOption";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &ColorOption::id).required(),
            field("name", &ColorOption::name).required(),
            field("material_id", &ColorOption::materialId).required(),
            field("edge_finish_id", &ColorOption::edgeFinishId),
            field("order", &ColorOption::order),
            field("is_default", &ColorOption::isDefault),
            field("notes", &ColorOption::notes),
            field("total_cost", &ColorOption::totalCost),
            field("material_cost", &ColorOption::materialCost),
            field("edge_cost", &ColorOption::edgeCost),
            field("created_at", &ColorOption::createdAt),
            field("updated_at", &ColorOption::updatedAt),
        };
    }
};

}  // namespace calvora
