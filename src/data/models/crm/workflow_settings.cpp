#include "data/models/crm/workflow_settings.h"

namespace calvora {

CrmWorkflowSettings CrmWorkflowSettings::defaults() {
    struct Row {
        const char* trigger;
        bool enabled;
        const char* from;
        const char* to;
    };
    static const Row rows[] = {
        {"quote_created", true, "lead", "design"},
        {"drawing_created", true, "lead", "design"},
        {"quote_sent", true, "design", "quoted"},
        {"quote_accepted_internally", true, "quoted", "approved"},
        {"quote_accepted_by_client", true, "quoted", "approved"},
        {"quote_rejected", true, "quoted", "design"},
        {"contract_signed", true, "quoted", "approved"},
        {"contract_sent", false, nullptr, "template"},
        {"deposit_paid", false, "approved", "template"},
        {"order_created", false, "approved", "template"},
        {"fabrication_scheduled", true, "layout", "production"},
        {"template_completed", false, "template", "layout"},
        {"fabrication_completed", false, "production", "installation"},
        {"installation_scheduled", true, "production", "installation"},
        {"installation_completed", true, "installation", "invoice"},
        {"invoice_created", false, "installation", "invoice"},
        {"invoice_paid", false, "invoice", "completed"},
        {"template_scheduled", false, "approved", "template"},
        {"measurement_scheduled", false, "approved", "template"},
        {"measurement_completed", false, "template", "layout"},
        {"layout_scheduled", false, "template", "layout"},
        {"layout_completed", false, "layout", "production"},
        {"delivery_scheduled", false, "production", "installation"},
        {"delivery_completed", false, "installation", "invoice"},
        {"inspection_completed", false, "installation", "invoice"},
        {"repair_scheduled", false, "completed", "installation"},
        {"repair_completed", false, "installation", "completed"},
        {"all_activities_completed", false, nullptr, "completed"},
    };
    CrmWorkflowSettings settings;
    settings.automaticTransitions.reserve(static_cast<qsizetype>(std::size(rows)));
    for (const Row& row : rows) {
        AutoTransitionRule rule;
        rule.enabled = row.enabled;
        if (row.from)
            rule.fromSlug = QString::fromLatin1(row.from);
        rule.toSlug = QString::fromLatin1(row.to);
        settings.automaticTransitions.insert(QString::fromLatin1(row.trigger), rule);
    }
    return settings;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CustomStage)
CALVORA_DEFINE_RECORD_FUNCTIONS(AutoScheduleRules)
CALVORA_DEFINE_RECORD_FUNCTIONS(ChecklistSettings)
CALVORA_DEFINE_RECORD_FUNCTIONS(JobWorkflowSettings)
CALVORA_DEFINE_RECORD_FUNCTIONS(AutoTransitionRule)
CALVORA_DEFINE_RECORD_FUNCTIONS(CrmWorkflowSettings)

}  // namespace calvora
