#include "data/models/drawing/edge_finish_assignment.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(EdgeFinishAssignment)

EdgeFinishAssignment EdgeFinishAssignment::fromSingleId(const QString& id) {
    return EdgeFinishAssignment{id, std::nullopt, std::nullopt};
}

EdgeAssignmentMap EdgeAssignmentsConverter::fromJson(const Json& value) {
    EdgeAssignmentMap out;
    if (!value.is_object())
        return out;
    const auto& object = value.get_ref<const Json::object_t&>();
    out.reserve(static_cast<qsizetype>(object.size()));
    for (const auto& [key, element] : object) {
        const QString edgeId = json_detail::textOf(key);
        if (element.is_object()) {
            try {
                out.insert(edgeId, readRecord<EdgeFinishAssignment>(element));
            } catch (JsonReadError& e) {
                e.prependKey(edgeId);
                throw;
            }
        } else {
            // idFromJson gives a text as it is and any other value its text form.
            out.insert(edgeId, EdgeFinishAssignment::fromSingleId(idFromJson(element)));
        }
    }
    return out;
}

Json EdgeAssignmentsConverter::toJson(const EdgeAssignmentMap& map) {
    return writeValue(map);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(EdgeFinishAssignment)

}  // namespace calvora
