#include "presentation/common/scaffold/scaffold_rules.h"

#include <array>

#include "core/router/route_uri.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

constexpr std::array<const char*, 55> kCrmPrefixes{"/dashboard",
                                                   "/clients",
                                                   "/accounts",
                                                   "/projects",
                                                   "/quotes",
                                                   "/orders",
                                                   "/invoices",
                                                   "/payments",
                                                   "/commissions",
                                                   "/financial",
                                                   "/calendar",
                                                   "/suppliers",
                                                   "/supplies",
                                                   "/inventory",
                                                   "/settings/price-lists",
                                                   "/company/team",
                                                   "/quickbooks",
                                                   "/analytics",
                                                   "/piece-analytics",
                                                   "/financial-metrics",
                                                   "/drawing",
                                                   "/materials",
                                                   "/edge-finishes",
                                                   "/contracts/detail",
                                                   "/settings/contract-templates",
                                                   "/settings/install-sign-off-templates",
                                                   "/payment",
                                                   "/payment-plan",
                                                   "/client-reviews",
                                                   "/team-map",
                                                   "/time-clock",
                                                   "/time-clock-reports",
                                                   "/time-clock-admin",
                                                   "/time-clock-review",
                                                   "/daily-routes",
                                                   "/best-day-route",
                                                   "/csv-import",
                                                   "/piece/create",
                                                   "/piece/edit",
                                                   "/piece/label",
                                                   "/catalog",
                                                   "/settings/delivery",
                                                   "/widget-embed",
                                                   "/quote-widget",
                                                   "/qr-code",
                                                   "/global-search-results",
                                                   "/procurement/requisitions",
                                                   "/procurement/vendor-bills",
                                                   "/procurement/procure",
                                                   "/inventory/piece-holds",
                                                   "/quick-payment",
                                                   "/financial/bank-accounts",
                                                   "/tasks",
                                                   "/calendar/schedule",
                                                   "/changelog"};

bool startsWithAny(const QString& path, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (path.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

int indexOr0(const QStringList& routes, const char* route) {
    const int index = int(routes.indexOf(QLatin1String(route)));
    return index < 0 ? 0 : index;
}

}  // namespace

QString locationPath(const QString& location) {
    qsizetype end = location.size();
    for (QChar stop : {QChar(u'?'), QChar(u'#')}) {
        const qsizetype at = location.indexOf(stop);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    return location.left(end);
}

bool isCrmRoute(const QString& location) {
    for (const char* prefix : kCrmPrefixes) {
        if (location.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

bool isSettingsRoute(const QString& location) {
    return startsWithAny(location, {"/settings", "/notifications", "/support-tickets"});
}

bool showsFinishCompanySetup(bool hasCompany, bool fabricator, const QString& path) {
    return fabricator && !hasCompany && !path.startsWith(QLatin1String("/company/setup"));
}

QStringList navRoutes(bool fabricator, bool calendarAllowed, bool clientsAllowed, bool shopUser, bool jobsTab,
                      bool messagesAllowed, bool timeClockOn) {
    QStringList routes;
    if (shopUser) {
        routes << QStringLiteral("/dashboard") << (jobsTab ? QStringLiteral("/projects") : QStringLiteral("/"));
        QStringList optional;
        if (clientsAllowed) {
            optional << QStringLiteral("/clients");
        }
        if (calendarAllowed) {
            optional << QStringLiteral("/calendar");
        }
        if (messagesAllowed) {
            optional << QStringLiteral("/messages");
        }
        optional << QStringLiteral("/settings");
        routes << optional.mid(0, 2);
        if (timeClockOn) {
            routes << QStringLiteral("/time-clock");
        }
        return routes;
    }
    routes << QStringLiteral("/") << (fabricator ? QStringLiteral("/dashboard") : QStringLiteral("/favorites"));
    if (messagesAllowed) {
        routes << QStringLiteral("/messages");
    }
    routes << QStringLiteral("/settings");
    return routes;
}

int currentNavIndex(const QString& location, const QStringList& routes, bool shopUser, bool fabricator, bool jobsTab) {
    const QString path = locationPath(location);
    if (path.startsWith(QLatin1String("/time-clock"))) {
        return indexOr0(routes, "/time-clock");
    }
    if (startsWithAny(path, {"/messages", "/chat"})) {
        return indexOr0(routes, "/messages");
    }
    if (isSettingsRoute(path)) {
        return indexOr0(routes, "/settings");
    }
    if (shopUser) {
        if (jobsTab && path.startsWith(QLatin1String("/projects"))) {
            return indexOr0(routes, "/projects");
        }
        if (path.startsWith(QLatin1String("/clients"))) {
            return indexOr0(routes, "/clients");
        }
        if (path.startsWith(QLatin1String("/calendar"))) {
            return indexOr0(routes, "/calendar");
        }
        if (path == QLatin1String("/") || path.startsWith(QLatin1String("/catalog"))) {
            return indexOr0(routes, "/");
        }
        return indexOr0(routes, "/dashboard");
    }
    if (fabricator) {
        return isCrmRoute(path) ? indexOr0(routes, "/dashboard") : indexOr0(routes, "/");
    }
    return path.startsWith(QLatin1String("/favorites")) ? indexOr0(routes, "/favorites") : indexOr0(routes, "/");
}

ScaffoldLayout decideScaffold(const AuthState& session, const ScaffoldEnvironment& environment) {
    ScaffoldLayout layout;
    const AuthUser* user = session.user ? &*session.user : nullptr;
    const AuthCompany* company = session.company();
    const QString path = locationPath(environment.location);

    layout.fabricator = user && user->userType == UserType::fabricator;
    layout.hasCompany = company != nullptr;
    layout.shopUser = layout.fabricator && layout.hasCompany;
    layout.timeClockOn = layout.shopUser && environment.timeClockEnabled;
    layout.messagesAllowed =
        !user || !company || !company->userPermissions || company->hasPermission(QStringLiteral("messages.view"));
    layout.jobsTab = layout.shopUser && environment.bottomBarJobs.value_or(true);
    layout.clientsAllowed = !company || company->hasPermission(QStringLiteral("crm.view_clients"));
    layout.calendarAllowed = !company || company->hasPermission(QStringLiteral("calendar.view"));
    layout.wide = environment.windowWidth >= kShellSidebarMinWidth;
    layout.sidebarLayout = layout.shopUser && layout.wide;
    layout.drawer = layout.shopUser && !layout.wide && isCrmRoute(path);
    layout.sidebarHidden = environment.windowWidth >= kShellTabsMinWidth && environment.hidesSidebar;
    layout.bottomBar =
        !layout.sidebarLayout && !(!layout.hasCompany && path.startsWith(QLatin1String("/company/setup")));
    layout.smallLabels = environment.windowWidth < kShellSmallLabelsBelow;
    layout.finishCompanySetup = showsFinishCompanySetup(layout.hasCompany, layout.fabricator, path);
    layout.routes = navRoutes(layout.fabricator, layout.calendarAllowed, layout.clientsAllowed, layout.shopUser,
                              layout.jobsTab, layout.messagesAllowed, layout.timeClockOn);
    layout.timeClockIndex = int(layout.routes.indexOf(QStringLiteral("/time-clock")));
    layout.selectedIndex = currentNavIndex(path, layout.routes, layout.shopUser, layout.fabricator, layout.jobsTab);
    return layout;
}

}  // namespace calvora
