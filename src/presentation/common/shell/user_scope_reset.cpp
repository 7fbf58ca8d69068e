#include "presentation/common/shell/user_scope_reset.h"

#include <QLoggingCategory>

#include "core/state/state.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {
Q_LOGGING_CATEGORY(lcUserScope, "calvora.user.scope")
}  // namespace

std::optional<SessionIdentity> sessionIdentity(const AuthState& session) {
    if (!session.isAuthenticated() || !session.user) {
        return std::nullopt;
    }
    const AuthCompany* membership = session.company();
    return SessionIdentity{session.user->id, membership ? membership->id : QString()};
}

void invalidateAllUserProviders(ProviderContainer& container) {
    container.resetScope(userScope);
}

void invalidateAllUserProvidersFromRef(Ref& ref) {
    ref.container().resetScope(userScope);
}

UserScopeGuard::UserScopeGuard(ProviderContainer& container, QObject* parent) : QObject(parent), container_(container) {
    last_ = sessionIdentity(container_.read(authProvider));
    subscription_ = container_.listen(
        authProvider, [this](const std::optional<AuthState>&, const AuthState& next) { sessionChanged(next); });
}

UserScopeGuard::~UserScopeGuard() = default;

void UserScopeGuard::sessionChanged(const AuthState& next) {
    const std::optional<SessionIdentity> identity = sessionIdentity(next);
    if (!identity || identity == last_) {
        return;
    }
    last_ = identity;
    qCInfo(lcUserScope) << "[UserScope] session now belongs to another user or company; resetting user state";
    invalidateAllUserProviders(container_);
    emit userScopeReset();
}

}  // namespace calvora
