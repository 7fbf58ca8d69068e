#pragma once

// The signed-in user's pending invitations, and the switch to another company of the
// user, as the company set-up wizard uses them. (The staff screens' holders of the same
// names, TeamManager with its state, have not been built yet; these are the parts the
// wizard needs, on the same repository.)
#include "core/json/json.h"
#include "core/state/providers.h"
#include "data/repositories/company/team_repository.h"

#include <QList>
#include <QString>

#include <QCoroTask>

namespace calvora {

// Invitations to the signed-in user as the backend lists them ("company" with "name" and
// "trade_name", "inviter" with "name", "token"); no value while loading or after a failure.
inline const FutureProvider<QList<Json>> myPendingInvitationsProvider{
    "myPendingInvitationsProvider",
    [](Ref ref) -> QCoro::Task<QList<Json>> {
        const std::shared_ptr<TeamRepository> team = ref.watch(teamRepositoryProvider);
        QCoro::Task<QList<Json>> reading = team->getMyPendingInvitations();
        co_return co_await reading;
    },
    {.autoDispose = true, .scope = &userScope}};

// Makes `companyId` the user's current company on the backend, then rebuilds the session
// holder, which restores the session for that company. A failure passes on and changes
// nothing here.
QCoro::Task<> switchCurrentCompany(ProviderContainer& container, QString companyId);

}  // namespace calvora
