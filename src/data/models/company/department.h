#pragma once

// A department of the company with its members and attached roles.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct DepartmentMember {
    QString id = QStringLiteral("null");
    QString name;
    QString email;
    std::optional<QString> avatar;

    CALVORA_RECORD_FUNCTIONS(DepartmentMember);
    static constexpr std::string_view recordName = "DepartmentMember";
    static constexpr auto fields() {
        using R = DepartmentMember;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("email", &R::email).required(),
            field("avatar", &R::avatar),
        };
    }
};

struct DepartmentRole {
    QString id = QStringLiteral("null");
    QString name;
    std::optional<QString> description;
    bool isCustom = false;
    qint64 permissionsCount = 0;
    SharedJson metadata;  // null when absent

    CALVORA_RECORD_FUNCTIONS(DepartmentRole);
    static constexpr std::string_view recordName = "DepartmentRole";
    static constexpr auto fields() {
        using R = DepartmentRole;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("is_custom", &R::isCustom),
            field("permissions_count", &R::permissionsCount),
            field("metadata", &R::metadata, objectJson),
        };
    }
};

struct Department {
    QString id = QStringLiteral("null");
    QString name;
    std::optional<QString> description;
    QString color = QStringLiteral("#2196F3");
    QList<QString> activityTypes;
    bool isActive = true;
    bool showInFilters = true;
    // Three-valued: none follows the company's time clock setting.
    std::optional<bool> requireClockPhoto;
    std::optional<bool> requireClockJustification;
    qint64 membersCount = 0;  // the backend's count; `members` holds only those embedded
    QList<DepartmentMember> members;
    QList<DepartmentRole> roles;
    QList<QString> inheritedPermissions;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    CALVORA_RECORD_FUNCTIONS(Department);
    static constexpr std::string_view recordName = "Department";
    static constexpr auto fields() {
        using R = Department;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("color", &R::color),
            field("activity_types", &R::activityTypes),
            field("is_active", &R::isActive),
            field("show_in_filters", &R::showInFilters),
            field("require_clock_photo", &R::requireClockPhoto),
            field("require_clock_justification", &R::requireClockJustification),
            field("members_count", &R::membersCount),
            field("members", &R::members),
            field("roles", &R::roles),
            field("inherited_permissions", &R::inheritedPermissions),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
