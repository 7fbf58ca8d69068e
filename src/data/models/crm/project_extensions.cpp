#include "data/models/crm/project_extensions.h"

#include "l10n/app_localizations.h"

namespace calvora {

namespace {

bool filledText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

bool nonEmptyArray(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() && !it->empty();
}

}  // namespace

QList<QString> areaNamesFromMeasurements(const SharedJson& measurements) {
    QList<QString> names;
    const Json& map = measurements.get();
    if (!map.is_object())
        return names;
    const auto areas = map.find("areas");
    if (areas == map.end() || !areas->is_array())
        return names;
    for (const Json& area : *areas) {
        if (!area.is_object())
            continue;
        const auto name = area.find("name");
        if (name == area.end() || name->is_null())
            continue;
        // A name that is not text is read through its text form.
        const QString trimmed = idFromJson(*name).trimmed();
        if (!trimmed.isEmpty())
            names.append(trimmed);
    }
    return names;
}

bool siteContactShowsOnActivity(const Json& contact) {
    if (!contact.is_object())
        return true;
    const auto it = contact.find("show_on_activity");
    return !(it != contact.end() && it->is_boolean() && !it->get<bool>());
}

QList<QString> ProjectExtensions::areaNamesForTitle(const Project& project) {
    const QList<QString> fromMeasurements = areaNamesFromMeasurements(project.measurements);
    if (!fromMeasurements.isEmpty())
        return fromMeasurements;
    if (project.latestCountertopDrawing && !project.latestCountertopDrawing->areaNames.isEmpty())
        return project.latestCountertopDrawing->areaNames;
    return {};
}

QString ProjectExtensions::getLocalizedTitle(const Project& project, const AppLocalizations& texts) {
    if (project.customTitle) {
        const QString custom = project.customTitle->trimmed();
        if (!custom.isEmpty())
            return custom;
    }
    const QList<QString> areas = areaNamesForTitle(project);
    if (!areas.isEmpty())
        return areas.join(QStringLiteral(" + "));
    QStringList types;
    for (const ProjectType& type : project.projectTypes)
        types.append(type.localizedName(texts));
    if (filledText(project.customTypeName))
        types.append(*project.customTypeName);
    if (!types.isEmpty())
        return types.join(QStringLiteral(" + "));
    return project.name();
}

QString ProjectExtensions::getDisplayLabel(const Project& project, const AppLocalizations& texts) {
    QString label;
    if (filledText(project.code))
        label = QLatin1Char('[') + *project.code + QStringLiteral("] ");
    label += getLocalizedTitle(project, texts);
    QStringList who;
    if (project.client && !project.client->name.isEmpty())
        who.append(project.client->name);
    if (filledText(project.billToAccountName))
        who.append(*project.billToAccountName);
    if (!who.isEmpty())
        label += QStringLiteral(" — ") + who.join(QStringLiteral(" • "));
    return label;
}

std::optional<QString> ProjectExtensions::shortLocation(const Project& project) {
    QStringList parts;
    if (filledText(project.city))
        parts.append(*project.city);
    if (filledText(project.state))
        parts.append(*project.state);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> ProjectExtensions::getSubtitleWithLocation(const Project& project) {
    QStringList parts;
    if (project.client && !project.client->name.isEmpty())
        parts.append(project.client->name);
    if (const auto location = shortLocation(project); filledText(location))
        parts.append(*location);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" • "));
}

QString ProjectExtensions::stageDisplayName(const Project& project, const AppLocalizations& texts) {
    if (project.kanbanStage)
        return project.kanbanStage->localizedName(texts);
    if (project.stageLabel)
        return *project.stageLabel;
    return projectStageLabel(project.stage, texts);
}

QColor ProjectExtensions::stageColor(const Project& project) {
    return project.kanbanStage ? project.kanbanStage->color() : projectStageColor(project.stage);
}

MaterialIcon ProjectExtensions::stageIcon(const Project& project) {
    return project.kanbanStage ? project.kanbanStage->icon() : projectStageIcon(project.stage);
}

bool ProjectExtensions::isClosed(const Project& project) {
    if (project.status == ProjectStatus::completed || project.status == ProjectStatus::cancelled)
        return true;
    if (project.stage == ProjectStage::completed || project.stage == ProjectStage::cancelled ||
        project.stage == ProjectStage::lost)
        return true;
    return project.kanbanStage && (project.kanbanStage->isFinal || project.kanbanStage->isCancelled);
}

QList<SharedJson> ProjectExtensions::activitySiteContacts(const Project& project) {
    QList<SharedJson> shown;
    for (const SharedJson& contact : project.siteContacts) {
        if (siteContactShowsOnActivity(contact.get()))
            shown.append(contact);
    }
    return shown;
}

bool ProjectExtensions::hasParsedMeasurements(const Project& project) {
    const Json& map = project.measurements.get();
    return map.is_object() && !map.empty();
}

bool ProjectExtensions::hasDrawingShapes(const Project& project) {
    if (!hasParsedMeasurements(project))
        return false;
    const Json& map = project.measurements.get();
    if (nonEmptyArray(map, "shapes"))
        return true;
    const auto areas = map.find("areas");
    if (areas == map.end() || !areas->is_array())
        return false;
    for (const Json& area : *areas) {
        if (area.is_object() && nonEmptyArray(area, "shapes"))
            return true;
    }
    return false;
}

bool ProjectExtensions::hasClearedDrawing(const Project& project) {
    return hasParsedMeasurements(project) && !hasDrawingShapes(project);
}

}  // namespace calvora
