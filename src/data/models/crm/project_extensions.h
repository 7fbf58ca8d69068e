#pragma once

// The one source of a project's title, label, location line, stage name, colour and icon,
// closed state, visit contacts and drawing state, as every screen that shows a project uses
// them. Pure functions of the record and, for texts, the catalogue.
#include "data/models/crm/project.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

class AppLocalizations;

struct ProjectExtensions {
    // The trimmed custom title; else the drawing's area names joined with " + "; else the
    // types' names (and the custom type name) joined with " + "; else Project::name().
    static QString getLocalizedTitle(const Project& project, const AppLocalizations& texts);
    // The area names of the measurements, else those of the latest drawing's summary.
    static QList<QString> areaNamesForTitle(const Project& project);
    // "[code] " + title, then " — " + client name and bill-to account joined with " • ".
    static QString getDisplayLabel(const Project& project, const AppLocalizations& texts);
    // The client's name and the short location joined with " • "; none when both are empty.
    static std::optional<QString> getSubtitleWithLocation(const Project& project);
    // City and state joined with ", "; none when both are empty.
    static std::optional<QString> shortLocation(const Project& project);
    // The board stage's localised name, else stageLabel (even empty), else the stage's label.
    static QString stageDisplayName(const Project& project, const AppLocalizations& texts);
    static QColor stageColor(const Project& project);
    static MaterialIcon stageIcon(const Project& project);
    // Completed or cancelled status, a completed, cancelled or lost stage, or a final or
    // cancelling board stage.
    static bool isClosed(const Project& project);
    // The site contacts shown on calendar visits (those not marked "show_on_activity": false).
    static QList<SharedJson> activitySiteContacts(const Project& project);
    static bool hasParsedMeasurements(const Project& project);
    static bool hasDrawingShapes(const Project& project);
    // Drawing data from which every shape was removed.
    static bool hasClearedDrawing(const Project& project);
};

// The trimmed, non-empty "name" of each object of the measurements' "areas" array.
QList<QString> areaNamesFromMeasurements(const SharedJson& measurements);
// False only when the contact's "show_on_activity" is exactly false.
bool siteContactShowsOnActivity(const Json& contact);

}  // namespace calvora
