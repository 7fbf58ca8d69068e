#include "data/models/pricing/pricing_record_rules.h"

namespace calvora {

std::optional<double> CatalogNullableParseDouble::fromJson(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    return CatalogParseDouble::fromJson(value);
}

bool catalogParseBool(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return value.get<Json::number_integer_t>() != 0;
    if (value.is_number_unsigned())
        return value.get<Json::number_unsigned_t>() != 0;
    if (value.is_string()) {
        const QString text = json_detail::textOf(value.get_ref<const std::string&>()).toLower();
        return text == QLatin1String("true") || text == QLatin1String("1");
    }
    return false;
}

Json flattenPivot(const Json& object) {
    if (!object.is_object())
        return object;
    const auto pivot = object.find("pivot");
    if (pivot == object.end() || !pivot->is_object())
        return object;
    Json out = object;
    for (const auto& [key, value] : pivot->items())
        out[key] = value;
    return out;
}

SharedJson catalogObjectJson(const Json& value) {
    return SharedJson(strictObject(value));
}

OrderedMap<QString, QString> parseStringMap(const Json& value) {
    OrderedMap<QString, QString> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        if (!element.is_null())
            out.insert(json_detail::textOf(key), idFromJson(element));
    }
    return out;
}

std::optional<double> catalogOverrideNumber(const Json& holder, std::string_view key) {
    if (!holder.is_object())
        return std::nullopt;
    const auto it = holder.find(key);
    if (it == holder.end() || it->is_null())
        return std::nullopt;
    // Junk is no override: read as 0 it would make the item free.
    return CatalogParseDoubleNullable::fromJson(*it);
}

const Json* catalogOverrideEntry(const SharedJson& overrides, const std::optional<QString>& materialId) {
    if (!materialId || !overrides->is_object())
        return nullptr;
    const auto it = overrides->find(json_detail::stdKey(*materialId));
    if (it == overrides->end() || !it->is_object())
        return nullptr;
    return &*it;
}

double roundDecimalText(double value, int digits) {
    // Qt's fixed notation works from the exact binary value and rounds an exact tie away
    // from zero.
    return QString::number(value, 'f', digits).toDouble();
}

}  // namespace calvora
