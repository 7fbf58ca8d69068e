#pragma once

// One stage of the company's own project workflow: a column of the projects board, the
// stage a project or phase sits in, and what the workflow designer edits.
#include "core/json/record.h"
#include "data/models/company/material_icon.h"
#include "data/models/company/record_rules.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

class AppLocalizations;

// The automatic actions of a stage: anything but a list gives none; of a list only the
// objects survive, in order.
std::optional<QList<SharedJson>> autoActionsFromJson(const Json& value);

struct KanbanStage {
    QString id;
    QString companyId;
    QString name;
    QString slug;
    QString colorHex = QStringLiteral("#2196F3");
    QString iconName = QStringLiteral("folder");
    qint64 sortOrder = 0;
    bool isActive = true;
    bool isDefault = false;
    bool isFinal = false;
    bool isCancelled = false;
    bool isVisibleOnBoard = true;
    // Ids of the stages a project may move to; none means no restriction, an empty list
    // forbids every move.
    std::optional<QList<QString>> allowedTransitions;
    std::optional<QList<SharedJson>> autoActions;
    std::optional<qint64> wipLimit;
    std::optional<qint64> stuckAlertDays;
    std::optional<QString> stageRole;
    std::optional<QList<SharedJson>> requirements;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    CALVORA_RECORD_FUNCTIONS(KanbanStage);
    static constexpr std::string_view recordName = "KanbanStage";
    static constexpr auto fields() {
        using R = KanbanStage;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("slug", &R::slug).required(),
            field("color_hex", &R::colorHex),
            field("icon_name", &R::iconName),
            field("sort_order", &R::sortOrder, parseIntOrZero),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("is_final", &R::isFinal),
            field("is_cancelled", &R::isCancelled),
            field("is_visible_on_board", &R::isVisibleOnBoard),
            field("allowed_transitions", &R::allowedTransitions),
            field("auto_actions", &R::autoActions, autoActionsFromJson),
            field("wip_limit", &R::wipLimit, intFromJson),
            field("stuck_alert_days", &R::stuckAlertDays, intFromJson),
            field("stage_role", &R::stageRole),
            field("requirements", &R::requirements, objectList),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }

    // Whether a project may move from this stage to the stage with `targetId` (an id,
    // never a slug).
    bool canMoveTo(const QString& targetId) const;
    // colorHex as argbFromHexText reads it (RRGGBB, AARRGGBB or RGB); 0xFF2196F3 otherwise.
    QColor color() const;
    // The glyph of iconName in the stage icon table; the folder glyph otherwise.
    MaterialIcon icon() const;
    // The catalogue's name for the built-in slugs ("Design" in every language), the stage's
    // own name for any other slug (compared exactly).
    QString localizedName(const AppLocalizations& texts) const;
};

}  // namespace calvora
