#include "data/models/quote/quote_record_rules.h"

namespace calvora {

SharedJson quoteObjectJson(const Json& value) {
    return SharedJson(strictObject(value));
}

QList<SharedJson> quoteObjectList(const Json& value) {
    return listOf(quoteObjectJson)(value);
}

OrderedMap<QString, QString> materialLayoutKeysFromJson(const Json& value) {
    OrderedMap<QString, QString> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>())
        out.insert(json_detail::textOf(key), idFromJson(element));
    return out;
}

double roundToCents(double value) {
    // Qt's fixed notation works from the exact binary value and rounds an exact tie away
    // from zero, which is the rounding the deposit amounts are defined by.
    return QString::number(value, 'f', 2).toDouble();
}

}  // namespace calvora
