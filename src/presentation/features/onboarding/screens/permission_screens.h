#pragma once

// The two once-per-device permission requests of the first run. Each shows the shared
// permission page and leaves through Continue for the route of postSignInRoute, whatever
// the answer; the router brings the user back while the request was never made.
//
// LocationPermissionScreen ("/location-permission"): when the system's location service is
// off it offers to open the system's settings and stays (nothing is recorded); otherwise
// it requests permission (the permission holder records the request and the answer).
//
// NotificationPermissionScreen ("/notification-permission"): texts for a shop user (a user
// with a company) or for any other user, following the session; Continue requests
// notification permission (a failure is only logged) and moves on.
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QCoroTask>

namespace calvora {

class PermissionRequestScaffold;

class LocationPermissionScreen : public ContainerPage {
    Q_OBJECT
public:
    explicit LocationPermissionScreen(QWidget* parent = nullptr);

    PermissionRequestScaffold* scaffold() const { return scaffold_; }
    bool isRequesting() const { return requesting_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData&) override {}

private:
    QCoro::Task<> requestPermission();
    void setRequesting(bool requesting);

    PermissionRequestScaffold* scaffold_ = nullptr;
    bool requesting_ = false;
};

class NotificationPermissionScreen : public ContainerPage {
    Q_OBJECT
public:
    explicit NotificationPermissionScreen(QWidget* parent = nullptr);

    PermissionRequestScaffold* scaffold() const { return scaffold_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData&) override {}

private:
    QCoro::Task<> requestPermission();
    void showTextsFor(bool shopUser);

    PermissionRequestScaffold* scaffold_ = nullptr;
};

}  // namespace calvora
