#include "data/models/company/object_reader.h"

namespace calvora {

ObjectReader::ObjectReader(const Json& json) : json_(json) {
    if (!json_.is_object())
        json_detail::throwTypeError("an object", json_);
}

const Json* ObjectReader::find(std::string_view key) const {
    const auto& object = json_.get_ref<const Json::object_t&>();
    for (const auto& [k, v] : object) {
        if (std::string_view(k) == key)
            return v.is_null() ? nullptr : &v;
    }
    return nullptr;
}

std::optional<DateTime> ObjectReader::lenientTime(std::string_view key) const {
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string()) {
        guarded(key, [&] {
            json_detail::throwTypeError("a date-time text", *v);
            return 0;
        });
    }
    return parseDateTimeLenient(*v);
}

const Json* ObjectReader::objectOrNull(std::string_view key) const {
    const Json* v = find(key);
    return v && v->is_object() ? v : nullptr;
}

const Json& ObjectReader::nullJson() {
    static const Json null;
    return null;
}

std::optional<DateTime> parseDateTimeLenient(const Json& value) {
    if (!value.is_string())
        return std::nullopt;
    return DateTime::parseIso(json_detail::textOf(value.get_ref<const std::string&>()));
}

}  // namespace calvora
