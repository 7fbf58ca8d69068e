#pragma once

// The people of a company and the signed-in user's own memberships: the user's companies and
// the choice of the current one; the company's invitations and those addressed to the user;
// the members (create with an account, update, weekly hours, remove, block, hand on the
// ownership, apply the department's permissions); and the per-day exceptions to a member's
// work hours.
//
// Every call runs through BaseDataSource::apiCall. Ids are text; dates "yyyy-MM-dd"; times
// of day "08:00".
#include "core/json/json.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/base_data_source.h"
#include "data/datasources/company/company_side_records.h"
#include "data/models/company/team_member.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// The named options of a member update. An option left empty is not sent; a clear flag sends
// null for its key (and wins over a value given for it).
struct TeamMemberUpdate {
    std::optional<Json> permissions{};
    std::optional<QString> name{};
    std::optional<QString> email{};
    bool adoptExistingUser = false;  // links an existing account to the member
    std::optional<QString> password{};
    std::optional<QString> phone{};
    std::optional<QString> avatar{};
    std::optional<QString> facilityId{};
    bool clearFacility = false;
    std::optional<QList<QString>> facilityIds{};
    std::optional<QString> departmentId{};
    bool clearDepartment = false;
    std::optional<QString> clockReviewerId{};
    bool clearClockReviewer = false;
    std::optional<bool> requireClockPhoto{};
    bool includeRequireClockPhoto = false;  // sends "require_clock_photo", null when none
    std::optional<bool> requireClockJustification{};
    bool includeRequireClockJustification = false;
    std::optional<bool> timeClockOnly{};
};

// What an invitation or a new member carries besides e-mail and role.
struct TeamMemberPlacement {
    Json permissions = Json::object();
    std::optional<QString> facilityId{};
    QList<QString> facilityIds{};
    std::optional<QString> departmentId{};
    bool timeClockOnly = false;
};

class TeamDataSource : public BaseDataSource {
public:
    explicit TeamDataSource(std::shared_ptr<ApiClient> api);

    QCoro::Task<QList<UserCompany>> getUserCompanies() const;
    // POST "/user/current-company" {"company_id"}.
    QCoro::Task<> setCurrentCompany(QString companyId) const;
    QCoro::Task<QList<TeamMember>> getTeamMembers(QString companyId) const;
    QCoro::Task<QList<TeamInvitation>> getPendingInvitations(QString companyId) const;
    // The signed-in user's invitations as the backend gives them ("company", "inviter", "token").
    QCoro::Task<QList<Json>> getMyPendingInvitations() const;
    QCoro::Task<InvitationResult> inviteTeamMember(QString companyId, QString email, QString role,
                                                   TeamMemberPlacement placement = {}) const;
    QCoro::Task<TeamMember> createMemberWithUser(QString companyId, QString name, QString email, QString password,
                                                 QString role, std::optional<QString> phone = std::nullopt,
                                                 TeamMemberPlacement placement = {},
                                                 std::optional<bool> requireClockPhoto = std::nullopt,
                                                 std::optional<bool> requireClockJustification = std::nullopt) const;
    // PUT "/companies/{id}/team/{memberId}" with the member update body.
    QCoro::Task<TeamMember> updateTeamMember(QString companyId, QString memberId, std::optional<QString> role,
                                             std::optional<Json> workHours = std::nullopt, bool clearWorkHours = false,
                                             TeamMemberUpdate update = {}) const;
    QCoro::Task<> removeTeamMember(QString companyId, QString memberId) const;
    QCoro::Task<TeamMember> transferOwnership(QString companyId, QString memberId) const;
    QCoro::Task<TeamMember> blockTeamMember(QString companyId, QString memberId) const;
    QCoro::Task<TeamMember> unblockTeamMember(QString companyId, QString memberId) const;
    // How many members got the permissions ("data"."updated", 0 when absent).
    QCoro::Task<int> applyPermissionsToDepartment(QString companyId, QString memberId) const;
    QCoro::Task<> cancelInvitation(QString companyId, QString invitationId) const;
    QCoro::Task<> resendInvitation(QString companyId, QString invitationId) const;
    QCoro::Task<> acceptInvitationByToken(QString invitationToken) const;
    QCoro::Task<QList<MemberDayOverride>> getDayOverrides(QString companyId, QDate startDate, QDate endDate) const;
    QCoro::Task<MemberDayOverride> upsertDayOverride(QString companyId, QString memberId, QDate date, bool enabled,
                                                     std::optional<QString> start = std::nullopt,
                                                     std::optional<QString> end = std::nullopt,
                                                     std::optional<QString> lunchStart = std::nullopt,
                                                     std::optional<QString> lunchEnd = std::nullopt) const;
    // Marks every day of the range as not working; one override per day written.
    QCoro::Task<QList<MemberDayOverride>> bulkUpsertDayOverride(QString companyId, QString memberId, QDate startDate,
                                                                QDate endDate) const;
    QCoro::Task<> deleteDayOverride(QString companyId, QString memberId, QDate date) const;

    // The body of a member update, key by key in the order the backend documents.
    static Json memberUpdateBody(const std::optional<QString>& role, const std::optional<Json>& workHours,
                                 bool clearWorkHours, const TeamMemberUpdate& update);
    // The member reply rule: "member", else "data", else the (unwrapped) reply.
    static TeamMember parseTeamMemberResponse(const Json& body);
    // The invitation reply rule: "added" with a member, "invited" with an invitation, or a
    // plain member reply read as "added" ("Team member added").
    static InvitationResult parseInvitationResponse(const Json& body);

private:
    template <typename T = void>
    using Request = std::function<QCoro::Task<T>()>;

    std::shared_ptr<ApiClient> api_;
};

inline const Provider<std::shared_ptr<TeamDataSource>> teamDataSourceProvider{
    "teamDataSourceProvider", [](Ref ref) { return std::make_shared<TeamDataSource>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
