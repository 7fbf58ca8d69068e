#pragma once

#include "support/qt_printers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "presentation/common/routing/app_routes.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "data/models/company/auth_company.h"
#include "data/models/company/auth_user.h"
#include "presentation/common/scaffold/shell_view_hooks.h"
#include "presentation/common/shell/workspace_routing.h"
#include "session/auth/auth_provider.h"

namespace calvora::scaffold_test {

inline AuthUser user(UserType type, bool withCompany,
                     std::optional<OrderedMap<QString, bool>> permissions = std::nullopt) {
    AuthUser signedIn;
    signedIn.id = QStringLiteral("u1");
    signedIn.name = QStringLiteral("Ann Baker");
    signedIn.email = QStringLiteral("ann@shop.test");
    signedIn.userType = type;
    if (withCompany) {
        AuthCompany company;
        company.id = QStringLiteral("c1");
        company.name = QStringLiteral("Stone Works");
        // An owner sees every section; a member with a permission map what it grants.
        company.userRole = permissions ? QStringLiteral("sales") : QStringLiteral("owner");
        company.userPermissions = std::move(permissions);
        signedIn.company = company;
    }
    return signedIn;
}

inline AuthState signedIn(const AuthUser& who) {
    AuthState state;
    state.status = AuthStatus::authenticated;
    state.user = who;
    return state;
}

inline AuthState shopUser(std::optional<OrderedMap<QString, bool>> permissions = std::nullopt) {
    return signedIn(user(UserType::fabricator, true, std::move(permissions)));
}

inline OrderedMap<QString, bool> permissionMap(std::initializer_list<std::pair<const char*, bool>> entries) {
    OrderedMap<QString, bool> map;
    for (const auto& [key, value] : entries) {
        map.insert(QString::fromLatin1(key), value);
    }
    return map;
}

inline void setSession(ProviderContainer& container, AuthState state) {
    container.notifier(authProvider).setState(std::move(state));
}

// Runs the event loop until `condition` holds or `ms` have passed; whether it held.
template <typename F>
bool waitUntil(F condition, int ms = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

// A container option that gives the shell's views `hooks`.
inline Override withHooks(ShellViewHooks hooks) {
    return shellViewHooksProvider.overrideWithValue(std::make_shared<const ShellViewHooks>(std::move(hooks)));
}

// A top-level window of a given size holding one widget.
inline std::unique_ptr<QWidget> windowWith(QWidget* content, int width, int height = 700) {
    auto window = std::make_unique<QWidget>();
    window->resize(width, height);
    content->setParent(window.get());
    content->setGeometry(0, 0, width, height);
    return window;
}

// The app's own route table (every page the not-found page) with the frame of `screens`,
// and a router over it.
struct AppRouterFixture {
    AppScreenRegistry screens;
    std::unique_ptr<Router> router;

    AppRouterFixture() = default;
    void start(const QString& location) {
        RouterConfig config;
        config.table = buildAppRouteTable(screens);
        config.initialLocation = location;
        router = std::make_unique<Router>(std::move(config));
    }
};

}  // namespace calvora::scaffold_test
