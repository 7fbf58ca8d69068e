#pragma once

// The team operations as the state holders use them: each forwards to TeamDataSource, and
// the two member updates are shaped here.
#include "data/datasources/company/team_data_source.h"

#include <memory>

namespace calvora {

class TeamRepository {
public:
    explicit TeamRepository(std::shared_ptr<TeamDataSource> dataSource);

    QCoro::Task<QList<UserCompany>> getUserCompanies();
    QCoro::Task<> setCurrentCompany(QString companyId);
    QCoro::Task<QList<TeamMember>> getTeamMembers(QString companyId);
    QCoro::Task<QList<TeamInvitation>> getPendingInvitations(QString companyId);
    QCoro::Task<QList<Json>> getMyPendingInvitations();
    QCoro::Task<InvitationResult> inviteTeamMember(QString companyId, QString email, QString role,
                                                   TeamMemberPlacement placement = {});
    QCoro::Task<TeamMember> createMemberWithUser(QString companyId, QString name, QString email, QString password,
                                                 QString role, std::optional<QString> phone = std::nullopt,
                                                 TeamMemberPlacement placement = {},
                                                 std::optional<bool> requireClockPhoto = std::nullopt,
                                                 std::optional<bool> requireClockJustification = std::nullopt);
    // The member form's update: both clock requirements are always sent (null when not
    // given); the work hours never are. The include flags of `update` are ignored.
    QCoro::Task<TeamMember> updateTeamMember(QString companyId, QString memberId, std::optional<QString> role,
                                             TeamMemberUpdate update = {});
    // Only "role" and "work_hours"; none clears the member's own hours, so the company's
    // default hours apply.
    QCoro::Task<TeamMember> updateMemberWorkHours(QString companyId, QString memberId, std::optional<QString> role,
                                                  std::optional<Json> workHours);
    QCoro::Task<> removeTeamMember(QString companyId, QString memberId);
    QCoro::Task<TeamMember> transferOwnership(QString companyId, QString memberId);
    QCoro::Task<TeamMember> blockTeamMember(QString companyId, QString memberId);
    QCoro::Task<TeamMember> unblockTeamMember(QString companyId, QString memberId);
    QCoro::Task<int> applyPermissionsToDepartment(QString companyId, QString memberId);
    QCoro::Task<> cancelInvitation(QString companyId, QString invitationId);
    QCoro::Task<> resendInvitation(QString companyId, QString invitationId);
    QCoro::Task<> acceptInvitationByToken(QString invitationToken);
    QCoro::Task<QList<MemberDayOverride>> getDayOverrides(QString companyId, QDate startDate, QDate endDate);
    QCoro::Task<MemberDayOverride> upsertDayOverride(QString companyId, QString memberId, QDate date, bool enabled,
                                                     std::optional<QString> start = std::nullopt,
                                                     std::optional<QString> end = std::nullopt,
                                                     std::optional<QString> lunchStart = std::nullopt,
                                                     std::optional<QString> lunchEnd = std::nullopt);
    QCoro::Task<QList<MemberDayOverride>> bulkUpsertDayOverride(QString companyId, QString memberId, QDate startDate,
                                                                QDate endDate);
    QCoro::Task<> deleteDayOverride(QString companyId, QString memberId, QDate date);

    TeamDataSource& dataSource() const { return *dataSource_; }

private:
    std::shared_ptr<TeamDataSource> dataSource_;
};

inline const Provider<std::shared_ptr<TeamRepository>> teamRepositoryProvider{
    "teamRepositoryProvider",
    [](Ref ref) { return std::make_shared<TeamRepository>(ref.watch(teamDataSourceProvider)); }};

}  // namespace calvora
