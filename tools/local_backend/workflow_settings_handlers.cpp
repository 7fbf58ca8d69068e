// The company's job workflow and CRM workflow settings sections. Each is one document per
// company that a PUT replaces whole (the client always sends the complete record). A
// company that never stored its CRM workflow gets 404, as the real backend answers, so the
// client falls back to its built-in transitions; the job workflow answers an empty object,
// which the client reads as its defaults.
#include "local_backend/company_settings_sections.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

#include <vector>

namespace calvora::local_backend {

namespace {

enum class WorkflowKeyKind { object, list, flag };

struct WorkflowKey {
    const char* key;
    WorkflowKeyKind kind;
};

struct WorkflowSection {
    const char* suffix;      // after "/settings/"
    const char* collection;  // one record per company; the generic routes do not list it
    std::vector<WorkflowKey> keys;
    bool notFoundWhenEmpty;
};

const WorkflowSection kJobWorkflow{"job-workflow",
                                   "settings_job_workflow",
                                   {{"custom_stages", WorkflowKeyKind::list},
                                    {"auto_schedule_rules", WorkflowKeyKind::object},
                                    {"checklist_settings", WorkflowKeyKind::object},
                                    {"checklist_templates", WorkflowKeyKind::object},
                                    {"checklist_category_order", WorkflowKeyKind::list},
                                    {"checklist_category_stages", WorkflowKeyKind::object},
                                    {"checklist_category_icons", WorkflowKeyKind::object},
                                    {"checklist_category_colors", WorkflowKeyKind::object},
                                    {"checklist_item_styles", WorkflowKeyKind::object}},
                                   false};

const WorkflowSection kCrmWorkflow{"crm-workflow",
                                   "settings_crm_workflow",
                                   {{"automatic_transitions", WorkflowKeyKind::object},
                                    {"restrict_salesperson_pm_roles", WorkflowKeyKind::flag},
                                    {"account_first_projects", WorkflowKeyKind::flag},
                                    {"hide_project_values", WorkflowKeyKind::flag},
                                    {"discount_never_reduces_tax", WorkflowKeyKind::flag}},
                                   true};

// The stored document of a section, if the company stored one.
std::optional<Json> storedWorkflowSection(RouteContext& context, const WorkflowSection& section, qint64 companyId) {
    const std::optional<qint64> id =
        settingsSectionRecordId(context, QString::fromLatin1(section.collection), companyId);
    if (!id)
        return std::nullopt;
    const std::optional<Json> record =
        context.services.records->find(QString::fromLatin1(section.collection), companyId, *id);
    if (!record || !record->is_object())
        return std::nullopt;
    const auto it = record->find("section");
    if (it == record->end() || !it->is_object())
        return std::nullopt;
    return *it;
}

bool workflowValueFits(const Json& value, WorkflowKeyKind kind) {
    if (value.is_null())
        return true;
    switch (kind) {
        case WorkflowKeyKind::object:
            return value.is_object();
        case WorkflowKeyKind::list:
            return value.is_array();
        case WorkflowKeyKind::flag:
            return value.is_boolean();
    }
    return false;
}

QString workflowKindText(WorkflowKeyKind kind) {
    switch (kind) {
        case WorkflowKeyKind::object:
            return QStringLiteral("Must be an object.");
        case WorkflowKeyKind::list:
            return QStringLiteral("Must be a list.");
        case WorkflowKeyKind::flag:
            return QStringLiteral("Must be true or false.");
    }
    return {};
}

// The section's known keys from the body, each checked for its kind; other keys are dropped.
Json workflowSectionFromBody(const WorkflowSection& section, const Json& body) {
    Json document = Json::object();
    for (const WorkflowKey& key : section.keys) {
        const auto it = body.find(key.key);
        if (it == body.end())
            continue;
        if (!workflowValueFits(*it, key.kind)) {
            throw BackendError::invalidField(QString::fromLatin1(key.key), workflowKindText(key.kind));
        }
        document[key.key] = *it;
    }
    return document;
}

BackendReply showWorkflowSection(RouteContext& context, const WorkflowSection& section) {
    const qint64 companyId = settingsSectionCompanyId(context, false);
    std::optional<Json> stored = storedWorkflowSection(context, section, companyId);
    if (!stored) {
        if (section.notFoundWhenEmpty)
            throw BackendError::notFound(QStringLiteral("No settings stored yet."));
        stored = Json::object();
    }
    return BackendReply::record(*stored);
}

BackendReply updateWorkflowSection(RouteContext& context, const WorkflowSection& section) {
    const qint64 companyId = settingsSectionCompanyId(context, true);
    const Json document = workflowSectionFromBody(section, context.request.bodyObject());
    const QString collection = QString::fromLatin1(section.collection);
    const Json changes{{"section", document}};
    if (const std::optional<qint64> id =
            settingsSectionRecordId(context, QString::fromLatin1(section.collection), companyId)) {
        context.services.records->update(collection, companyId, *id, changes);
    } else {
        context.services.records->insert(collection, companyId, changes);
    }
    return BackendReply::record(document);
}

void registerWorkflowSection(HandlerRegistry& registry, const WorkflowSection& section) {
    const QString path = QStringLiteral("/companies/{companyId}/settings/") + QString::fromLatin1(section.suffix);
    registry.add(HttpMethod::Get, path, Access::SignedIn,
                 [&section](RouteContext& context) { return showWorkflowSection(context, section); });
    registry.add(HttpMethod::Put, path, Access::SignedIn,
                 [&section](RouteContext& context) { return updateWorkflowSection(context, section); });
}

}  // namespace

void registerWorkflowSettingsHandlers(HandlerRegistry& registry) {
    registerWorkflowSection(registry, kJobWorkflow);
    registerWorkflowSection(registry, kCrmWorkflow);
}

}  // namespace calvora::local_backend
