#include "data/models/quote/project_estimate.h"

namespace calvora {

std::optional<DateTime> estimateDateTimeFromJson(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    return DateTime::parseIso(idFromJson(value));
}

QList<SharedJson> estimateLineItemsFromJson(const Json& value) {
    QList<SharedJson> out;
    if (!value.is_array())
        return out;
    for (const auto& element : value.get_ref<const Json::array_t&>()) {
        if (element.is_object())
            out.append(SharedJson(element));
    }
    return out;
}

namespace project_estimate_detail {

Json pickQuickbooksEstimateId(const Json& object) {
    auto mapping = object.find("quick_books_mapping");
    if (mapping == object.end() || mapping->is_null())
        mapping = object.find("quickBooksMapping");
    if (mapping == object.end() || !mapping->is_object())
        return nullptr;
    const auto id = mapping->find("quickbooks_estimate_id");
    return id == mapping->end() ? Json() : *id;
}

}  // namespace project_estimate_detail

ProjectEstimate ProjectEstimate::fromJson(const Json& json) {
    return readRecord<ProjectEstimate>(json);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectEstimate)

}  // namespace calvora
