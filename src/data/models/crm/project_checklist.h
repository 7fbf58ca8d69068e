#pragma once

// A project's production checklist: the fixed steps before production, the job facts
// production needs, users' own items, assignees, items marked not applicable, and the
// history of changes to its flags.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"
#include "data/models/crm/project_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct CustomChecklistItem {
    QString id;
    QString name;
    bool completed = false;
    std::optional<QString> deadline;  // the backend's text, not parsed
    std::optional<QString> category;
    std::optional<QString> createdAt;  // the backend's text, not parsed
    std::optional<QString> createdById;
    std::optional<QString> createdByName;
    std::optional<QString> assignedToId;
    std::optional<QString> assignedToName;
    std::optional<QString> assignedToAvatar;
    std::optional<DateTime> completedAt;
    std::optional<QString> completedById;
    std::optional<QString> completedByName;
    bool ignored = false;
    std::optional<QString> ignoredAt;  // the backend's text, not parsed
    std::optional<QString> ignoredById;
    std::optional<QString> ignoredByName;
    std::optional<QString> icon;
    std::optional<QString> color;
    std::optional<QList<QString>> options;  // the choices of an item answered by picking one
    std::optional<QString> selectedOption;

    CALVORA_RECORD_FUNCTIONS(CustomChecklistItem);
    static constexpr std::string_view recordName = "CustomChecklistItem";
    static constexpr auto fields() {
        using R = CustomChecklistItem;
        return std::tuple{
            field("id", &R::id).required(),
            field("name", &R::name).required(),
            field("completed", &R::completed),
            field("deadline", &R::deadline),
            field("category", &R::category),
            field("created_at", &R::createdAt),
            field("created_by_id", &R::createdById, nullableIdFromJson),
            field("created_by_name", &R::createdByName),
            field("assigned_to_id", &R::assignedToId, nullableIdFromJson),
            field("assigned_to_name", &R::assignedToName),
            field("assigned_to_avatar", &R::assignedToAvatar),
            field("completed_at", &R::completedAt),
            field("completed_by_id", &R::completedById, nullableIdFromJson),
            field("completed_by_name", &R::completedByName),
            field("ignored", &R::ignored),
            field("ignored_at", &R::ignoredAt),
            field("ignored_by_id", &R::ignoredById, nullableIdFromJson),
            field("ignored_by_name", &R::ignoredByName),
            field("icon", &R::icon),
            field("color", &R::color),
            field("options", &R::options),
            field("selected_option", &R::selectedOption),
        };
    }
};

struct ChecklistItemAssignee {
    QString id;  // must be text
    std::optional<QString> name;
    std::optional<QString> avatar;

    CALVORA_RECORD_FUNCTIONS(ChecklistItemAssignee);
    static constexpr std::string_view recordName = "ChecklistItemAssignee";
    static constexpr auto fields() {
        using R = ChecklistItemAssignee;
        return std::tuple{
            field("id", &R::id).required(),
            field("name", &R::name),
            field("avatar", &R::avatar),
        };
    }
};

struct IgnoredItemInfo {
    std::optional<QString> ignoredAt;  // the backend's text, not parsed
    std::optional<QString> ignoredById;
    std::optional<QString> ignoredByName;

    CALVORA_RECORD_FUNCTIONS(IgnoredItemInfo);
    static constexpr std::string_view recordName = "IgnoredItemInfo";
    static constexpr auto fields() {
        using R = IgnoredItemInfo;
        return std::tuple{
            field("ignored_at", &R::ignoredAt),
            field("ignored_by_id", &R::ignoredById, nullableIdFromJson),
            field("ignored_by_name", &R::ignoredByName),
        };
    }
};

// One change of a checklist flag.
struct ChecklistHistoryEntry {
    QString id;
    QString fieldName;
    QString fieldLabel;
    std::optional<bool> oldValue;
    bool newValue = false;
    DateTime changedAt;
    QString changedById;
    QString changedByName;
    std::optional<QString> changedByAvatar;

    CALVORA_RECORD_FUNCTIONS(ChecklistHistoryEntry);
    static constexpr std::string_view recordName = "ChecklistHistoryEntry";
    static constexpr auto fields() {
        using R = ChecklistHistoryEntry;
        return std::tuple{
            field("id", &R::id).required(),
            field("field_name", &R::fieldName).required(),
            field("field_label", &R::fieldLabel).required(),
            field("old_value", &R::oldValue),
            field("new_value", &R::newValue).required(),
            field("changed_at", &R::changedAt).required(),
            field("changed_by_id", &R::changedById, idOrEmptyFromJson),
            field("changed_by_name", &R::changedByName).required(),
            field("changed_by_avatar", &R::changedByAvatar),
        };
    }
};

struct ProjectChecklist {
    QString id;
    QString projectId;
    bool depositReceived = false;
    std::optional<DateTime> depositReceivedAt;
    std::optional<QString> depositReceivedById;
    std::optional<QString> depositReceivedByName;
    std::optional<double> depositAmount;
    bool materialOrdered = false;
    std::optional<DateTime> materialOrderedAt;
    std::optional<QString> materialOrderedById;
    std::optional<QString> materialOrderedByName;
    std::optional<QString> materialOrderReference;
    bool materialReceived = false;
    std::optional<DateTime> materialReceivedAt;
    std::optional<QString> materialReceivedById;
    std::optional<QString> materialReceivedByName;
    bool stockMaterial = false;
    std::optional<QString> stockMaterialNotes;
    bool tearoutRequired = false;
    bool tearoutCompleted = false;
    std::optional<DateTime> tearoutCompletedAt;
    std::optional<QString> tearoutCompletedById;
    std::optional<QString> tearoutCompletedByName;
    bool plumbingDisconnect = false;
    bool plumbingReconnect = false;
    std::optional<RoomType> roomType;
    std::optional<QString> materialType;
    std::optional<QString> materialColor;
    std::optional<double> sqft;
    std::optional<QString> edgeType;
    std::optional<QString> sinkType;
    std::optional<QString> sinkModel;
    bool sinkInStock = false;
    std::optional<QString> faucetInfo;
    std::optional<QList<CustomChecklistItem>> customItems;
    // Item key (a flag's JSON key for the fixed items) to its assignee / ignore data, in
    // the reply's order.
    std::optional<OrderedMap<QString, ChecklistItemAssignee>> itemAssignees;
    std::optional<OrderedMap<QString, IgnoredItemInfo>> ignoredItems;
    std::optional<QList<ChecklistHistoryEntry>> history;
    std::optional<QString> notes;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    CALVORA_RECORD_FUNCTIONS(ProjectChecklist);
    static constexpr std::string_view recordName = "ProjectChecklist";
    static constexpr auto fields() {
        using R = ProjectChecklist;
        return std::tuple{
            field("id", &R::id).required(),
            field("project_id", &R::projectId).required(),
            field("deposit_received", &R::depositReceived),
            field("deposit_received_at", &R::depositReceivedAt),
            field("deposit_received_by_id", &R::depositReceivedById, nullableIdFromJson),
            field("deposit_received_by_name", &R::depositReceivedByName),
            field("deposit_amount", &R::depositAmount, parseDoubleOrNull),
            field("material_ordered", &R::materialOrdered),
            field("material_ordered_at", &R::materialOrderedAt),
            field("material_ordered_by_id", &R::materialOrderedById, nullableIdFromJson),
            field("material_ordered_by_name", &R::materialOrderedByName),
            field("material_order_reference", &R::materialOrderReference),
            field("material_received", &R::materialReceived),
            field("material_received_at", &R::materialReceivedAt),
            field("material_received_by_id", &R::materialReceivedById, nullableIdFromJson),
            field("material_received_by_name", &R::materialReceivedByName),
            field("stock_material", &R::stockMaterial),
            field("stock_material_notes", &R::stockMaterialNotes),
            field("tearout_required", &R::tearoutRequired),
            field("tearout_completed", &R::tearoutCompleted),
            field("tearout_completed_at", &R::tearoutCompletedAt),
            field("tearout_completed_by_id", &R::tearoutCompletedById, nullableIdFromJson),
            field("tearout_completed_by_name", &R::tearoutCompletedByName),
            field("plumbing_disconnect", &R::plumbingDisconnect),
            field("plumbing_reconnect", &R::plumbingReconnect),
            field("room_type", &R::roomType),
            field("material_type", &R::materialType),
            field("material_color", &R::materialColor),
            field("sqft", &R::sqft),
            field("edge_type", &R::edgeType),
            field("sink_type", &R::sinkType),
            field("sink_model", &R::sinkModel),
            field("sink_in_stock", &R::sinkInStock),
            field("faucet_info", &R::faucetInfo),
            field("custom_items", &R::customItems),
            field("item_assignees", &R::itemAssignees),
            field("ignored_items", &R::ignoredItems),
            field("history", &R::history),
            field("notes", &R::notes),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
