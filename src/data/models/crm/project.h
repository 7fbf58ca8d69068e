#pragma once

// The job record of the CRM: one job of the shop for one client, with its stage on the
// company's board, phases, priority, dates, job-site address, people, values and the
// summary of its latest drawing.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"
#include "data/models/company/user.h"
#include "data/models/crm/client.h"
#include "data/models/crm/drawing_summary.h"
#include "data/models/crm/kanban_stage.h"
#include "data/models/crm/project_enums.h"
#include "data/models/crm/project_parts.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// The facility of the shop that handles a job.
struct ProjectFacility {
    QString id;
    QString name;
    std::optional<QString> code;
    std::optional<QString> city;
    std::optional<QString> state;
    bool isMain = false;

    CALVORA_RECORD_FUNCTIONS(ProjectFacility);
    static constexpr std::string_view recordName = "ProjectFacility";
    static constexpr auto fields() {
        using R = ProjectFacility;
        return std::tuple{
            field("id", &R::id).required(), field("name", &R::name).required(), field("code", &R::code),
            field("city", &R::city),        field("state", &R::state),          field("is_main", &R::isMain),
        };
    }
};

namespace project_detail {
// The raw "type" text of an activity summary, kept beside the decoded type.
Json pickActivityTypeKey(const Json& object);
}  // namespace project_detail

// One scheduled activity of a project, as the project list carries it.
struct ProjectActivitySummary {
    QString id;
    ScheduledActivityType type = ScheduledActivityType::appointment;
    std::optional<QString> typeKey;  // read only: a custom type writes back "__custom__"
    ScheduledActivityStatus status = ScheduledActivityStatus::notStarted;
    std::optional<DateTime> scheduledDate;
    Boxed<User> assignedUser;
    QList<User> participants;

    CALVORA_RECORD_FUNCTIONS(ProjectActivitySummary);
    static constexpr std::string_view recordName = "ProjectActivitySummary";
    static constexpr auto fields() {
        using R = ProjectActivitySummary;
        return std::tuple{
            field("id", &R::id).required(),
            field("type", &R::type, enumOr(ScheduledActivityType::custom)),
            field("type_key", &R::typeKey).pick(project_detail::pickActivityTypeKey).readOnly().named("typeKey"),
            field("status", &R::status),
            field("scheduled_date", &R::scheduledDate),
            field("assigned_user", &R::assignedUser),
            field("participants", &R::participants),
        };
    }
};

struct Project {
    QString id;
    std::optional<QString> code;
    QString companyId;
    QString clientId;
    std::optional<QString> pricingTierId;
    std::optional<bool> surchargeOverride;  // none: the company default
    QList<ProjectType> projectTypes;
    std::optional<QString> title;
    std::optional<QString> customTitle;
    std::optional<QString> customTypeName;
    std::optional<QString> attention;
    std::optional<QString> description;
    std::optional<QString> internalNotes;
    std::optional<double> lengthCm;
    std::optional<double> widthCm;
    std::optional<double> heightCm;
    std::optional<double> thicknessCm;
    SharedJson measurements;  // the project's copy of its primary drawing's JSON
    std::optional<QString> drawingUrl;
    QList<QString> drawingUrls;
    std::optional<QString> latestDrawingThumbnail;
    ProjectStatus status = ProjectStatus::draft;
    ProjectStage stage = ProjectStage::lead;
    std::optional<QString> kanbanStageId;
    Boxed<KanbanStage> kanbanStage;
    QList<ProjectPhase> phases;
    // Set only on the copies the board makes to show a project once per phase.
    Boxed<ProjectPhase> activePhase;
    qint64 kanbanOrder = 0;
    std::optional<QString> stageLabel;
    std::optional<DateTime> stageChangedAt;
    qint64 daysInStage = 0;
    qint64 pendingTasksCount = 0;
    bool hasOverdueTasks = false;
    bool isPaid = false;
    std::optional<qint64> checklistCompletion;
    ProjectPriority priority = ProjectPriority::medium;
    std::optional<QString> priorityLabel;
    std::optional<QString> source;  // "moraware_import" for a job imported from Moraware
    std::optional<double> estimatedValue;
    std::optional<double> totalValue;
    std::optional<QString> assignedTo;
    Boxed<User> assignedUser;
    std::optional<QString> salespersonId;
    Boxed<User> salesperson;
    QList<QString> tags;
    std::optional<QString> address;
    std::optional<QString> addressLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> country;
    std::optional<QString> facilityId;
    Boxed<ProjectFacility> facility;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> placeId;
    std::optional<QString> formattedAddress;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    QList<SharedJson> siteContacts;  // {"name", "phone", "email", "show_on_activity"}
    std::optional<QString> purchaseOrder;
    QString billToType = QStringLiteral("client");  // "client" or "account"
    std::optional<QString> billToAccountId;
    std::optional<QString> billToAccountName;
    std::optional<QString> accountId;
    std::optional<QString> accountName;
    std::optional<DateTime> scheduledMeasurementAt;
    std::optional<DateTime> scheduledInstallationAt;
    std::optional<DateTime> quotedAt;
    std::optional<DateTime> approvedAt;
    std::optional<DateTime> productionStartedAt;
    std::optional<DateTime> installedAt;
    std::optional<DateTime> completedAt;
    std::optional<DateTime> deadline;
    std::optional<DateTime> productionDeadline;
    std::optional<DateTime> designDeadline;
    std::optional<QString> deadlineNotes;
    std::optional<qint64> daysUntilDeadline;
    bool isOverdue = false;
    bool isDeadlineApproaching = false;
    std::optional<QString> deadlineStatus;
    std::optional<QString> deadlineStatusLabel;
    SharedJson reminderSettings;
    std::optional<DateTime> lastReminderSentAt;
    qint64 quotesCount = 0;
    qint64 drawingsCount = 0;
    qint64 reservedPiecesCount = 0;
    std::optional<QString> editingUserId;
    std::optional<QString> editingUserName;
    std::optional<DateTime> editingHeartbeatAt;
    bool isBeingEdited = false;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    Boxed<Client> client;
    DrawingSummaryRef latestCountertopDrawing;  // compared by identity
    QList<ProjectActivitySummary> scheduledActivities;

    CALVORA_RECORD_FUNCTIONS(Project);
    static constexpr std::string_view recordName = "Project";
    static constexpr auto fields() {
        using R = Project;
        return std::tuple{
            field("id", &R::id).required(),
            field("code", &R::code),
            field("company_id", &R::companyId).required(),
            field("client_id", &R::clientId, idOrEmptyFromJson),
            field("pricing_tier_id", &R::pricingTierId),
            field("surcharge_override", &R::surchargeOverride),
            field("project_types", &R::projectTypes),
            field("title", &R::title),
            field("custom_title", &R::customTitle),
            field("custom_type_name", &R::customTypeName),
            field("attention", &R::attention),
            field("description", &R::description),
            field("internal_notes", &R::internalNotes),
            field("length_cm", &R::lengthCm, parseDoubleOrNull),
            field("width_cm", &R::widthCm, parseDoubleOrNull),
            field("height_cm", &R::heightCm, parseDoubleOrNull),
            field("thickness_cm", &R::thicknessCm, parseDoubleOrNull),
            field("measurements", &R::measurements, objectJson),
            field("drawing_url", &R::drawingUrl),
            field("drawing_urls", &R::drawingUrls, parseStringList),
            field("latest_drawing_thumbnail", &R::latestDrawingThumbnail),
            field("status", &R::status),
            field("stage", &R::stage, enumOr(ProjectStage::lead)),
            field("kanban_stage_id", &R::kanbanStageId),
            field("kanban_stage", &R::kanbanStage),
            field("phases", &R::phases),
            localField("activePhase", &R::activePhase),
            field("kanban_order", &R::kanbanOrder, parseIntOrZero),
            field("stage_label", &R::stageLabel),
            field("stage_changed_at", &R::stageChangedAt),
            field("days_in_stage", &R::daysInStage, parseIntOrZero),
            field("pending_tasks_count", &R::pendingTasksCount, parseIntOrZero),
            field("has_overdue_tasks", &R::hasOverdueTasks),
            field("is_paid", &R::isPaid),
            field("checklist_completion", &R::checklistCompletion, parseIntNullable),
            field("priority", &R::priority),
            field("priority_label", &R::priorityLabel),
            field("source", &R::source),
            field("estimated_value", &R::estimatedValue, parseDoubleOrNull),
            field("total_value", &R::totalValue, parseDoubleOrNull),
            field("assigned_to", &R::assignedTo, nullableIdFromJson),
            field("assigned_user", &R::assignedUser),
            field("salesperson_id", &R::salespersonId, nullableIdFromJson),
            field("salesperson", &R::salesperson),
            field("tags", &R::tags),
            field("address", &R::address),
            field("address_line_2", &R::addressLine2),
            field("city", &R::city),
            field("state", &R::state),
            field("zip_code", &R::zipCode),
            field("country", &R::country),
            field("facility_id", &R::facilityId),
            field("facility", &R::facility),
            field("latitude", &R::latitude, parseDoubleOrNull),
            field("longitude", &R::longitude, parseDoubleOrNull),
            field("place_id", &R::placeId),
            field("formatted_address", &R::formattedAddress),
            field("contact_name", &R::contactName),
            field("contact_phone", &R::contactPhone),
            field("site_contacts", &R::siteContacts, objectList),
            field("purchase_order", &R::purchaseOrder),
            field("bill_to_type", &R::billToType),
            field("bill_to_account_id", &R::billToAccountId),
            field("bill_to_account_name", &R::billToAccountName),
            field("account_id", &R::accountId),
            field("account_name", &R::accountName),
            field("scheduled_measurement_at", &R::scheduledMeasurementAt),
            field("scheduled_installation_at", &R::scheduledInstallationAt),
            field("quoted_at", &R::quotedAt),
            field("approved_at", &R::approvedAt),
            field("production_started_at", &R::productionStartedAt),
            field("installed_at", &R::installedAt),
            field("completed_at", &R::completedAt),
            field("deadline", &R::deadline),
            field("production_deadline", &R::productionDeadline),
            field("design_deadline", &R::designDeadline),
            field("deadline_notes", &R::deadlineNotes),
            field("days_until_deadline", &R::daysUntilDeadline, parseIntNullable),
            field("is_overdue", &R::isOverdue),
            field("is_deadline_approaching", &R::isDeadlineApproaching),
            field("deadline_status", &R::deadlineStatus),
            field("deadline_status_label", &R::deadlineStatusLabel),
            field("reminder_settings", &R::reminderSettings, objectJson),
            field("last_reminder_sent_at", &R::lastReminderSentAt),
            field("quotes_count", &R::quotesCount, parseIntOrZero),
            field("drawings_count", &R::drawingsCount, parseIntOrZero),
            field("reserved_pieces_count", &R::reservedPiecesCount, parseIntOrZero),
            field("editing_user_id", &R::editingUserId, nullableIdFromJson),
            field("editing_user_name", &R::editingUserName),
            field("editing_heartbeat_at", &R::editingHeartbeatAt),
            field("is_being_edited", &R::isBeingEdited),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("client", &R::client),
            field("latest_countertop_drawing", &R::latestCountertopDrawing),
            field("scheduled_activities", &R::scheduledActivities),
        };
    }

    // The plain name: the first non-empty of title, description and code, as they are;
    // "Untitled Project" when all are empty.
    QString name() const;
    // The trimmed description for client documents; none when it is empty, or when it is
    // the placeholder "imported quote" of a Moraware import.
    std::optional<QString> clientFacingDescription() const;
    // The job site on one line: the formatted address with the second line worked in (unless
    // it already holds it), else the filled parts of the street, second line, city, state and
    // postal code joined with ", "; none when nothing is filled.
    std::optional<QString> fullAddress() const;
};

// The lower-cased address phrase with "apartment"/"apto" as "apt", "suite" as "ste" and
// everything but a-z and 0-9 as single blanks.
QString normalizedAddressPhrase(const QString& text);
// Whether a formatted address already holds the secondary line (as a phrase, as a unit
// marker before its last word, or as that last word).
bool formattedAddressContainsSecondary(const QString& formatted, const QString& secondary);

}  // namespace calvora
