#include "data/models/crm/client_storage.h"

#include "data/models/company/object_reader.h"

namespace calvora {

OrderedMap<QString, FileTypeStats> filesByTypeFromJson(const Json& value) {
    OrderedMap<QString, FileTypeStats> out;
    if (!value.is_object())
        return out;
    return mapOf([](const Json& entry) { return readRecord<FileTypeStats>(strictObject(entry)); })(value);
}

TrashDeletedBy TrashDeletedBy::fromJson(const Json& json) {
    const ObjectReader in(json);
    TrashDeletedBy deleter;
    deleter.id = in.with("id", idFromJson);
    deleter.name = in.get<QString>("name", QString());
    return deleter;
}

AuditLog AuditLog::fromJson(const Json& json) {
    const ObjectReader in(json);
    AuditLog entry;
    entry.id = in.with("id", idFromJson);
    entry.event = in.optional<QString>("event");
    entry.description = in.optional<QString>("description");
    entry.subjectType = in.get<QString>("subject_type", QString());
    entry.subjectLabel = in.optional<QString>("subject_label");
    entry.causerName = in.optional<QString>("causer_name");
    if (const Json* properties = in.objectOrNull("properties"))
        entry.properties = SharedJson(*properties);
    entry.createdAt = in.required<DateTime>("created_at");
    return entry;
}

bool AuditLog::isCreated() const {
    return event && *event == QLatin1String("created");
}

namespace {

// Scalars compare by value (an integer equals a real of the same value); a list or object
// never equals anything.
bool auditValuesEqual(const std::optional<Json>& a, const std::optional<Json>& b) {
    if (!a || !b)
        return !a && !b;
    if (a->is_structured() || b->is_structured())
        return false;
    if (a->is_number() && b->is_number())
        return a->get<double>() == b->get<double>();
    return *a == *b;
}

std::optional<Json> auditValue(const Json& object, const std::string& key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return *it;
}

}  // namespace

QList<AuditChange> AuditLog::changes() const {
    QList<AuditChange> out;
    const Json& props = properties.get();
    if (!props.is_object())
        return out;
    const auto attributes = props.find("attributes");
    if (attributes == props.end() || !attributes->is_object() || isCreated())
        return out;
    const auto oldIt = props.find("old");
    const Json old = oldIt != props.end() && oldIt->is_object() ? *oldIt : Json::object();
    for (const auto& [key, value] : attributes->items()) {
        AuditChange change{json_detail::textOf(key), auditValue(old, key),
                           value.is_null() ? std::nullopt : std::optional<Json>(value)};
        if (!auditValuesEqual(change.oldValue, change.newValue))
            out.append(std::move(change));
    }
    return out;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(FileTypeStats)
CALVORA_DEFINE_RECORD_FUNCTIONS(ClientStorage)

}  // namespace calvora
