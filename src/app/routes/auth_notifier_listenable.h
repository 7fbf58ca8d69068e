#pragma once

#include <QMetaObject>
#include <QObject>

#include <optional>

#include "core/services/permission_service.h"
#include "core/state/element.h"
#include "session/auth/auth_provider.h"

namespace calvora {

class ProviderContainer;

// Tells the routers to run their gates again when the session or the permission state
// changes in a way the gates care about: the session's status or one of its three "needs"
// flags, or whether permissions are loading or were asked. A permission granted outside
// the program (a granted flag alone) does not count. Changes within one turn of the event
// loop give one changed(), after all of them are in place.
class AuthNotifierListenable : public QObject {
    Q_OBJECT
public:
    // Either source may be null.
    AuthNotifierListenable(ProviderContainer* container, PermissionNotifier* permissions, QObject* parent = nullptr);

    void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next);
    void permissionsChanged(const std::optional<PermissionState>& previous, const PermissionState& next);
    bool isNotifyScheduled() const { return scheduled_; }

signals:
    void changed();

private:
    void scheduleNotify();

    ProviderSubscription session_;
    std::optional<PermissionState> lastPermissions_;
    bool scheduled_ = false;
};

}  // namespace calvora
