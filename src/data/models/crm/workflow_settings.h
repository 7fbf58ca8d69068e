#pragma once

// The company's job workflow settings (checklist templates and styles, custom stages,
// automatic scheduling) and CRM workflow settings (automatic stage transitions by business
// event, and four switches).
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct CustomStage {
    QString id;
    QString name;
    QString color;
    qint64 order = 0;

    CALVORA_RECORD_FUNCTIONS(CustomStage);
    static constexpr std::string_view recordName = "CustomStage";
    static constexpr auto fields() {
        using R = CustomStage;
        return std::tuple{
            field("id", &R::id).required(),
            field("name", &R::name).required(),
            field("color", &R::color).required(),
            field("order", &R::order).required(),
        };
    }
};

struct AutoScheduleRules {
    bool enabled = false;
    qint64 templateToFabricationDays = 7;
    qint64 fabricationToInstallDays = 3;

    CALVORA_RECORD_FUNCTIONS(AutoScheduleRules);
    static constexpr std::string_view recordName = "AutoScheduleRules";
    static constexpr auto fields() {
        using R = AutoScheduleRules;
        return std::tuple{
            field("enabled", &R::enabled),
            field("template_to_fabrication_days", &R::templateToFabricationDays),
            // The key says "installation", the field "Install": both sides use the key.
            field("fabrication_to_installation_days", &R::fabricationToInstallDays).named("fabricationToInstallDays"),
        };
    }
};

struct ChecklistSettings {
    bool showDefaultItems = false;

    CALVORA_RECORD_FUNCTIONS(ChecklistSettings);
    static constexpr std::string_view recordName = "ChecklistSettings";
    static constexpr auto fields() {
        return std::tuple{field("show_default_items", &ChecklistSettings::showDefaultItems)};
    }
};

struct JobWorkflowSettings {
    QList<CustomStage> customStages;
    AutoScheduleRules autoScheduleRules;
    ChecklistSettings checklistSettings;
    OrderedMap<QString, QList<QString>> checklistTemplates;  // category to default item texts
    QList<QString> checklistCategoryOrder;
    OrderedMap<QString, QString> checklistCategoryStages;
    OrderedMap<QString, QString> checklistCategoryIcons;
    OrderedMap<QString, QString> checklistCategoryColors;
    SharedJson checklistItemStyles = SharedJson(Json::object());

    CALVORA_RECORD_FUNCTIONS(JobWorkflowSettings);
    static constexpr std::string_view recordName = "JobWorkflowSettings";
    static constexpr auto fields() {
        using R = JobWorkflowSettings;
        return std::tuple{
            field("custom_stages", &R::customStages),
            field("auto_schedule_rules", &R::autoScheduleRules),
            field("checklist_settings", &R::checklistSettings),
            field("checklist_templates", &R::checklistTemplates),
            field("checklist_category_order", &R::checklistCategoryOrder),
            field("checklist_category_stages", &R::checklistCategoryStages),
            field("checklist_category_icons", &R::checklistCategoryIcons),
            field("checklist_category_colors", &R::checklistCategoryColors),
            field("checklist_item_styles", &R::checklistItemStyles, objectJson),
        };
    }

    // No custom stages, rules off with 7 and 3 days, default items hidden, everything else
    // empty: what the reader makes of an empty object.
    static JobWorkflowSettings defaults() { return {}; }
};

struct AutoTransitionRule {
    bool enabled = true;
    std::optional<QString> fromSlug;  // none or empty: any stage
    std::optional<QString> toSlug;
    bool requireConfirmation = false;

    CALVORA_RECORD_FUNCTIONS(AutoTransitionRule);
    static constexpr std::string_view recordName = "AutoTransitionRule";
    static constexpr auto fields() {
        using R = AutoTransitionRule;
        return std::tuple{
            field("enabled", &R::enabled),
            field("from_slug", &R::fromSlug),
            field("to_slug", &R::toSlug),
            field("require_confirmation", &R::requireConfirmation),
        };
    }
};

struct CrmWorkflowSettings {
    // Trigger name ("quote_sent", "<activity type>_completed", ...) to its rule.
    OrderedMap<QString, AutoTransitionRule> automaticTransitions;
    bool restrictSalespersonPmRoles = false;
    bool accountFirstProjects = false;
    bool hideProjectValues = false;
    bool discountNeverReducesTax = false;

    CALVORA_RECORD_FUNCTIONS(CrmWorkflowSettings);
    static constexpr std::string_view recordName = "CrmWorkflowSettings";
    static constexpr auto fields() {
        using R = CrmWorkflowSettings;
        return std::tuple{
            field("automatic_transitions", &R::automaticTransitions),
            field("restrict_salesperson_pm_roles", &R::restrictSalespersonPmRoles),
            field("account_first_projects", &R::accountFirstProjects),
            field("hide_project_values", &R::hideProjectValues),
            field("discount_never_reduces_tax", &R::discountNeverReducesTax),
        };
    }

    // The four switches off and the 28 default transitions. The reader does not use it (a
    // missing map reads empty); it stands in without a company or without stored settings.
    static CrmWorkflowSettings defaults();
};

}  // namespace calvora
