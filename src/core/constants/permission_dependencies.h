#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "core/json/json.h"

namespace calvora {

// One row of the dependency table: a permission and the permissions that imply it.
using PermissionDependency = std::pair<QString, QStringList>;
using PermissionDependencyTable = QList<PermissionDependency>;

// Which permissions imply which: whoever holds any permission of a row's list is treated
// as holding the row's permission too ("orders.create" lets one see the clients).
//
// The table in force is process-wide: the built-in one until a permission catalogue with
// a non-empty dependency table is loaded. Everything runs on the UI thread.
//
// A permission map is the user's JSON object of permission key → value; only the value
// true grants. Anything that is not an object (null included) counts as no map.
class PermissionDependencies {
public:
    PermissionDependencies() = delete;

    static const PermissionDependencyTable& builtInTable();
    static const PermissionDependencyTable& table();

    // True when the key has a row and the map holds true for one of its implying keys.
    static bool hasImplicitPermission(const Json& permissions, const QString& key);

    // The permissions that holding `key` implies, in table order.
    static QStringList getImplicitlyGrantedBy(const QString& key);

    // getImplicitlyGrantedBy(key) without those the map already holds as true.
    static QStringList getMissingDependencies(const Json& permissions, const QString& key);

    // Replaces the table in force by the catalogue's, unless that one is empty.
    static void loadFromCatalog(const PermissionDependencyTable& dependencies);
    // The same from the catalogue's "dependencies" object (key → list of keys), in the
    // object's key order. Entries that are not texts are skipped; a value that is not an
    // object loads nothing.
    static void loadFromCatalog(const Json& dependencies);

    // Back to the built-in table, so a test can undo what it loaded.
    static void resetToBuiltIn();
};

}  // namespace calvora
