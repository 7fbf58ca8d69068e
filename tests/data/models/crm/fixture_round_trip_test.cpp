#include "data/models/company/model_test_support.h"
#include "data/models/crm/client_review.h"
#include "data/models/crm/dashboard_summary.h"
#include "data/models/crm/kanban_layout.h"
#include "data/models/crm/workflow_settings.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::loadFixture;

// Every record of a fixture reply read, written as JSON text and read again equal, with
// an equal hash.
template <class R>
void expectRoundTrip(const Json& json) {
    const R record = readRecord<R>(json);
    const R again = test::writtenAndReadAgain(record);
    EXPECT_EQ(again, record) << R::recordName;
    EXPECT_EQ(qHash(again), qHash(record)) << R::recordName;
}

TEST(FixtureRoundTrips, Reviews) {
    const Json json = loadFixture("crm", "reviews.json");
    expectRoundTrip<ClientReview>(json["reviews"][0]);
    expectRoundTrip<ClientReviewStatistics>(json["statistics"]);
    expectRoundTrip<ReviewSettings>(json["settings"]);
    expectRoundTrip<Review>(json["company_reviews"][0]);

    const ClientReview review = readRecord<ClientReview>(json["reviews"][0]);
    EXPECT_EQ(review.invitationId, QStringLiteral("44"));
    EXPECT_FALSE(review.isPending());
    EXPECT_TRUE(recordToString(review).startsWith(QStringLiteral("ClientReview(id: 15, rating: 5, ")));
    const auto statistics = readRecord<ClientReviewStatistics>(json["statistics"]);
    EXPECT_EQ(statistics.distribution.value(QStringLiteral("5")).percentage, 83.3);
    EXPECT_EQ(statistics.distribution.value(QStringLiteral("1")).percentage, 0.0);
    EXPECT_FALSE(statistics.distribution.contains(QStringLiteral("3")));
    EXPECT_EQ(readRecord<ReviewSettings>(json["settings"]).reviewRequestDelayHours, 48);
}

TEST(FixtureRoundTrips, WorkflowLayoutsAndDashboard) {
    const Json json = loadFixture("crm", "workflow_settings.json");
    expectRoundTrip<JobWorkflowSettings>(json["job"]);
    expectRoundTrip<CrmWorkflowSettings>(json["crm"]);
    expectRoundTrip<DashboardSummary>(json["dashboard_summary"]);
    for (const Json& field : json["kanban_card_fields"])
        expectRoundTrip<KanbanCardFieldPref>(field);
    for (const Json& column : json["table_columns"])
        expectRoundTrip<ProjectTableColumnPref>(column);
    using StyleMap = OrderedMap<QString, KanbanFieldStyle>;
    const auto styles = readValue<StyleMap>(json["card_field_styles"]);
    EXPECT_EQ(readValue<StyleMap>(writeValue(styles)), styles);
    EXPECT_EQ(styles.value(QStringLiteral("client")).weight, QStringLiteral("bold"));

    const auto crm = readRecord<CrmWorkflowSettings>(json["crm"]);
    EXPECT_EQ(crm.automaticTransitions.keys(),
              (QList<QString>{QStringLiteral("quote_sent"), QStringLiteral("sealing_completed")}));
    EXPECT_TRUE(crm.automaticTransitions.value(QStringLiteral("sealing_completed")).requireConfirmation);
    const auto job = readRecord<JobWorkflowSettings>(json["job"]);
    EXPECT_EQ(job.autoScheduleRules.fabricationToInstallDays, 2);
    EXPECT_EQ(job.checklistItemStyles->at("Sink cutout").at("color"), "#E53935");
    EXPECT_EQ(readRecord<DashboardSummary>(json["dashboard_summary"]).paymentStats.totalCompleted, 98000.0);
}

}  // namespace
}  // namespace calvora
