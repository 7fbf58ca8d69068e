#pragma once

// Records that belong to a project: its phases, the kinds of job it is, and the entries of
// its activity timeline.
#include "core/json/record.h"
#include "data/models/company/material_icon.h"
#include "data/models/company/user.h"
#include "data/models/crm/kanban_stage.h"
#include "data/models/crm/project_enums.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

class AppLocalizations;

// One phase of a job delivered in parts: a named group of drawing areas and shapes with its
// own stage, board stage, deadline, size and value.
struct ProjectPhase {
    QString id = QStringLiteral("null");
    QString projectId = QStringLiteral("null");
    QString name;
    QList<QString> areaIds;
    QList<QString> shapeIds;
    std::optional<double> totalSqft;
    QString stage;  // the phase's stage as the backend names it
    std::optional<QString> kanbanStageId;
    Boxed<KanbanStage> kanbanStage;
    std::optional<DateTime> deadlineAt;
    qint64 sortOrder = 0;
    double total = 0.0;  // money; shown in place of the project's value on a phase card

    CALVORA_RECORD_FUNCTIONS(ProjectPhase);
    static constexpr std::string_view recordName = "ProjectPhase";
    static constexpr auto fields() {
        using R = ProjectPhase;
        return std::tuple{
            field("id", &R::id, idFromJson),        field("project_id", &R::projectId, idFromJson),
            field("name", &R::name).required(),     field("area_ids", &R::areaIds),
            field("shape_ids", &R::shapeIds),       field("total_sqft", &R::totalSqft),
            field("stage", &R::stage).required(),   field("kanban_stage_id", &R::kanbanStageId, nullableIdFromJson),
            field("kanban_stage", &R::kanbanStage), field("deadline_at", &R::deadlineAt),
            field("sort_order", &R::sortOrder),     field("total", &R::total),
        };
    }
};

// The phase that holds one of the given areas; none when no phase or several do.
std::optional<ProjectPhase> phaseForAreas(const QList<ProjectPhase>& phases, const QList<QString>& areaIds);

// A kind of job the company uses; system types carry fixed names that are translated.
struct ProjectType {
    QString id;
    std::optional<QString> companyId;
    QString name;
    std::optional<QString> icon;   // an icon key
    std::optional<QString> color;  // a colour name
    bool isSystem = false;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;

    CALVORA_RECORD_FUNCTIONS(ProjectType);
    static constexpr std::string_view recordName = "ProjectType";
    static constexpr auto fields() {
        using R = ProjectType;
        return std::tuple{
            field("id", &R::id).required(),     field("company_id", &R::companyId),
            field("name", &R::name).required(), field("icon", &R::icon),
            field("color", &R::color),          field("is_system", &R::isSystem),
            field("sort_order", &R::sortOrder), field("created_at", &R::createdAt),
        };
    }

    // A system type's built-in name in the catalogue's language; any other name unchanged.
    QString localizedName(const AppLocalizations& texts) const;
    // The icon key's glyph, else the glyph for the lower-cased name, else "category"
    // (outlined).
    MaterialIcon resolvedIcon() const;
    // The colour of a known colour name, else blue for a system type and purple for a
    // company's own.
    QColor resolvedColor() const;
};

// Timeline id readers: any value's text form; null gives the empty text (the first) or none.
struct IdToStringConverter {
    static QString fromJson(const Json& value) { return idOrEmptyFromJson(value); }
    static Json toJson(const QString& value) { return json_detail::jsonText(value); }
};
struct NullableIdToStringConverter {
    static std::optional<QString> fromJson(const Json& value) { return nullableIdFromJson(value); }
    static Json toJson(const std::optional<QString>& value) { return value ? json_detail::jsonText(*value) : Json(); }
};
// An object kept as read; anything else (a list included) gives an empty map.
struct MetadataConverter {
    static SharedJson fromJson(const Json& value);
    static Json toJson(const SharedJson& value) { return value.get(); }
};

// One entry of a project's timeline.
struct ProjectActivity {
    QString id;
    QString projectId;
    std::optional<QString> userId;
    Boxed<User> user;
    ProjectActivityType type = ProjectActivityType::note;
    QString title;
    std::optional<QString> description;
    SharedJson metadata = SharedJson(Json::object());
    std::optional<QString> icon;
    std::optional<QString> color;
    std::optional<DateTime> createdAt;

    CALVORA_RECORD_FUNCTIONS(ProjectActivity);
    static constexpr std::string_view recordName = "ProjectActivity";
    static constexpr auto fields() {
        using R = ProjectActivity;
        return std::tuple{
            field("id", &R::id, IdToStringConverter{}),
            field("project_id", &R::projectId, IdToStringConverter{}),
            field("user_id", &R::userId, NullableIdToStringConverter{}),
            field("user", &R::user),
            field("type", &R::type).required(),
            field("title", &R::title).required(),
            field("description", &R::description),
            field("metadata", &R::metadata, MetadataConverter{}),
            field("icon", &R::icon),
            field("color", &R::color),
            field("created_at", &R::createdAt),
        };
    }
};

}  // namespace calvora
