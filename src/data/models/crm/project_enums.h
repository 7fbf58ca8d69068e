#pragma once

// Enumerations of the project model, with the constant data their values carry.
// ScheduledActivityType and ScheduledActivityStatus belong to the scheduling model, which
// has not landed yet; they are declared here, where the project records need them, until
// it takes them over.
#include "core/json/enum_table.h"
#include "data/models/company/material_icon.h"

#include <QColor>
#include <QList>
#include <QString>

namespace calvora {

class AppLocalizations;

enum class ProjectStatus { draft, active, completed, cancelled };

constexpr auto enumTable(ProjectStatus) {
    return makeEnumTable<ProjectStatus>("ProjectStatus", {
                                                             {ProjectStatus::draft, "draft"},
                                                             {ProjectStatus::active, "active"},
                                                             {ProjectStatus::completed, "completed"},
                                                             {ProjectStatus::cancelled, "cancelled"},
                                                         });
}

// The built-in stage flow of a project without a board stage of its own.
enum class ProjectStage { lead, design, quoted, approved, production, installation, completed, cancelled, lost };

constexpr auto enumTable(ProjectStage) {
    return makeEnumTable<ProjectStage>("ProjectStage", {
                                                           {ProjectStage::lead, "lead"},
                                                           {ProjectStage::design, "design"},
                                                           {ProjectStage::quoted, "quoted"},
                                                           {ProjectStage::approved, "approved"},
                                                           {ProjectStage::production, "production"},
                                                           {ProjectStage::installation, "installation"},
                                                           {ProjectStage::completed, "completed"},
                                                           {ProjectStage::cancelled, "cancelled"},
                                                           {ProjectStage::lost, "lost"},
                                                       });
}

QColor projectStageColor(ProjectStage stage);
MaterialIcon projectStageIcon(ProjectStage stage);
// The stages a project may move on to, forward first: one step forward, one back, or out to
// cancelled or lost; the closed stages only reopen.
QList<ProjectStage> projectStageAllowedTransitions(ProjectStage stage);
// The catalogue's stage name ("Design" in every language).
QString projectStageLabel(ProjectStage stage, const AppLocalizations& texts);

enum class ProjectPriority { low, medium, high, urgent };

constexpr auto enumTable(ProjectPriority) {
    return makeEnumTable<ProjectPriority>("ProjectPriority", {
                                                                 {ProjectPriority::low, "low"},
                                                                 {ProjectPriority::medium, "medium"},
                                                                 {ProjectPriority::high, "high"},
                                                                 {ProjectPriority::urgent, "urgent"},
                                                             });
}

QColor projectPriorityColor(ProjectPriority priority);
QString projectPriorityLabel(ProjectPriority priority, const AppLocalizations& texts);

// The entries of a project's activity timeline.
enum class ProjectActivityType {
    projectCreated,
    projectApproved,
    stageChange,
    note,
    drawingAdded,
    drawingUpdated,
    quoteCreated,
    quoteSent,
    quoteApproved,
    quoteRejected,
    measurementScheduled,
    installationScheduled,
    activityCancelled,
    activityReinstated,
    priorityChanged,
    assigned,
    fileUploaded,
};

constexpr auto enumTable(ProjectActivityType) {
    using T = ProjectActivityType;
    return makeEnumTable<T>("ProjectActivityType",
                            {
                                {T::projectCreated, "project_created", "projectCreated"},
                                {T::projectApproved, "project_approved", "projectApproved"},
                                {T::stageChange, "stage_change", "stageChange"},
                                {T::note, "note"},
                                {T::drawingAdded, "drawing_added", "drawingAdded"},
                                {T::drawingUpdated, "drawing_updated", "drawingUpdated"},
                                {T::quoteCreated, "quote_created", "quoteCreated"},
                                {T::quoteSent, "quote_sent", "quoteSent"},
                                {T::quoteApproved, "quote_approved", "quoteApproved"},
                                {T::quoteRejected, "quote_rejected", "quoteRejected"},
                                {T::measurementScheduled, "measurement_scheduled", "measurementScheduled"},
                                {T::installationScheduled, "installation_scheduled", "installationScheduled"},
                                {T::activityCancelled, "activity_cancelled", "activityCancelled"},
                                {T::activityReinstated, "activity_reinstated", "activityReinstated"},
                                {T::priorityChanged, "priority_changed", "priorityChanged"},
                                {T::assigned, "assigned"},
                                {T::fileUploaded, "file_uploaded", "fileUploaded"},
                            });
}

// The timeline colour of an entry.
QColor projectActivityTypeColor(ProjectActivityType type);

// How the projects screen shows its projects; kept per device by its name.
enum class ProjectViewMode { kanban, list, table };

constexpr auto enumTable(ProjectViewMode) {
    return makeEnumTable<ProjectViewMode>("ProjectViewMode", {
                                                                 {ProjectViewMode::kanban, "kanban"},
                                                                 {ProjectViewMode::list, "list"},
                                                                 {ProjectViewMode::table, "table"},
                                                             });
}

// The order of the cards inside a board column.
enum class KanbanSortBy { createdAt, deadline, priority, clientName, daysInStage };

constexpr auto enumTable(KanbanSortBy) {
    return makeEnumTable<KanbanSortBy>("KanbanSortBy", {
                                                           {KanbanSortBy::createdAt, "createdAt"},
                                                           {KanbanSortBy::deadline, "deadline"},
                                                           {KanbanSortBy::priority, "priority"},
                                                           {KanbanSortBy::clientName, "clientName"},
                                                           {KanbanSortBy::daysInStage, "daysInStage"},
                                                       });
}

// The cards of the project page, in their default order.
enum class ProjectDetailCardId {
    drawing,
    progressTimeline,
    notes,
    schedule,
    phases,
    billing,
    contractsSignOffs,
    inventory,
    checklists,
    files,
    aiVisualizer,
    chat,
};

constexpr auto enumTable(ProjectDetailCardId) {
    using C = ProjectDetailCardId;
    return makeEnumTable<C>("ProjectDetailCardId", {
                                                       {C::drawing, "drawing"},
                                                       {C::progressTimeline, "progressTimeline"},
                                                       {C::notes, "notes"},
                                                       {C::schedule, "schedule"},
                                                       {C::phases, "phases"},
                                                       {C::billing, "billing"},
                                                       {C::contractsSignOffs, "contractsSignOffs"},
                                                       {C::inventory, "inventory"},
                                                       {C::checklists, "checklists"},
                                                       {C::files, "files"},
                                                       {C::aiVisualizer, "aiVisualizer"},
                                                       {C::chat, "chat"},
                                                   });
}

// The room of a project checklist.
enum class RoomType { kitchen, bathroom, laundry, bar, outdoor, office, other };

constexpr auto enumTable(RoomType) {
    return makeEnumTable<RoomType>("RoomType", {
                                                   {RoomType::kitchen, "kitchen"},
                                                   {RoomType::bathroom, "bathroom"},
                                                   {RoomType::laundry, "laundry"},
                                                   {RoomType::bar, "bar"},
                                                   {RoomType::outdoor, "outdoor"},
                                                   {RoomType::office, "office"},
                                                   {RoomType::other, "other"},
                                               });
}

// Fixed labels, the same in every language ("Cozinha", "Banheiro", ...).
QString roomTypeLabel(RoomType room);
MaterialIcon roomTypeIcon(RoomType room);

// The kind of a stored file.
enum class ProjectFileType { image, document, spreadsheet, pdf, cad, archive, other };

constexpr auto enumTable(ProjectFileType) {
    return makeEnumTable<ProjectFileType>("ProjectFileType", {
                                                                 {ProjectFileType::image, "image"},
                                                                 {ProjectFileType::document, "document"},
                                                                 {ProjectFileType::spreadsheet, "spreadsheet"},
                                                                 {ProjectFileType::pdf, "pdf"},
                                                                 {ProjectFileType::cad, "cad"},
                                                                 {ProjectFileType::archive, "archive"},
                                                                 {ProjectFileType::other, "other"},
                                                             });
}

// Built-in calendar visit types; `custom` stands for a company's own type.
enum class ScheduledActivityType {
    template_,
    fabrication,
    layout,
    install,
    invoice,
    repair,
    delivery,
    appointment,
    measurement,
    inspection,
    removal,
    pickup,
    estimate,
    custom,
};

constexpr auto enumTable(ScheduledActivityType) {
    using T = ScheduledActivityType;
    return makeEnumTable<T>("ScheduledActivityType", {
                                                         {T::template_, "template"},
                                                         {T::fabrication, "fabrication"},
                                                         {T::layout, "layout"},
                                                         {T::install, "install"},
                                                         {T::invoice, "invoice"},
                                                         {T::repair, "repair"},
                                                         {T::delivery, "delivery"},
                                                         {T::appointment, "appointment"},
                                                         {T::measurement, "measurement"},
                                                         {T::inspection, "inspection"},
                                                         {T::removal, "removal"},
                                                         {T::pickup, "pickup"},
                                                         {T::estimate, "estimate"},
                                                         {T::custom, "__custom__", "custom"},
                                                     });
}

enum class ScheduledActivityStatus {
    notStarted,
    autoSchedule,
    scheduled,
    confirmed,
    inProgress,
    completed,
    cancelled,
    unassigned,
};

constexpr auto enumTable(ScheduledActivityStatus) {
    using S = ScheduledActivityStatus;
    return makeEnumTable<S>("ScheduledActivityStatus", {
                                                           {S::notStarted, "not_started", "notStarted"},
                                                           {S::autoSchedule, "auto_schedule", "autoSchedule"},
                                                           {S::scheduled, "scheduled"},
                                                           {S::confirmed, "confirmed"},
                                                           {S::inProgress, "in_progress", "inProgress"},
                                                           {S::completed, "completed"},
                                                           {S::cancelled, "cancelled"},
                                                           {S::unassigned, "unassigned"},
                                                       });
}

}  // namespace calvora
