#pragma once

// What can be opened as a workspace tab, and how a route is recognised as one:
//   - the sections of the new-tab menu (workspaceTabCatalog), filtered by permission;
//   - record pages: a project, a client or a quote (detailTabSpec);
//   - drawings, only when a stored tab's page was one (restoredTabSpec).
// Plus what the tab strip shows for the main page and for each tab.
//
// Texts come from the catalogue given (AppLocalizations::of(view) in a view).

#include <QList>
#include <QString>

#include <optional>

#include "presentation/common/shell/workspace_tab.h"

namespace calvora {

class AppLocalizations;
class ProviderContainer;
struct AuthState;

// The sections that can be opened in a tab, in menu order, each with its route, label,
// icon and no custom label. A section with a permission key is listed only when the
// signed-in user's company membership grants it; without a signed-in user or without a
// membership every section is listed.
QList<WorkspaceTabSpec> workspaceTabCatalog(const AuthState& session, const AppLocalizations& texts);
// The same for the session in `container` (authProvider).
QList<WorkspaceTabSpec> workspaceTabCatalog(ProviderContainer& container, const AppLocalizations& texts);

// The tab of a record page: "/projects/detail/<id>", "/clients/detail/<id>" or
// "/quotes/detail/<id>", with whatever follows the id (sub-pages, query, fragment)
// dropped. The trimmed `label`, when not empty, is the custom label; else the record
// kind's name ("Project", "Client", "Quote"). None for any other route or an empty id.
std::optional<WorkspaceTabSpec> detailTabSpec(const QString& route, const std::optional<QString>& label,
                                              const AppLocalizations& texts);

// "/drawing/<id>" for a drawing route (the id cut at "/", "?" or "#" and trimmed); none
// for another route or an empty id.
std::optional<QString> drawingTabRoute(const QString& route);

// How a stored tab that is not a catalogue section becomes a tab again: a record page
// (detailTabSpec), else a drawing (label: the trimmed label, else "Drawing"); else none.
std::optional<WorkspaceTabSpec> restoredTabSpec(const QString& route, const std::optional<QString>& label,
                                                const AppLocalizations& texts);

// The section whose route shares the most leading path segments with `route` (a tie goes
// to the entry with fewer segments, else the earlier one); none when no entry shares one.
std::optional<WorkspaceTabSpec> nearestSection(const QList<WorkspaceTabSpec>& catalogue, const QString& route);

// A catalogue section with exactly this route, else a record page (detailTabSpec without
// a label), else, when `nearest`, the nearest section. Drawings are not recognised.
std::optional<WorkspaceTabSpec> specForRoute(const QList<WorkspaceTabSpec>& catalogue,
                                             const std::optional<QString>& route, bool nearest,
                                             const AppLocalizations& texts);

// What a tab shows now: specForRoute of its current route, else of its start route (both
// with `nearest`), else restoredTabSpec of its start route.
std::optional<WorkspaceTabSpec> liveSpec(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab,
                                         const AppLocalizations& texts);

// A chip of the tab strip.
struct WorkspaceChip {
    QString label;
    QString icon;

    bool operator==(const WorkspaceChip&) const = default;
};

// The main page's chip: the section around the main router's current path, else
// "Main" with the home icon.
WorkspaceChip mainPageChip(const QList<WorkspaceTabSpec>& catalogue, const QString& mainPath,
                           const AppLocalizations& texts);
// A tab's chip: its own label, else the live label, else "Main"; the live icon, else the
// tab's own. So a given label stays while the icon follows the page shown.
WorkspaceChip tabChip(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab, const AppLocalizations& texts);
// The name a tab goes by in the rename field (empty when none is known) and in the close
// question ("Main" when none is known): its label, else the label of its start route.
QString tabRenameText(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab, const AppLocalizations& texts);
QString tabCloseName(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab, const AppLocalizations& texts);

}  // namespace calvora
