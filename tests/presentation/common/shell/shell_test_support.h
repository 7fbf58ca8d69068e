#pragma once

#include "support/qt_printers.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/async/delay.h"
#include "core/async/timer_source.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "data/models/company/auth_company.h"
#include "data/models/company/auth_user.h"
#include "l10n/app_localizations.h"
#include "presentation/common/shell/workspace_routing.h"
#include "presentation/common/shell/workspace_tabs_persistence.h"
#include "session/auth/auth_provider.h"

namespace calvora {

inline void PrintTo(const StoredWorkspaceTab& tab, std::ostream* os) {
    *os << '(' << (tab.label ? '"' + tab.label->toStdString() + '"' : std::string("none")) << ", "
        << tab.route.toStdString() << ')';
}

}  // namespace calvora

namespace calvora::shell_test {

inline AuthState signedIn(const QString& userId, const QString& companyId = QStringLiteral("c1"),
                          std::optional<OrderedMap<QString, bool>> permissions = std::nullopt) {
    AuthUser user;
    user.id = userId;
    user.name = QStringLiteral("Ann");
    user.email = userId + QStringLiteral("@shop.test");
    if (!companyId.isEmpty()) {
        AuthCompany membership;
        membership.id = companyId;
        membership.name = QStringLiteral("Stone Works");
        // An owner may open every section; a member with a permission map only what it grants.
        membership.userRole = permissions ? QStringLiteral("sales") : QStringLiteral("owner");
        membership.userPermissions = std::move(permissions);
        user.company = membership;
    }
    AuthState state;
    state.status = AuthStatus::authenticated;
    state.user = user;
    return state;
}

inline AppLocalizations english() {
    return AppLocalizations(Locale());
}

inline QWidget* blankPage(const RouteState&) {
    return new QWidget;
}

// A small table of routes with no gates, for tabs whose routing is not under test.
inline std::shared_ptr<const RouteTable> plainTable() {
    std::vector<RouteEntry> routes;
    for (const char* path : {"/", "/dashboard", "/quotes", "/quotes/detail/:id", "/clients", "/clients/detail/:id",
                             "/clients/detail/:id/edit", "/projects/detail/:id", "/drawing/:projectId", "/inventory",
                             "/inventory/piece-holds", "/settings", "/settings/pricing", "/accounts"}) {
        RouteEntry entry;
        entry.path = QLatin1String(path);
        entry.builder = blankPage;
        routes.push_back(std::move(entry));
    }
    return std::make_shared<RouteTable>(std::move(routes));
}

// Attaches plain routers to the tabs of `container`; counts the routers made.
struct PlainRouting {
    explicit PlainRouting(ProviderContainer& container) : table(plainTable()), main(config(QStringLiteral("/"))) {
        container.notifier(workspaceRoutingProvider)
            .attach(
                [this](const QString& location) {
                    ++made;
                    return std::make_unique<Router>(config(location));
                },
                &main);
    }
    RouterConfig config(const QString& location) const {
        RouterConfig result;
        result.table = table;
        result.initialLocation = location;
        return result;
    }
    std::shared_ptr<const RouteTable> table;
    Router main;
    int made = 0;
};

// The user's stored list, in memory; a read can be held until the manual clock moves.
class FakeTabsStore : public WorkspaceTabsStore {
public:
    explicit FakeTabsStore(ManualTimerSource* clock = nullptr) : clock_(clock) {}

    QCoro::Task<QList<StoredWorkspaceTab>> getWorkspaceTabs() override {
        ++reads;
        const QList<StoredWorkspaceTab> answer = stored;
        const bool fail = failReads;
        if (readDelay.count() > 0 && clock_) {
            QCoro::Task<> waiting = delay(readDelay, *clock_);
            co_await waiting;
        }
        if (fail) {
            throw std::runtime_error("stored tabs unavailable");
        }
        co_return answer;
    }

    QCoro::Task<> updateWorkspaceTabs(QList<StoredWorkspaceTab> tabs) override {
        writes.append(tabs);
        if (failWrites) {
            throw std::runtime_error("write refused");
        }
        stored = tabs;
        co_return;
    }

    QList<StoredWorkspaceTab> stored;
    QList<QList<StoredWorkspaceTab>> writes;
    int reads = 0;
    bool failReads = false;
    bool failWrites = false;
    Milliseconds readDelay{0};

private:
    ManualTimerSource* clock_;
};

}  // namespace calvora::shell_test
