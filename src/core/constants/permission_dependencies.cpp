#include "core/constants/permission_dependencies.h"

namespace calvora {

namespace {

PermissionDependencyTable& tableInForce() {
    static PermissionDependencyTable table = PermissionDependencies::builtInTable();
    return table;
}

bool grantsTrue(const Json& permissions, const QString& key) {
    if (!permissions.is_object())
        return false;
    const auto it = permissions.find(key.toStdString());
    return it != permissions.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

const PermissionDependencyTable& PermissionDependencies::builtInTable() {
    static const PermissionDependencyTable table = {
        {QStringLiteral("crm.view_clients"),
         {QStringLiteral("projects.create"), QStringLiteral("projects.edit"), QStringLiteral("crm.create_quotes"),
          QStringLiteral("crm.edit_quotes"), QStringLiteral("crm.send_quotes"), QStringLiteral("orders.create"),
          QStringLiteral("orders.edit"), QStringLiteral("invoices.create"), QStringLiteral("invoices.edit"),
          QStringLiteral("calendar.create"), QStringLiteral("calendar.edit")}},
        {QStringLiteral("projects.view"),
         {QStringLiteral("crm.create_quotes"), QStringLiteral("crm.edit_quotes"), QStringLiteral("orders.create"),
          QStringLiteral("orders.edit"), QStringLiteral("invoices.create"), QStringLiteral("invoices.edit"),
          QStringLiteral("calendar.create"), QStringLiteral("calendar.edit"), QStringLiteral("drawings.create"),
          QStringLiteral("drawings.edit")}},
        {QStringLiteral("crm.view_quotes"), {QStringLiteral("orders.create"), QStringLiteral("orders.edit")}},
        {QStringLiteral("orders.view"), {QStringLiteral("invoices.create"), QStringLiteral("invoices.edit")}},
        {QStringLiteral("invoices.view"), {QStringLiteral("payments.create"), QStringLiteral("payments.manage_plans")}},
        {QStringLiteral("team.view"),
         {QStringLiteral("projects.create"), QStringLiteral("projects.edit"), QStringLiteral("calendar.create"),
          QStringLiteral("calendar.edit"), QStringLiteral("calendar.assign")}},
        {QStringLiteral("facilities.view"),
         {QStringLiteral("projects.create"), QStringLiteral("projects.edit"), QStringLiteral("calendar.create"),
          QStringLiteral("calendar.edit")}},
        {QStringLiteral("pricing.view"),
         {QStringLiteral("crm.create_quotes"), QStringLiteral("crm.edit_quotes"), QStringLiteral("drawings.create"),
          QStringLiteral("drawings.edit")}},
        {QStringLiteral("pricing.view_prices"),
         {QStringLiteral("crm.create_quotes"), QStringLiteral("crm.edit_quotes"), QStringLiteral("drawings.create"),
          QStringLiteral("drawings.edit")}},
        {QStringLiteral("drawings.view"), {QStringLiteral("crm.create_quotes"), QStringLiteral("crm.edit_quotes")}},
        {QStringLiteral("suppliers.view"), {QStringLiteral("pieces.create"), QStringLiteral("pieces.edit")}},
    };
    return table;
}

const PermissionDependencyTable& PermissionDependencies::table() {
    return tableInForce();
}

bool PermissionDependencies::hasImplicitPermission(const Json& permissions, const QString& key) {
    if (!permissions.is_object())
        return false;
    for (const PermissionDependency& row : tableInForce()) {
        if (row.first != key)
            continue;
        for (const QString& implying : row.second) {
            if (grantsTrue(permissions, implying))
                return true;
        }
        return false;
    }
    return false;
}

QStringList PermissionDependencies::getImplicitlyGrantedBy(const QString& key) {
    QStringList implied;
    for (const PermissionDependency& row : tableInForce()) {
        if (row.second.contains(key))
            implied.append(row.first);
    }
    return implied;
}

QStringList PermissionDependencies::getMissingDependencies(const Json& permissions, const QString& key) {
    QStringList missing;
    for (const QString& implied : getImplicitlyGrantedBy(key)) {
        if (!grantsTrue(permissions, implied))
            missing.append(implied);
    }
    return missing;
}

void PermissionDependencies::loadFromCatalog(const PermissionDependencyTable& dependencies) {
    if (dependencies.isEmpty())
        return;
    tableInForce() = dependencies;
}

void PermissionDependencies::loadFromCatalog(const Json& dependencies) {
    if (!dependencies.is_object())
        return;
    PermissionDependencyTable table;
    for (auto it = dependencies.begin(); it != dependencies.end(); ++it) {
        QStringList implying;
        if (it.value().is_array()) {
            for (const Json& entry : it.value()) {
                if (entry.is_string())
                    implying.append(QString::fromStdString(entry.get<std::string>()));
            }
        }
        table.append({QString::fromStdString(it.key()), implying});
    }
    loadFromCatalog(table);
}

void PermissionDependencies::resetToBuiltIn() {
    tableInForce() = builtInTable();
}

}  // namespace calvora
