#include "data/models/crm/project_material.h"

#include "data/models/company/object_reader.h"

namespace calvora {

QString projectMaterialStatusLabel(ProjectMaterialStatus status) {
    switch (status) {
        case ProjectMaterialStatus::needed:
            return QStringLiteral("Needed");
        case ProjectMaterialStatus::requested:
            return QStringLiteral("Requested");
        case ProjectMaterialStatus::ordered:
            return QStringLiteral("Ordered");
        case ProjectMaterialStatus::received:
            return QStringLiteral("Received");
        case ProjectMaterialStatus::installed:
            return QStringLiteral("Installed");
    }
    return {};
}

namespace {

// An integer or nothing: a key the inventory reader checks but does not keep.
void checkInventoryInteger(const ObjectReader& in, std::string_view key) {
    if (const Json* v = in.find(key); v && !v->is_number_integer()) {
        ObjectReader::guarded(key, [&] {
            json_detail::throwTypeError("an integer", *v);
            return 0;
        });
    }
}

}  // namespace

ProjectInventoryItem ProjectInventoryItem::fromJson(const Json& json) {
    const ObjectReader in(json);
    ProjectInventoryItem item;
    item.id = in.with("id", idFromJson);
    item.description = in.get<QString>("description", QString());
    item.type = in.get<QString>("type", item.type);
    item.status = in.get<QString>("status", item.status);
    item.pieceId = in.with("piece_id", nullableIdFromJson);
    item.quantity = in.with("quantity", StringToDoubleNullableConverter{}).value_or(1.0);
    item.unit = in.optional<QString>("unit");
    const Json* derived = in.find("derived");
    item.derived = derived && derived->is_boolean() && derived->get<bool>();
    checkInventoryInteger(in, "price_list_item_id");
    in.check<QString>("notes");
    checkInventoryInteger(in, "order");
    return item;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectMaterialAssigneeSummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectMaterial)

}  // namespace calvora
