#pragma once

// The reset of everything cached for the signed-in user.
//
// Every holder of per-user state is declared in userScope (core/state/element.h), detail
// families included ({.scope = &userScope} on the family: every member is reset), and so
// are the workspace tabs (workspaceTabsProvider), so nothing of one user or company is
// shown to, or saved for, the next. The session itself, the screen tracker, the theme,
// the view preferences and the facility caches are not user-scoped and stay.

#include <QObject>
#include <QString>

#include <optional>

#include "core/state/element.h"

namespace calvora {

class ProviderContainer;
class Ref;
struct AuthState;

// Who the user-scoped state belongs to: the signed-in user and the company membership
// the session works in (an impersonated user counts as that user).
struct SessionIdentity {
    QString userId;
    QString companyId;  // empty without a company

    bool operator==(const SessionIdentity&) const = default;
};

// The identity of an authenticated session with a user; none otherwise (signed out,
// loading, failed).
std::optional<SessionIdentity> sessionIdentity(const AuthState& session);

// Drops the values and pending work of every user-scoped holder at once; each is built
// again when next watched or read, without showing its old value meanwhile. From a view
// or the root view (the container), or from inside a state holder (its Ref).
void invalidateAllUserProviders(ProviderContainer& container);
void invalidateAllUserProvidersFromRef(Ref& ref);

// Runs invalidateAllUserProviders whenever an authenticated session's user or company
// differs from the previous authenticated one (or is the first of the run): another user
// signing in, an impersonation starting, stopping or switching, a company switch. Signing
// out resets nothing by itself (the next sign-in of someone else does); signing in again
// as the same user in the same company keeps the cache. The root view owns one for the
// whole run.
class UserScopeGuard : public QObject {
    Q_OBJECT
public:
    explicit UserScopeGuard(ProviderContainer& container, QObject* parent = nullptr);
    ~UserScopeGuard() override;

    // The identity the user-scoped state was last built for.
    const std::optional<SessionIdentity>& lastIdentity() const { return last_; }

signals:
    // After a reset, with the identity it was made for.
    void userScopeReset();

private:
    void sessionChanged(const AuthState& next);

    ProviderContainer& container_;
    ProviderSubscription subscription_;
    std::optional<SessionIdentity> last_;
};

}  // namespace calvora
