#pragma once

// An alternative stone offered for one area, with what its pricing needs: a catalogue
// material or a one-time custom colour, and its price choices (as the area's own fields).
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct MaterialOption {
    QString id;
    std::optional<QString> materialId;
    std::optional<QString> customColorName;
    std::optional<double> customColorPrice;
    std::optional<double> customColorCost;
    bool customColorByTheSlab = false;
    std::optional<QString> customColorImageUrl;
    std::optional<double> customColorThickness;
    std::optional<QString> customColorFinish;
    std::optional<double> customColorSlabLength;
    std::optional<double> customColorSlabWidth;
    std::optional<double> materialPriceOverride;
    bool materialPricedBySlab = false;
    std::optional<qint64> materialSlabCount;
    std::optional<QString> label;  // the option's display name

    static MaterialOption fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(MaterialOption);
    static constexpr std::string_view recordName = "MaterialOption";
    static constexpr auto fields() {
        using O = MaterialOption;
        return std::tuple{
            field("id", &O::id).required(),
            field("material_id", &O::materialId),
            field("custom_color_name", &O::customColorName),
            field("custom_color_price", &O::customColorPrice),
            field("custom_color_cost", &O::customColorCost),
            field("custom_color_by_slab", &O::customColorByTheSlab).named("customColorByTheSlab"),
            field("custom_color_image_url", &O::customColorImageUrl),
            field("custom_color_thickness", &O::customColorThickness),
            field("custom_color_finish", &O::customColorFinish),
            field("custom_color_slab_length", &O::customColorSlabLength),
            field("custom_color_slab_width", &O::customColorSlabWidth),
            field("material_price_override", &O::materialPriceOverride),
            field("material_priced_by_slab", &O::materialPricedBySlab),
            field("material_slab_count", &O::materialSlabCount),
            field("label", &O::label),
        };
    }
};

}  // namespace calvora
