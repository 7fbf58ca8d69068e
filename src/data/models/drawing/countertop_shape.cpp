#include "data/models/drawing/countertop_shape.h"

#include "core/json/number_text.h"
#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(AppliedService)
CALVORA_DEFINE_RECORD_JSON(CountertopShape)

EdgeLabelMap IntKeyStringMapConverter::fromJson(const Json& value) {
    EdgeLabelMap out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        const QString keyText = json_detail::textOf(key);
        const auto index = parseIntegerText(keyText, IntegerTextBase::DecimalOrHex);
        if (!index) {
            throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("an edge label key must be a whole number"),
                                keyText);
        }
        out.insert(*index, idFromJson(element));
    }
    return out;
}

Json IntKeyStringMapConverter::toJson(const EdgeLabelMap& map) {
    Json out = Json::object();
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(static_cast<std::size_t>(map.size()));
    for (const auto& [index, label] : map)
        object.Container::emplace_back(std::to_string(index), json_detail::jsonText(label));
    return out;
}

namespace {

bool isKnownInstallationContext(const std::string& text) {
    return enumFromJsonText<InstallationContext>(text).has_value();
}

}  // namespace

InstallationContext ShapeInstallationContextRule::fromJson(const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (const auto known = enumFromJsonText<InstallationContext>(text))
            return *known;
        return text == "wall" ? InstallationContext::wallMounted : InstallationContext::countertop;
    }
    return ValueTraits<InstallationContext>::read(value);
}

Json ShapeInstallationContextRule::toJson(InstallationContext value) {
    return ValueTraits<InstallationContext>::write(value);
}

Json normalizeCountertopShapeJson(const Json& shape) {
    Json out = shape;
    if (!out.is_object())
        return out;
    if (out.contains("edgeFinishId") && !out.contains("edge_finish_id"))
        out["edge_finish_id"] = out["edgeFinishId"];
    const auto it = out.find("installation_context");
    if (it != out.end() && it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (!isKnownInstallationContext(text))
            *it = text == "wall" ? "wall_mounted" : "countertop";
    }
    return out;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(AppliedService)
CALVORA_DEFINE_RECORD_FUNCTIONS(CountertopShape)

}  // namespace calvora
