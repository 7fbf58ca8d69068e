#pragma once

// The backend's description of the permissions that exist, how they are grouped, which
// imply others, which are locked, and the roles of the company. Plain values read once by
// the team screens; compared by identity, never written.
#include "core/constants/permission_dependencies.h"
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct PermissionDef {
    QString key;
    QString label;  // the key when the backend sends none
    bool isLocked = false;

    static PermissionDef fromJson(const Json& json);
};

struct PermissionGroupDef {
    QString key;
    QString label;
    QString icon = QStringLiteral("category");
    std::optional<QString> iconEmoji;  // shown instead of the icon
    QList<PermissionDef> permissions;

    static PermissionGroupDef fromJson(const Json& json);
};

struct RoleDef {
    std::optional<QString> id;
    QString key;
    QString label;  // the key when the backend sends none
    QString description;
    QString color = QStringLiteral("#6B7280");
    OrderedMap<QString, bool> defaultPermissions;
    QString baseRole = QStringLiteral("member");  // the built-in role a holder gets

    static RoleDef fromJson(const Json& json);
    // Lenient: anything but an object gives an empty map; only JSON true grants.
    static OrderedMap<QString, bool> parsePermissions(const Json& value);
};

struct PermissionCatalog {
    QList<PermissionGroupDef> groups;
    // Permission key to the permissions that imply it.
    OrderedMap<QString, QList<QString>> dependencies;
    QList<QString> lockedPermissions;
    QList<RoleDef> builtInRoles;
    QList<RoleDef> customRoles;

    // Reads a bare catalogue or one wrapped in the reply envelope under "data".
    static PermissionCatalog fromJson(const Json& json);
    // Anything but an object gives an empty map; every value must be a list.
    static OrderedMap<QString, QList<QString>> parseDependencies(const Json& value);

    // The built-in roles, then the custom ones; a new list.
    QList<RoleDef> allRoles() const;

    // The dependencies in the form PermissionDependencies::loadFromCatalog takes.
    PermissionDependencyTable dependencyTable() const;
};

}  // namespace calvora
