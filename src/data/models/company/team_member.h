#pragma once

// The people of a company: members with the account behind them, open invitations, the
// companies of the signed-in user, the outcome of an invitation and the last known
// position of each member on the team map.
#include "core/json/record.h"
#include "data/models/company/company_enums.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace calvora {

// Built-in member roles (labels, descriptions and default permissions live with the team
// screens).
enum class TeamRole { owner, admin, member, fabricator, sales, finance, facilityManager, accountant };

constexpr auto enumTable(TeamRole) {
    return makeEnumTable<TeamRole>("TeamRole", {
                                                   {TeamRole::owner, "owner"},
                                                   {TeamRole::admin, "admin"},
                                                   {TeamRole::member, "member"},
                                                   {TeamRole::fabricator, "fabricator"},
                                                   {TeamRole::sales, "sales"},
                                                   {TeamRole::finance, "finance"},
                                                   {TeamRole::facilityManager, "facility_manager", "facilityManager"},
                                                   {TeamRole::accountant, "accountant"},
                                               });
}

// Outcome of inviting a person: added at once, or sent an invitation.
enum class InvitationType { added, invited };

constexpr auto enumTable(InvitationType) {
    return makeEnumTable<InvitationType>("InvitationType", {
                                                               {InvitationType::added, "added"},
                                                               {InvitationType::invited, "invited"},
                                                           });
}

struct TeamMemberUser {
    QString id = QStringLiteral("null");
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<DateTime> lastLoginAt;

    CALVORA_RECORD_FUNCTIONS(TeamMemberUser);
    static constexpr std::string_view recordName = "TeamMemberUser";
    static constexpr auto fields() {
        using R = TeamMemberUser;
        return std::tuple{
            field("id", &R::id, idFromJson),      field("name", &R::name).required(),
            field("email", &R::email).required(), field("phone", &R::phone),
            field("avatar", &R::avatar),          field("last_login_at", &R::lastLoginAt),
        };
    }
};

struct TeamMember {
    QString id = QStringLiteral("null");
    QString userId = QStringLiteral("null");
    QString companyId = QStringLiteral("null");
    TeamRole role = TeamRole::member;
    std::optional<QString> roleLabel;  // shown in place of the role when present
    bool isActive = true;
    bool timeClockOnly = false;
    bool isBlocked = false;
    std::optional<DateTime> blockedAt;
    std::optional<DateTime> invitedAt;
    std::optional<DateTime> acceptedAt;
    std::optional<QString> facilityId;
    std::optional<QString> facilityName;
    QList<QString> facilityIds;
    std::optional<QString> departmentId;
    std::optional<QString> departmentName;
    std::optional<QString> departmentColor;
    bool isPending = false;
    SharedJson permissions;  // the member's own permission map; null when absent
    SharedJson workHours;    // the weekly work schedule's JSON form; null when absent
    Boxed<TeamMemberUser> user;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    bool commissionEnabled = false;
    std::optional<CommissionRateType> commissionRateType;
    std::optional<double> commissionPercentage;
    std::optional<double> commissionFixedAmount;
    std::optional<QString> commissionNotes;
    std::optional<QString> clockReviewerId;
    std::optional<QString> clockReviewerName;
    std::optional<bool> requireClockPhoto;  // none: not set for this member
    std::optional<bool> requireClockJustification;

    CALVORA_RECORD_FUNCTIONS(TeamMember);
    static constexpr std::string_view recordName = "TeamMember";
    static constexpr auto fields() {
        using R = TeamMember;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("user_id", &R::userId, idFromJson),
            field("company_id", &R::companyId, idFromJson),
            field("role", &R::role).required(),
            field("role_label", &R::roleLabel),
            field("is_active", &R::isActive),
            field("time_clock_only", &R::timeClockOnly),
            field("is_blocked", &R::isBlocked),
            field("blocked_at", &R::blockedAt),
            field("invited_at", &R::invitedAt),
            field("accepted_at", &R::acceptedAt),
            field("facility_id", &R::facilityId),
            field("facility_name", &R::facilityName),
            field("facility_ids", &R::facilityIds),
            field("department_id", &R::departmentId),
            field("department_name", &R::departmentName),
            field("department_color", &R::departmentColor),
            field("is_pending", &R::isPending),
            field("permissions", &R::permissions, objectJson),
            field("work_hours", &R::workHours, objectJson),
            field("user", &R::user),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("commission_enabled", &R::commissionEnabled),
            field("commission_rate_type", &R::commissionRateType),
            field("commission_percentage", &R::commissionPercentage),
            field("commission_fixed_amount", &R::commissionFixedAmount),
            field("commission_notes", &R::commissionNotes),
            field("clock_reviewer_id", &R::clockReviewerId, nullableIdFromJson),
            field("clock_reviewer_name", &R::clockReviewerName),
            field("require_clock_photo", &R::requireClockPhoto),
            field("require_clock_justification", &R::requireClockJustification),
        };
    }
};

struct TeamInvitation {
    QString id = QStringLiteral("null");
    QString companyId = QStringLiteral("null");
    QString email;
    QString role;  // plain text: a company's own role names are kept as they are
    DateTime expiresAt;
    std::optional<DateTime> createdAt;
    std::optional<QString> invitedBy;

    CALVORA_RECORD_FUNCTIONS(TeamInvitation);
    static constexpr std::string_view recordName = "TeamInvitation";
    static constexpr auto fields() {
        using R = TeamInvitation;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("company_id", &R::companyId, idFromJson),
            field("email", &R::email).required(),
            field("role", &R::role).required(),
            field("expires_at", &R::expiresAt).required(),
            field("created_at", &R::createdAt),
            field("invited_by", &R::invitedBy),
        };
    }
};

struct UserCompany {
    QString id = QStringLiteral("null");
    QString name;
    std::optional<QString> tradeName;
    std::optional<QString> logo;
    QString role;
    bool isCurrent = false;  // the company the signed-in user works in now

    CALVORA_RECORD_FUNCTIONS(UserCompany);
    static constexpr std::string_view recordName = "UserCompany";
    static constexpr auto fields() {
        using R = UserCompany;
        return std::tuple{
            field("id", &R::id, idFromJson), field("name", &R::name).required(), field("trade_name", &R::tradeName),
            field("logo", &R::logo),         field("role", &R::role).required(), field("is_current", &R::isCurrent),
        };
    }
};

// Built by the team data source from an invitation reply; it has a writer but no reader.
struct InvitationResult {
    InvitationType type = InvitationType::added;
    QString message;
    Boxed<TeamMember> member;          // for `added`
    Boxed<TeamInvitation> invitation;  // for `invited`

    CALVORA_RECORD_FUNCTIONS(InvitationResult);
    static constexpr std::string_view recordName = "InvitationResult";
    static constexpr auto fields() {
        using R = InvitationResult;
        return std::tuple{
            field("type", &R::type),
            field("message", &R::message),
            field("member", &R::member),
            field("invitation", &R::invitation),
        };
    }
};

// How fresh a member's last position is.
enum class LocationStatus { online, idle, offline, unknown };

constexpr auto enumTable(LocationStatus) {
    return makeEnumTable<LocationStatus>("LocationStatus", {
                                                               {LocationStatus::online, "online"},
                                                               {LocationStatus::idle, "idle"},
                                                               {LocationStatus::offline, "offline"},
                                                               {LocationStatus::unknown, "unknown"},
                                                           });
}

// The last known position of one member (a plain value read from "/locations/team").
struct TeamMemberLocation {
    std::optional<QString> id;
    QString userId;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<DateTime> locatedAt;
    std::optional<QString> name;    // of the nested "user"
    std::optional<QString> avatar;  // of the nested "user"
    std::optional<QString> source;  // "activity_checkin" for a check-in at an activity
    std::optional<QString> fallbackAddress;

    static TeamMemberLocation fromJson(const Json& json);

    bool isFromActivityCheckIn() const;
    // From locatedAt to `now` (negative for a fix in the future); 9999 days without a fix.
    std::chrono::milliseconds timeSinceUpdate(const DateTime& now = DateTime::nowUtc()) const;
    // Under 5 whole minutes online, 60 or more offline, idle between; unknown without a fix.
    LocationStatus status(const DateTime& now = DateTime::nowUtc()) const;
};

}  // namespace calvora
