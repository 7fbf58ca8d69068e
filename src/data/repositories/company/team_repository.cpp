#include "data/repositories/company/team_repository.h"

#include <utility>

namespace calvora {

TeamRepository::TeamRepository(std::shared_ptr<TeamDataSource> dataSource) : dataSource_(std::move(dataSource)) {
}

QCoro::Task<QList<UserCompany>> TeamRepository::getUserCompanies() {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<QList<UserCompany>> calling = source->getUserCompanies();
    QList<UserCompany> result = co_await calling;
    co_return result;
}

QCoro::Task<> TeamRepository::setCurrentCompany(QString companyId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<> calling = source->setCurrentCompany(companyId);
    co_await calling;
}

QCoro::Task<QList<TeamMember>> TeamRepository::getTeamMembers(QString companyId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<QList<TeamMember>> calling = source->getTeamMembers(companyId);
    QList<TeamMember> result = co_await calling;
    co_return result;
}

QCoro::Task<QList<TeamInvitation>> TeamRepository::getPendingInvitations(QString companyId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<QList<TeamInvitation>> calling = source->getPendingInvitations(companyId);
    QList<TeamInvitation> result = co_await calling;
    co_return result;
}

QCoro::Task<QList<Json>> TeamRepository::getMyPendingInvitations() {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<QList<Json>> calling = source->getMyPendingInvitations();
    QList<Json> result = co_await calling;
    co_return result;
}

QCoro::Task<InvitationResult> TeamRepository::inviteTeamMember(QString companyId, QString email, QString role,
                                                               TeamMemberPlacement placement) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<InvitationResult> calling = source->inviteTeamMember(companyId, email, role, placement);
    InvitationResult result = co_await calling;
    co_return result;
}

QCoro::Task<TeamMember> TeamRepository::createMemberWithUser(QString companyId, QString name, QString email,
                                                             QString password, QString role,
                                                             std::optional<QString> phone,
                                                             TeamMemberPlacement placement,
                                                             std::optional<bool> requireClockPhoto,
                                                             std::optional<bool> requireClockJustification) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<TeamMember> calling = source->createMemberWithUser(
        companyId, name, email, password, role, phone, placement, requireClockPhoto, requireClockJustification);
    TeamMember result = co_await calling;
    co_return result;
}

QCoro::Task<> TeamRepository::removeTeamMember(QString companyId, QString memberId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<> calling = source->removeTeamMember(companyId, memberId);
    co_await calling;
}

QCoro::Task<TeamMember> TeamRepository::transferOwnership(QString companyId, QString memberId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<TeamMember> calling = source->transferOwnership(companyId, memberId);
    TeamMember result = co_await calling;
    co_return result;
}

QCoro::Task<TeamMember> TeamRepository::blockTeamMember(QString companyId, QString memberId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<TeamMember> calling = source->blockTeamMember(companyId, memberId);
    TeamMember result = co_await calling;
    co_return result;
}

QCoro::Task<TeamMember> TeamRepository::unblockTeamMember(QString companyId, QString memberId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<TeamMember> calling = source->unblockTeamMember(companyId, memberId);
    TeamMember result = co_await calling;
    co_return result;
}

QCoro::Task<int> TeamRepository::applyPermissionsToDepartment(QString companyId, QString memberId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<int> calling = source->applyPermissionsToDepartment(companyId, memberId);
    int result = co_await calling;
    co_return result;
}

QCoro::Task<> TeamRepository::cancelInvitation(QString companyId, QString invitationId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<> calling = source->cancelInvitation(companyId, invitationId);
    co_await calling;
}

QCoro::Task<> TeamRepository::resendInvitation(QString companyId, QString invitationId) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<> calling = source->resendInvitation(companyId, invitationId);
    co_await calling;
}

QCoro::Task<> TeamRepository::acceptInvitationByToken(QString invitationToken) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<> calling = source->acceptInvitationByToken(invitationToken);
    co_await calling;
}

QCoro::Task<QList<MemberDayOverride>> TeamRepository::getDayOverrides(QString companyId, QDate startDate,
                                                                      QDate endDate) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<QList<MemberDayOverride>> calling = source->getDayOverrides(companyId, startDate, endDate);
    QList<MemberDayOverride> result = co_await calling;
    co_return result;
}

QCoro::Task<MemberDayOverride> TeamRepository::upsertDayOverride(QString companyId, QString memberId, QDate date,
                                                                 bool enabled, std::optional<QString> start,
                                                                 std::optional<QString> end,
                                                                 std::optional<QString> lunchStart,
                                                                 std::optional<QString> lunchEnd) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<MemberDayOverride> calling =
        source->upsertDayOverride(companyId, memberId, date, enabled, start, end, lunchStart, lunchEnd);
    MemberDayOverride result = co_await calling;
    co_return result;
}

QCoro::Task<QList<MemberDayOverride>> TeamRepository::bulkUpsertDayOverride(QString companyId, QString memberId,
                                                                            QDate startDate, QDate endDate) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<QList<MemberDayOverride>> calling =
        source->bulkUpsertDayOverride(companyId, memberId, startDate, endDate);
    QList<MemberDayOverride> result = co_await calling;
    co_return result;
}

QCoro::Task<> TeamRepository::deleteDayOverride(QString companyId, QString memberId, QDate date) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<> calling = source->deleteDayOverride(companyId, memberId, date);
    co_await calling;
}

QCoro::Task<TeamMember> TeamRepository::updateTeamMember(QString companyId, QString memberId,
                                                         std::optional<QString> role, TeamMemberUpdate update) {
    update.includeRequireClockPhoto = true;
    update.includeRequireClockJustification = true;
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    QCoro::Task<TeamMember> calling = source->updateTeamMember(companyId, memberId, role, std::nullopt, false, update);
    TeamMember result = co_await calling;
    co_return result;
}

QCoro::Task<TeamMember> TeamRepository::updateMemberWorkHours(QString companyId, QString memberId,
                                                              std::optional<QString> role,
                                                              std::optional<Json> workHours) {
    const std::shared_ptr<TeamDataSource> source = dataSource_;
    const bool clear = !workHours.has_value();
    QCoro::Task<TeamMember> calling =
        source->updateTeamMember(companyId, memberId, role, workHours, clear, TeamMemberUpdate{});
    TeamMember result = co_await calling;
    co_return result;
}

}  // namespace calvora
