#include "data/models/crm/kanban_stage.h"

#include "data/models/crm/project_enums.h"
#include "l10n/app_localizations.h"

namespace calvora {

std::optional<QList<SharedJson>> autoActionsFromJson(const Json& value) {
    if (!value.is_array())
        return std::nullopt;
    QList<SharedJson> actions;
    for (const Json& element : value.get_ref<const Json::array_t&>()) {
        if (element.is_object())
            actions.append(SharedJson(element));
    }
    return actions;
}

bool KanbanStage::canMoveTo(const QString& targetId) const {
    return !allowedTransitions || allowedTransitions->contains(targetId);
}

QColor KanbanStage::color() const {
    // The stage's column, chip and badge are drawn in this colour: a text that does not
    // spell a whole colour takes the default rather than an invisible one.
    return QColor::fromRgba(argbFromHexText(colorHex).value_or(0xFF2196F3));
}

MaterialIcon KanbanStage::icon() const {
    return stageIconFor(iconName).value_or(MaterialIcon::filled(QStringLiteral("folder")));
}

QString KanbanStage::localizedName(const AppLocalizations& texts) const {
    const auto stage = enumFromJsonText<ProjectStage>(slug.toStdString());
    if (!stage)
        return name;
    return projectStageLabel(*stage, texts);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(KanbanStage)

}  // namespace calvora
