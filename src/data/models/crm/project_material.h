#pragma once

// What a job needs: the material list tracked through procurement, and the simpler list of
// free-form inventory items.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

enum class ProjectMaterialStatus { needed, requested, ordered, received, installed };

constexpr auto enumTable(ProjectMaterialStatus) {
    using S = ProjectMaterialStatus;
    return makeEnumTable<S>("ProjectMaterialStatus", {
                                                         {S::needed, "needed"},
                                                         {S::requested, "requested"},
                                                         {S::ordered, "ordered"},
                                                         {S::received, "received"},
                                                         {S::installed, "installed"},
                                                     });
}

// Fixed English labels: "Needed", "Requested", "Ordered", "Received", "Installed".
QString projectMaterialStatusLabel(ProjectMaterialStatus status);

struct ProjectMaterialAssigneeSummary {
    QString id = QStringLiteral("null");
    QString name;

    CALVORA_RECORD_FUNCTIONS(ProjectMaterialAssigneeSummary);
    static constexpr std::string_view recordName = "ProjectMaterialAssigneeSummary";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &ProjectMaterialAssigneeSummary::id, idFromJson),
            field("name", &ProjectMaterialAssigneeSummary::name).required(),
        };
    }
};

struct ProjectMaterial {
    QString id = QStringLiteral("null");
    QString projectId = QStringLiteral("null");
    std::optional<QString> orderId;
    std::optional<QString> pieceId;
    QString itemType;
    QString description;
    ProjectMaterialStatus status = ProjectMaterialStatus::needed;
    std::optional<QString> statusLabel;
    double quantity = 1.0;
    std::optional<QString> unit;
    double estimatedCost = 0.0;
    double actualCost = 0.0;
    std::optional<QString> requisitionId;
    std::optional<QString> purchaseOrderItemId;
    std::optional<QString> assignedTo;
    SharedJson specifications;
    std::optional<QString> notes;
    Boxed<ProjectMaterialAssigneeSummary> assignee;
    std::optional<QString> createdAt;  // the backend's text, not parsed
    std::optional<QString> updatedAt;  // the backend's text, not parsed

    CALVORA_RECORD_FUNCTIONS(ProjectMaterial);
    static constexpr std::string_view recordName = "ProjectMaterial";
    static constexpr auto fields() {
        using R = ProjectMaterial;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("project_id", &R::projectId, idFromJson),
            field("order_id", &R::orderId),
            field("piece_id", &R::pieceId),
            field("item_type", &R::itemType).required(),
            field("description", &R::description).required(),
            field("status", &R::status),
            field("status_label", &R::statusLabel),
            field("quantity", &R::quantity, StringToDoubleConverter{}),
            field("unit", &R::unit),
            field("estimated_cost", &R::estimatedCost, StringToDoubleConverter{}),
            field("actual_cost", &R::actualCost, StringToDoubleConverter{}),
            field("requisition_id", &R::requisitionId),
            field("purchase_order_item_id", &R::purchaseOrderItemId),
            field("assigned_to", &R::assignedTo, nullableIdFromJson),
            field("specifications", &R::specifications, objectJson),
            field("notes", &R::notes),
            field("assignee", &R::assignee),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

// A free-form item of a project's inventory list (read only).
struct ProjectInventoryItem {
    QString id = QStringLiteral("null");
    QString description;
    QString type = QStringLiteral("other");
    QString status = QStringLiteral("need_to_order");
    std::optional<QString> pieceId;
    double quantity = 1.0;
    std::optional<QString> unit;
    bool derived = false;  // made by the backend itself

    static ProjectInventoryItem fromJson(const Json& json);
};

}  // namespace calvora
