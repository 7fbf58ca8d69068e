#include "data/models/company/permission_catalog.h"

#include "data/models/company/object_reader.h"

namespace calvora {

namespace {

// The elements of a list taken as the backend sends them (their text form); only the
// container is checked.
QList<QString> catalogTextList(const Json& value) {
    if (!value.is_array())
        json_detail::throwTypeError("an array", value);
    return parseStringList(value);
}

// A key the catalogue accepts but does not keep: when present it must be a whole number.
void checkWholeNumber(const ObjectReader& in, std::string_view key) {
    if (const Json* v = in.find(key); v && !v->is_number_integer()) {
        ObjectReader::guarded(key, [&] {
            json_detail::throwTypeError("an integer", *v);
            return 0;
        });
    }
}

template <class T>
QList<T> catalogRecordList(const ObjectReader& in, std::string_view key) {
    const Json* v = in.find(key);
    if (!v)
        return {};
    return ObjectReader::guarded(key, [&] { return listOf(&T::fromJson)(*v); });
}

}  // namespace

PermissionDef PermissionDef::fromJson(const Json& json) {
    const ObjectReader in(json);
    PermissionDef def;
    def.key = in.required<QString>("key");
    def.label = in.get<QString>("label", def.key);
    def.isLocked = in.get<bool>("is_locked", false);
    checkWholeNumber(in, "sort_order");
    return def;
}

PermissionGroupDef PermissionGroupDef::fromJson(const Json& json) {
    const ObjectReader in(json);
    PermissionGroupDef group;
    group.key = in.required<QString>("key");
    group.label = in.required<QString>("label");
    group.icon = in.get<QString>("icon", group.icon);
    group.iconEmoji = in.optional<QString>("icon_emoji");
    group.permissions = catalogRecordList<PermissionDef>(in, "permissions");
    checkWholeNumber(in, "sort_order");
    return group;
}

OrderedMap<QString, bool> RoleDef::parsePermissions(const Json& value) {
    OrderedMap<QString, bool> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>())
        out.insert(json_detail::textOf(key), element.is_boolean() && element.get<bool>());
    return out;
}

RoleDef RoleDef::fromJson(const Json& json) {
    const ObjectReader in(json);
    RoleDef role;
    role.id = in.with("id", nullableIdFromJson);
    role.key = in.required<QString>("key");
    role.label = in.get<QString>("label", role.key);
    role.description = in.get<QString>("description", QString());
    role.color = in.get<QString>("color", role.color);
    role.defaultPermissions = parsePermissions(in.json().value("default_permissions", Json()));
    role.baseRole = in.get<QString>("base_role", role.baseRole);
    checkWholeNumber(in, "sort_order");
    checkWholeNumber(in, "level");
    in.check<QString>("icon");
    return role;
}

OrderedMap<QString, QList<QString>> PermissionCatalog::parseDependencies(const Json& value) {
    OrderedMap<QString, QList<QString>> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        const QString k = json_detail::textOf(key);
        out.insert(k, ObjectReader::guarded(key, [&] { return catalogTextList(element); }));
    }
    return out;
}

PermissionCatalog PermissionCatalog::fromJson(const Json& json) {
    const ObjectReader outer(json);
    const Json* data = outer.find("data");
    if (data && !data->is_object()) {
        ObjectReader::guarded("data", [&] {
            json_detail::throwTypeError("an object", *data);
            return 0;
        });
    }
    const ObjectReader in(data ? *data : json);
    PermissionCatalog catalog;
    catalog.groups = catalogRecordList<PermissionGroupDef>(in, "groups");
    catalog.dependencies = ObjectReader::guarded(
        "dependencies", [&] { return parseDependencies(in.json().value("dependencies", Json())); });
    if (const Json* locked = in.find("locked_permissions"))
        catalog.lockedPermissions =
            ObjectReader::guarded("locked_permissions", [&] { return catalogTextList(*locked); });
    catalog.builtInRoles = catalogRecordList<RoleDef>(in, "built_in_roles");
    catalog.customRoles = catalogRecordList<RoleDef>(in, "custom_roles");
    return catalog;
}

QList<RoleDef> PermissionCatalog::allRoles() const {
    QList<RoleDef> roles = builtInRoles;
    roles.append(customRoles);
    return roles;
}

PermissionDependencyTable PermissionCatalog::dependencyTable() const {
    PermissionDependencyTable table;
    table.reserve(dependencies.size());
    for (const auto& [key, implying] : dependencies)
        table.append({key, QStringList(implying)});
    return table;
}

}  // namespace calvora
