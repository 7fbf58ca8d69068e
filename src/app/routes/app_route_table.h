#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "presentation/common/routing/app_route_rows.h"

namespace calvora {

// The route table's rows put together from their owners' groups.
struct AppRouteAssembly {
    std::vector<AppRouteRow> rows;  // in matching order: the full-window rows, then those inside the app frame
    QStringList owners;             // the owner of each row
    QStringList problems;           // the rows left out, and why
};

// Puts the groups' rows into one table: the full-window rows first, then those inside the
// app frame; the groups in their order and each group's rows in its own, except that a row
// (with its children) moves before the first earlier row whose pattern catches every
// location of its own, so "/company/setup" comes before "/company/:id" whoever owns which.
// A row whose full path, or whose pattern but for its parameter names, is already in the
// table is left out and reported in problems, as is a child row without a parent inside
// the app frame: the rest of the table stays usable.
AppRouteAssembly assembleAppRoutes(const std::vector<AppRouteGroup>& groups);

// The groups of the program's table: common's pages, the app's rows, then the rows of every
// feature that declares ROUTES in its calvora_add_feature call.
std::vector<AppRouteGroup> appRouteGroups();

// The features' groups, in the order the build adds the features, each owned by the
// feature's folder under presentation/features/. Defined in a file the build generates.
std::vector<AppRouteGroup> featureRouteGroups();

// The program's table, assembled once (appRouteRows() gives its rows); its problems are
// reported as warnings when it is assembled.
const AppRouteAssembly& appRouteAssembly();

}  // namespace calvora
