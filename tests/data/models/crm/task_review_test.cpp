#include "data/models/company/model_test_support.h"
#include "data/models/crm/client_review.h"
#include "data/models/crm/dashboard_summary.h"
#include "data/models/crm/pending_warning.h"
#include "data/models/crm/task.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::parsedJson;

Task taskFrom(const char* patch) {
    Json json = parsedJson(R"({"id": "t", "company_id": "c"})");
    json.update(parsedJson(patch));
    return Task::fromJson(json);
}

TEST(TaskRecord, DefaultsLenientFieldsAndNameLookups) {
    const Task bare = taskFrom("{}");
    EXPECT_EQ(bare.sourceType, QStringLiteral("manual"));
    EXPECT_EQ(bare.title, QString());
    EXPECT_EQ(bare.priority, TaskPriority::medium);
    EXPECT_EQ(bare.status, TaskStatus::pending);
    EXPECT_TRUE(bare.photos.isEmpty());
    EXPECT_TRUE(bare.isManual());

    EXPECT_EQ(taskFrom(R"({"priority": "critical"})").priority, TaskPriority::medium);
    EXPECT_EQ(taskFrom(R"({"priority": "urgent"})").priority, TaskPriority::urgent);
    EXPECT_EQ(taskFrom(R"({"status": "done"})").status, TaskStatus::pending);
    EXPECT_EQ(taskFrom(R"({"status": "in_progress"})").status, TaskStatus::inProgress);
    EXPECT_FALSE(taskFrom(R"({"due_date": "tomorrow"})").dueDate.has_value());
    EXPECT_TRUE(taskFrom(R"({"metadata": [1]})").metadata.isNull());
    EXPECT_FALSE(taskFrom(R"({"source_type": "Manual"})").isManual());

    const Task named =
        taskFrom(R"({"project": {"name": "Main kitchen", "code": "P-1"}, "project_name": "Other", "client_id": 5,
        "assignee": null, "assigned_user": {"name": "Crew lead", "avatar": "a.png"}, "creator": {"name": "Ana"}, "created_by_name": "x",
        "photos": [{"id": 3, "thumb_url": "t.png", "size": 10}, "skip me"]})");
    EXPECT_EQ(named.projectName, QStringLiteral("Main kitchen"));
    EXPECT_EQ(named.projectCode, QStringLiteral("P-1"));
    EXPECT_EQ(named.clientId, QStringLiteral("5"));  // no client object inside "project"
    EXPECT_EQ(named.assigneeName, QStringLiteral("Crew lead"));
    EXPECT_EQ(named.assigneeAvatar, QStringLiteral("a.png"));
    EXPECT_EQ(named.creatorName, QStringLiteral("Ana"));
    ASSERT_EQ(named.photos.size(), 1);
    EXPECT_EQ(named.photos[0].id, QStringLiteral("3"));
    EXPECT_EQ(named.photos[0].url, QString());

    const Task withClient = taskFrom(R"({"project": {"client": {"id": 77, "name": "Maria"}}, "client_id": "x"})");
    EXPECT_EQ(withClient.clientId, QStringLiteral("77"));
    EXPECT_EQ(withClient.clientName, QStringLiteral("Maria"));
    EXPECT_EQ(taskFrom(R"({"assigned_to_name": "Bob"})").assigneeName, QStringLiteral("Bob"));

    const char* failing[] = {
        R"({"due_date": 20})", R"({"project": "p"})",     R"({"title": 5})",
        R"({"status": true})", R"({"company_id": null})", R"({"assignee": "a"})",
        R"({"color": 1})",     R"({"photos": {}})",       R"({"photos": [{"url": 5}]})",
    };
    for (const char* patch : failing)
        EXPECT_FALSE(tryRead([&] { return taskFrom(patch); })) << patch;
    EXPECT_EQ(TaskPreviewInfo::fromJson(parsedJson("{}")).title, QStringLiteral("Untitled task"));
    EXPECT_FALSE(tryRead([] { return TaskPreviewInfo::fromJson(parsedJson(R"({"due_date": 1})")); }));
}

TEST(TaskRecord, OverdueIconActivityAndLabels) {
    const DateTime now = DateTime::local(2024, 5, 10, 15, 30);
    auto dueAt = [](const DateTime& due, TaskStatus status) {
        Task task;
        task.dueDate = due;
        task.status = status;
        return task;
    };
    EXPECT_TRUE(dueAt(DateTime::local(2024, 5, 9, 23, 59), TaskStatus::pending).isOverdue(now));
    EXPECT_TRUE(dueAt(DateTime::local(2024, 5, 9, 23, 59), TaskStatus::snoozed).isOverdue(now));
    EXPECT_FALSE(dueAt(DateTime::local(2024, 5, 9, 23, 59), TaskStatus::completed).isOverdue(now));
    EXPECT_FALSE(dueAt(DateTime::local(2024, 5, 10, 0, 0), TaskStatus::pending).isOverdue(now));
    EXPECT_FALSE(Task().isOverdue(now));

    EXPECT_EQ(taskFrom(R"({"icon": "local_shipping"})").resolvedIcon().name, QStringLiteral("local_shipping"));
    EXPECT_EQ(taskFrom(R"({"icon": "rocket"})").resolvedIcon().name, QStringLiteral("task_alt"));
    EXPECT_EQ(taskFrom(R"({"metadata": {"activity_id": "a-9"}})").activityId(), QStringLiteral("a-9"));
    EXPECT_FALSE(taskFrom(R"({"metadata": {"other": 1}})").activityId().has_value());

    const AppLocalizations portuguese(Locale("pt", "BR"));
    EXPECT_EQ(taskPriorityLabel(TaskPriority::medium, portuguese), QStringLiteral("Média"));
    EXPECT_EQ(taskPriorityLabel(TaskPriority::low, portuguese), portuguese.low());
    EXPECT_EQ(taskStatusLabel(TaskStatus::inProgress), QStringLiteral("In Progress"));
    EXPECT_EQ(enumTextForm(TaskPriority::urgent), QStringLiteral("TaskPriority.urgent"));

    const TaskComment comment =
        TaskComment::fromJson(parsedJson(R"({"id": "m", "task_id": "t", "created_at": "not a date",
        "user": {"name": "Ana"}, "mentioned_user_ids": [1, "u-2"]})"));
    EXPECT_EQ(comment.userId, QString());
    EXPECT_FALSE(comment.createdAt.has_value());
    EXPECT_EQ(comment.name, QStringLiteral("Ana"));
    EXPECT_EQ(comment.mentionedUserIds, (QList<QString>{"1", "u-2"}));
    EXPECT_FALSE(tryRead([] { return TaskComment::fromJson(parsedJson(R"({"id": "m"})")); }));
    EXPECT_FALSE(
        tryRead([] { return TaskComment::fromJson(parsedJson(R"({"id": "m", "task_id": "t", "user": 3})")); }));

    const std::pair<const char*, bool> attachments[] = {
        {"Photo.JPG", true}, {"scan.pdf", false}, {"png", true}, {"a.b.heic", true}};
    for (const auto& [name, image] : attachments)
        EXPECT_EQ((PendingAttachment{QString::fromLatin1(name), {}}.isImage()), image) << name;
}

TEST(PendingWarnings, LenientPartsAndDisplayLines) {
    const ProjectPendingWarning bare = ProjectPendingWarning::fromJson(parsedJson(R"({"project_id": "p"})"));
    EXPECT_EQ(bare.projectName, QString());
    EXPECT_TRUE(bare.warnings.isEmpty());
    EXPECT_FALSE(bare.address || bare.clientContact || bare.dates);
    EXPECT_FALSE(bare.bestAddressLine().has_value());

    const ProjectPendingWarning full =
        ProjectPendingWarning::fromJson(parsedJson(R"({"project_id": "p", "project_name": "Job",
        "warnings": [{"type": "deposit", "label": "Deposit", "met": false, "skip_reason": "n/a"}],
        "address": {"state": "TX", "zip_code": "78701"},
        "client_contact": {"email": "a@b.c", "phone": "", "cell": "555", "address": "1 Main", "city": "Austin", "zip_code": ""},
        "dates": {"created_at": "soon", "stage_changed_at": "2024-01-01T00:00:00Z"}})"));
    EXPECT_EQ(full.warnings.size(), 1);
    ASSERT_TRUE(full.dates.has_value());
    EXPECT_FALSE(full.dates->createdAt.has_value());
    EXPECT_TRUE(full.dates->stageChangedAt.has_value());
    EXPECT_FALSE(full.address->hasAddress());
    EXPECT_EQ(full.bestAddressLine(), QStringLiteral("1 Main, Austin"));
    EXPECT_EQ(full.clientContact->bestPhone(), QStringLiteral("555"));
    EXPECT_TRUE(full.clientContact->hasContact());

    PendingActionAddress site;
    site.formatted = QStringLiteral("9 Hill St, Denver");
    site.city = QStringLiteral("Denver");
    EXPECT_EQ(site.oneLine(), site.formatted);
    PendingActionContact none;
    none.email = QString();
    EXPECT_FALSE(none.hasContact());

    EXPECT_FALSE(
        ProjectPendingWarning::fromJson(parsedJson(R"({"project_id": "p", "client_contact": "x", "dates": []})"))
            .clientContact);
    for (const char* json :
         {R"({"project_id": 5})", R"({"project_id": "p", "client_contact": {"phone": 5}})",
          R"({"project_id": "p", "warnings": {}})", R"({"project_id": "p", "warnings": [{"met": "no"}]})"})
        EXPECT_FALSE(tryRead([&] { return ProjectPendingWarning::fromJson(parsedJson(json)); })) << json;

    EXPECT_FALSE(StageUpdateResult{}.hasResults());
    StageUpdateResult result{{ActionResult::fromJson(parsedJson(R"({"status": "skipped"})"))}};
    EXPECT_TRUE(result.hasResults());
    EXPECT_EQ(result.actionResults[0].type, QStringLiteral("unknown"));
}

TEST(DashboardSummaryRecord, ZerosWhenAbsentAndStrictNumbers) {
    const auto empty = readRecord<DashboardSummary>(parsedJson("{}"));
    EXPECT_EQ(empty, DashboardSummary{});
    EXPECT_EQ(writeRecord(empty), parsedJson(R"({"invoice_stats": {"overdue_count": 0, "overdue_total": 0.0},
        "payment_stats": {"total_completed": 0.0}, "open_quotes": {"count": 0, "total": 0.0},
        "active_projects_count": 0, "today_tasks_count": 0, "pending_warnings_count": 0})"));
    const auto summary = readRecord<DashboardSummary>(
        parsedJson(R"({"active_projects_count": 12.7, "open_quotes": {"count": 2, "total": 5}})"));
    EXPECT_EQ(summary.activeProjectsCount, 12);
    EXPECT_TRUE(writeRecord(summary)["open_quotes"]["total"].is_number_float());
    EXPECT_EQ(test::writtenAndReadAgain(summary), summary);
    DashboardSummary other = summary;
    other.openQuotes.total = 6;
    EXPECT_NE(other, summary);
    EXPECT_FALSE(tryReadRecord<DashboardSummary>(parsedJson(R"({"open_quotes": []})")));
    EXPECT_FALSE(tryReadRecord<DashboardSummary>(parsedJson(R"({"invoice_stats": {"overdue_count": "3"}})")));
}

TEST(ReviewRecords, ClientReviewsStatisticsSettingsAndCompanyReviews) {
    const Json reviewJson =
        parsedJson(R"({"id": 15, "rating": 4.9, "client_id": 9, "client": {"id": 9, "name": "Maria"},
        "project_id": null, "status": "pending", "approved_by": {"id": 3, "name": "Ana"}, "support_ticket": {"id": 1, "ticket_number": "T-1", "status": "open"},
        "created_at": "2024-01-01T00:00:00Z", "updated_at": "2024-01-02T00:00:00Z"})");
    const ClientReview review = readRecord<ClientReview>(reviewJson);
    EXPECT_EQ(review.id, QStringLiteral("15"));
    EXPECT_EQ(review.rating, 4);
    EXPECT_EQ(review.clientId, QStringLiteral("9"));
    EXPECT_FALSE(review.projectId.has_value());
    EXPECT_TRUE(review.isPending());
    EXPECT_FALSE(review.isFeatured);
    EXPECT_EQ(writeRecord(review).size(), 29u);
    EXPECT_EQ(test::writtenAndReadAgain(review), review);
    EXPECT_EQ(readRecord<ClientReview>(reviewJson), review);
    EXPECT_EQ(qHash(readRecord<ClientReview>(reviewJson)), qHash(review));
    Json noId = reviewJson;
    noId.erase("id");
    EXPECT_EQ(readRecord<ClientReview>(noId).id, QString());
    Json noCreated = reviewJson;
    noCreated.erase("created_at");
    EXPECT_FALSE(tryReadRecord<ClientReview>(noCreated));

    const Json statsJson = parsedJson(R"({"total": 10, "pending": 2, "average": "4.5", "nps": 60,
        "distribution": {"5": {"count": 7, "percentage": 70}}, "google": {"invited": 5, "clicked": 2, "conversion_rate": null},
        "invitations": {"total": 8, "pending": 1, "sent": 5, "completed": 2, "expired": 0}, "conversion_rate": "junk"})");
    const auto stats = readRecord<ClientReviewStatistics>(statsJson);
    EXPECT_EQ(stats.average, 4.5);
    EXPECT_EQ(stats.conversionRate, 0.0);
    EXPECT_EQ(stats.distribution.size(), 1);
    EXPECT_EQ(test::writtenAndReadAgain(stats), stats);
    Json nullAverage = statsJson;
    nullAverage["average"] = nullptr;
    EXPECT_EQ(readRecord<ClientReviewStatistics>(nullAverage).average, 0.0);
    Json noGoogle = statsJson;
    noGoogle.erase("google");
    EXPECT_FALSE(tryReadRecord<ClientReviewStatistics>(noGoogle));

    const auto settings = readRecord<ReviewSettings>(parsedJson("{}"));
    EXPECT_TRUE(settings.reviewRequestEnabled && settings.reviewAutoTicketEnabled);
    EXPECT_FALSE(settings.reviewWidgetEnabled || settings.canRequestReview);
    EXPECT_EQ(settings.reviewRequestDelayHours, 24);
    EXPECT_EQ(settings.reviewMinimumRating, 4);
    EXPECT_EQ(settings.reviewWidgetTheme, QStringLiteral("light"));
    EXPECT_FALSE(settings.reviewWidgetLayout || settings.reviewWidgetMaxReviews || settings.reviewWidgetShowRating);
    EXPECT_EQ(writeRecord(settings).size(), 15u);

    const Review companyReview =
        readRecord<Review>(parsedJson(R"({"reviewer_company_id": "a", "reviewed_company_id": "b", "rating": 5,
        "reviewer": {"id": 4, "name": "Stone Co"}})"));
    EXPECT_EQ(companyReview.id, QStringLiteral("null"));
    EXPECT_EQ(companyReview.reviewer->id, QStringLiteral("4"));
    EXPECT_EQ(test::writtenAndReadAgain(companyReview), companyReview);

    const ReviewRequestInfo request = ReviewRequestInfo::fromJson(parsedJson("{}"));
    EXPECT_EQ(request.delayHours, 24);
    EXPECT_TRUE(request.recipients.isEmpty());
    const ReviewRequestInfo withRecipients =
        ReviewRequestInfo::fromJson(parsedJson(R"({"delay_hours": 48, "recipients": [{"email": null, "on": null}]})"));
    EXPECT_EQ(withRecipients.delayHours, 48);
    EXPECT_EQ(withRecipients.recipients[0].email, QString());
    EXPECT_TRUE(withRecipients.recipients[0].on);
    EXPECT_FALSE(tryRead([] { return ReviewRequestInfo::fromJson(parsedJson(R"({"delay_hours": 1.5})")); }));
}

}  // namespace
}  // namespace calvora
