#pragma once

// The page frame's decisions as plain functions: which navigation the signed-in user gets at
// a window width, which destinations the bottom bar offers and which one a location selects,
// and whether the company set-up bar shows. AppScaffold recomputes them on every change.

#include <QString>
#include <QStringList>

#include <optional>

#include "data/models/company/company_enums.h"

namespace calvora {

struct AuthState;

// Window-width steps of the shell, in logical pixels.
inline constexpr double kShellSidebarMinWidth = 600;   // from here a shop user gets the side bar
inline constexpr double kShellTabsMinWidth = 900;      // from here workspace tabs and the docked support panel
inline constexpr double kShellSmallLabelsBelow = 380;  // below this the bottom bar's labels are small

// What the frame knows besides the session.
struct ScaffoldEnvironment {
    double windowWidth = 0;
    QString location{};                   // the main router's location (path and query)
    bool timeClockEnabled = false;        // the user settings' flag; false while they load
    std::optional<bool> bottomBarJobs{};  // the dashboard preference; none when never set
    bool hidesSidebar = false;            // the workspace tabs show a maximised tab
};

struct ScaffoldLayout {
    bool fabricator = false;
    bool hasCompany = false;
    bool shopUser = false;
    bool timeClockOn = false;
    bool messagesAllowed = true;
    bool jobsTab = false;
    bool clientsAllowed = true;
    bool calendarAllowed = true;
    bool wide = false;
    bool sidebarLayout = false;
    bool drawer = false;
    bool sidebarHidden = false;
    bool bottomBar = true;
    bool smallLabels = false;
    bool finishCompanySetup = false;
    QStringList routes;     // the bottom bar's destinations, in order
    int selectedIndex = 0;  // into routes
    int timeClockIndex = -1;

    bool operator==(const ScaffoldLayout&) const = default;
};

ScaffoldLayout decideScaffold(const AuthState& session, const ScaffoldEnvironment& environment);

// The bottom bar's routes (see the frame's rules): a shop user gets "/dashboard", "/projects"
// (jobs tab) or "/", then the first two of "/clients", "/calendar", "/messages", "/settings"
// that are allowed, then "/time-clock" when the time clock is on; anyone else "/", then
// "/dashboard" (a fabricator) or "/favorites", then "/messages" when allowed, then "/settings".
QStringList navRoutes(bool fabricator, bool calendarAllowed, bool clientsAllowed, bool shopUser, bool jobsTab,
                      bool messagesAllowed, bool timeClockOn);

// The destination a location selects (an index into `routes`, 0 when its route is not there).
int currentNavIndex(const QString& location, const QStringList& routes, bool shopUser, bool fabricator, bool jobsTab);

// Business routes: a plain prefix test over the shop's sections ("/payments-report" counts).
bool isCrmRoute(const QString& location);
bool isSettingsRoute(const QString& location);

// The set-up bar: a fabricator without a company anywhere but under "/company/setup".
bool showsFinishCompanySetup(bool hasCompany, bool fabricator, const QString& path);

// The path of a location (no query, no fragment).
QString locationPath(const QString& location);

}  // namespace calvora
