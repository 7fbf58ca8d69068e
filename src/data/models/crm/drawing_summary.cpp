#include "data/models/crm/drawing_summary.h"

#include "data/models/company/object_reader.h"
#include "data/models/company/record_rules.h"

namespace calvora {

DrawingAreaSummary DrawingAreaSummary::fromJson(const Json& json) {
    const ObjectReader in(json);
    DrawingAreaSummary area;
    area.id = in.optional<QString>("id");
    area.name = in.get<QString>("name", QString());
    area.totalAreaSqft = in.with("total_area_sqft", parseDoubleOrNull).value_or(0.0);
    in.check<QString>("area_type");
    area.materialName = in.optional<QString>("material_name");
    return area;
}

DrawingSummary DrawingSummary::fromJson(const Json& json) {
    const ObjectReader in(json);
    DrawingSummary summary;
    const Json* material = in.find("material");
    if (material && !material->is_object())
        ObjectReader::guarded("material", [&] { return ObjectReader(*material); });

    const Json* summaries = in.find("area_summaries");
    const Json* areas = in.find("areas");
    for (const auto& [key, list] : {std::pair{"area_summaries", summaries}, std::pair{"areas", areas}}) {
        if (list && !list->is_array())
            ObjectReader::guarded(key, [&] {
                json_detail::throwTypeError("an array", *list);
                return 0;
            });
    }
    const std::string_view rawKey = summaries ? "area_summaries" : "areas";
    const Json* raw = summaries ? summaries : areas;
    if (raw) {
        const auto& array = raw->get_ref<const Json::array_t&>();
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (!array[i].is_object())
                continue;
            ObjectReader::guarded(rawKey, [&] {
                try {
                    const DrawingAreaSummary area = DrawingAreaSummary::fromJson(array[i]);
                    if (area.totalAreaSqft > 0)
                        summary.areaSummaries.append(area);
                    const QString name = area.name.trimmed();
                    if (!name.isEmpty())
                        summary.areaNames.append(name);
                } catch (JsonReadError& e) {
                    e.prependIndex(static_cast<qsizetype>(i));
                    throw;
                }
                return 0;
            });
        }
    }

    summary.totalAreaSqft = in.with("total_area_sqft", parseDoubleOrNull);
    summary.observations = in.optional<QString>("observations");
    if (const Json* name = in.find("material_name"); name && name->is_string())
        summary.materialName = json_detail::textOf(name->get_ref<const std::string&>());
    else if (material)
        summary.materialName =
            ObjectReader::guarded("material", [&] { return ObjectReader(*material).optional<QString>("name"); });
    return summary;
}

Json DrawingSummary::toJson() const {
    Json out = Json::object();
    out["total_area_sqft"] = totalAreaSqft ? Json(*totalAreaSqft) : Json();
    out["observations"] = observations ? json_detail::jsonText(*observations) : Json();
    out["material"] = materialName ? Json{{"name", json_detail::jsonText(*materialName)}} : Json();
    return out;
}

}  // namespace calvora
