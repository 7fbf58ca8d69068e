#include "data/models/crm/task.h"

#include "data/models/company/object_reader.h"
#include "data/models/crm/crm_model_texts.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QSet>

namespace calvora {

TaskStatus taskStatusFromString(const std::optional<QString>& text) {
    if (!text)
        return TaskStatus::pending;
    return enumFromJsonText<TaskStatus>(text->toStdString()).value_or(TaskStatus::pending);
}

QString taskStatusLabel(TaskStatus status) {
    switch (status) {
        case TaskStatus::pending:
            return QStringLiteral("Pending");
        case TaskStatus::inProgress:
            return QStringLiteral("In Progress");
        case TaskStatus::completed:
            return QStringLiteral("Completed");
        case TaskStatus::snoozed:
            return QStringLiteral("Snoozed");
        case TaskStatus::cancelled:
            return QStringLiteral("Cancelled");
    }
    return {};
}

QString taskPriorityLabel(TaskPriority priority, const AppLocalizations& texts) {
    switch (priority) {
        case TaskPriority::low:
            return texts.low();
        case TaskPriority::medium:
            return CrmModelTexts(texts).priorityMedium();
        case TaskPriority::high:
            return texts.high();
        case TaskPriority::urgent:
            return texts.projectPriorityUrgent();
    }
    return {};
}

TaskPhoto TaskPhoto::fromJson(const Json& json) {
    const ObjectReader in(json);
    TaskPhoto photo;
    photo.id = in.with("id", idFromJson);
    photo.url = in.get<QString>("url", QString());
    photo.thumbUrl = in.optional<QString>("thumb_url");
    photo.name = in.optional<QString>("name");
    in.check<double>("size");
    return photo;
}

namespace {

// The object under `key` when present (it must be an object); nullptr when absent.
std::optional<ObjectReader> taskNestedObject(const ObjectReader& in, std::string_view key) {
    const Json* v = in.find(key);
    if (!v)
        return std::nullopt;
    return ObjectReader::guarded(key, [&] { return ObjectReader(*v); });
}

std::optional<QString> taskNestedText(const std::optional<ObjectReader>& nested, std::string_view objectKey,
                                      std::string_view key) {
    if (!nested)
        return std::nullopt;
    return ObjectReader::guarded(objectKey, [&] { return nested->optional<QString>(key); });
}

}  // namespace

Task Task::fromJson(const Json& json) {
    const ObjectReader in(json);
    Task task;
    task.id = in.required<QString>("id");
    in.required<QString>("company_id");
    task.projectId = in.optional<QString>("project_id");
    task.assignedTo = in.with("assigned_to", nullableIdFromJson);
    task.sourceType = in.get<QString>("source_type", task.sourceType);
    task.title = in.get<QString>("title", QString());
    task.description = in.optional<QString>("description");
    task.icon = in.optional<QString>("icon");
    if (const auto priority = in.optional<QString>("priority"))
        task.priority = enumFromJsonText<TaskPriority>(priority->toStdString()).value_or(TaskPriority::medium);
    task.status = taskStatusFromString(in.optional<QString>("status"));
    task.dueDate = in.lenientTime("due_date");
    task.completedAt = in.lenientTime("completed_at");
    if (const Json* metadata = in.objectOrNull("metadata"))
        task.metadata = SharedJson(*metadata);
    task.url = in.optional<QString>("url");
    task.createdAt = in.lenientTime("created_at");

    const auto project = taskNestedObject(in, "project");
    task.projectName = project ? taskNestedText(project, "project", "name") : in.optional<QString>("project_name");
    task.projectCode = project ? taskNestedText(project, "project", "code") : in.optional<QString>("project_code");
    const Json* client = project ? project->objectOrNull("client") : nullptr;
    if (client) {
        const ObjectReader clientIn(*client);
        task.clientId = ObjectReader::guarded("project", [&] {
            return ObjectReader::guarded("client", [&] { return clientIn.with("id", nullableIdFromJson); });
        });
        task.clientName = ObjectReader::guarded("project", [&] {
            return ObjectReader::guarded("client", [&] { return clientIn.optional<QString>("name"); });
        });
    } else {
        task.clientId = in.with("client_id", nullableIdFromJson);
        task.clientName = in.optional<QString>("client_name");
    }

    const auto assignee = taskNestedObject(in, "assignee");
    const auto assignedUser = taskNestedObject(in, "assigned_user");
    if (assignee)
        task.assigneeName = taskNestedText(assignee, "assignee", "name");
    else if (assignedUser)
        task.assigneeName = taskNestedText(assignedUser, "assigned_user", "name");
    else
        task.assigneeName = in.optional<QString>("assigned_to_name");
    task.assigneeAvatar = assignee ? taskNestedText(assignee, "assignee", "avatar")
                                   : taskNestedText(assignedUser, "assigned_user", "avatar");

    const auto creator = taskNestedObject(in, "creator");
    task.creatorName = creator ? taskNestedText(creator, "creator", "name") : in.optional<QString>("created_by_name");
    task.creatorAvatar = taskNestedText(creator, "creator", "avatar");

    if (const Json* photos = in.find("photos")) {
        ObjectReader::guarded("photos", [&] {
            if (!photos->is_array())
                json_detail::throwTypeError("an array", *photos);
            const auto& array = photos->get_ref<const Json::array_t&>();
            for (std::size_t i = 0; i < array.size(); ++i) {
                if (!array[i].is_object())
                    continue;
                try {
                    task.photos.append(TaskPhoto::fromJson(array[i]));
                } catch (JsonReadError& e) {
                    e.prependIndex(static_cast<qsizetype>(i));
                    throw;
                }
            }
            return 0;
        });
    }

    for (const char* key : {"source_id", "source_action", "color", "snoozed_until", "updated_at"})
        in.check<QString>(key);
    return task;
}

bool Task::isManual() const {
    return sourceType == QLatin1String("manual");
}

bool Task::isOverdue(const DateTime& now) const {
    if (!dueDate || status == TaskStatus::completed)
        return false;
    const DateTime local = now.isUtc() ? now.toLocal() : now;
    const DateTime midnight = DateTime::local(local.year(), local.month(), local.day());
    return dueDate->isBefore(midnight);
}

MaterialIcon Task::resolvedIcon() const {
    static const QSet<QString> known = {
        "assignment",     "email",        "schedule",  "build",      "home_repair_service",
        "receipt_long",   "attach_money", "checklist", "inventory",  "warning",
        "task_alt",       "description",  "send",      "straighten", "precision_manufacturing",
        "local_shipping",
    };
    if (icon && known.contains(*icon))
        return MaterialIcon::filled(*icon);
    return MaterialIcon::filled(QStringLiteral("task_alt"));
}

std::optional<QString> Task::activityId() const {
    const Json& map = metadata.get();
    if (!map.is_object())
        return std::nullopt;
    const auto it = map.find("activity_id");
    if (it == map.end() || it->is_null())
        return std::nullopt;
    return idFromJson(*it);
}

TaskPreviewInfo TaskPreviewInfo::fromJson(const Json& json) {
    const ObjectReader in(json);
    TaskPreviewInfo preview;
    preview.title = in.get<QString>("title", preview.title);
    in.check<QString>("priority");
    in.check<QString>("due_date");
    return preview;
}

TaskComment TaskComment::fromJson(const Json& json) {
    const ObjectReader in(json);
    TaskComment comment;
    comment.id = in.required<QString>("id");
    in.required<QString>("task_id");
    comment.userId = in.with("user_id", idOrEmptyFromJson);
    comment.body = in.get<QString>("body", QString());
    const auto user = taskNestedObject(in, "user");
    comment.name = taskNestedText(user, "user", "name");
    comment.avatar = taskNestedText(user, "user", "avatar");
    comment.createdAt = in.lenientTime("created_at");
    if (const Json* mentioned = in.find("mentioned_user_ids")) {
        comment.mentionedUserIds = ObjectReader::guarded("mentioned_user_ids", [&] {
            if (!mentioned->is_array())
                json_detail::throwTypeError("an array", *mentioned);
            return parseStringList(*mentioned);
        });
    }
    return comment;
}

bool PendingAttachment::isImage() const {
    static const QSet<QString> pictures = {"png", "jpg", "jpeg", "gif", "bmp", "webp", "heic", "heif"};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot >= 0 ? name.mid(dot + 1) : name).toLower();
    return pictures.contains(extension);
}

}  // namespace calvora
