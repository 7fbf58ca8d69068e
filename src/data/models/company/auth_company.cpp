#include "data/models/company/auth_company.h"

#include "core/constants/permission_dependencies.h"

namespace calvora {

namespace auth_detail {

Json pickLogo(const Json& object) {
    const auto logoUrl = object.find("logo_url");
    if (logoUrl != object.end() && !logoUrl->is_null() && !idFromJson(*logoUrl).isEmpty())
        return *logoUrl;
    const auto logo = object.find("logo");
    return logo == object.end() ? Json() : *logo;
}

}  // namespace auth_detail

namespace {

// True when the dependency table in force lists `key` and the map grants one of the
// permissions of its row. Mirrors PermissionDependencies::hasImplicitPermission for the
// typed map this record keeps.
bool impliedByMap(const OrderedMap<QString, bool>& map, const QString& key) {
    for (const PermissionDependency& row : PermissionDependencies::table()) {
        if (row.first != key)
            continue;
        for (const QString& implying : row.second) {
            if (map.value(implying, false))
                return true;
        }
        return false;
    }
    return false;
}

}  // namespace

bool AuthCompany::isOptInPermission(const QString& key) {
    return key == QLatin1String("pricing.view_prices") || key == QLatin1String("pricing.view_costs");
}

bool AuthCompany::hasPermission(const QString& key) const {
    if (isOwner() && !isOptInPermission(key))
        return true;
    if (!userPermissions)
        return false;
    if (const bool* explicitValue = userPermissions->find(key))
        return *explicitValue;
    return impliedByMap(*userPermissions, key);
}

bool AuthCompany::deniesPermission(const QString& key) const {
    if (!userPermissions)
        return false;
    return !hasPermission(key);
}

bool AuthCompany::isModuleDisabled(const QString& key) const {
    return disabledModules.contains(key);
}

bool AuthCompany::isOwner() const {
    return userRole && *userRole == QLatin1String("owner");
}

bool AuthCompany::isAdmin() const {
    return userRole && (*userRole == QLatin1String("owner") || *userRole == QLatin1String("admin"));
}

bool AuthCompany::isMember() const {
    return userRole && *userRole == QLatin1String("member");
}

bool AuthCompany::seesOnlyAssignedSchedule() const {
    if (isOwner() || !userPermissions)
        return false;
    if (!userPermissions->value(QStringLiteral("visibility.assigned_only"), false))
        return false;
    if (userPermissions->value(QStringLiteral("visibility.schedule_all"), false))
        return false;
    return true;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(AuthCompany)

}  // namespace calvora
