#include "data/models/quote/discount_preset.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(DiscountPreset)

namespace {

// The kit's reading of one key by a strict rule, with the key in the error path.
template <class T>
T readPresetKey(const Json& object, const char* key, bool required) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required)
            json_detail::throwMissing(key);
        return T{};
    }
    try {
        return ValueTraits<T>::read(*it);
    } catch (JsonReadError& e) {
        e.prependKey(QString::fromLatin1(key));
        throw;
    }
}

void requireObject(const Json& json) {
    if (!json.is_object())
        json_detail::throwTypeError("an object", json);
}

}  // namespace

ContractTemplateOption ContractTemplateOption::fromJson(const Json& json) {
    requireObject(json);
    ContractTemplateOption option;
    option.id = readPresetKey<QString>(json, "id", true);
    option.slug = readPresetKey<QString>(json, "slug", true);
    option.name = readPresetKey<QString>(json, "name", true);
    return option;
}

QuoteInfo QuoteInfo::fromJson(const Json& json) {
    requireObject(json);
    QuoteInfo info;
    info.hasQuote = readPresetKey<bool>(json, "has_quote", false);
    readPresetKey<std::optional<QString>>(json, "quote_number", false);
    readPresetKey<std::optional<QString>>(json, "quote_status", false);
    return info;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(DiscountPreset)

}  // namespace calvora
