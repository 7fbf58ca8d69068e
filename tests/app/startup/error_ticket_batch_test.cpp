#include "app/startup/error_ticket_batch.h"

#include "core/async/timer_source.h"
#include "core/json/json_io.h"
#include "core/storage/preference_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace calvora {
namespace {

using namespace std::chrono_literals;

UnexpectedErrorContext failure(QString method, QString path, int status) {
    UnexpectedErrorContext context;
    context.method = std::move(method);
    context.path = std::move(path);
    context.statusCode = status;
    return context;
}

QString text(const Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

class ErrorTicketBatchTest : public ::testing::Test {
protected:
    std::unique_ptr<ErrorTicketBatch> make() {
        auto batch = std::make_unique<ErrorTicketBatch>(
            store,
            [this](Json fields) -> QCoro::Task<> {
                tickets.push_back(std::move(fields));
                co_return;
            },
            timers, [this] { return now; });
        return batch;
    }

    QTemporaryDir directory;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(directory.path());
    ManualTimerSource timers;
    QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(10, 15, 30));
    std::vector<Json> tickets;
};

TEST_F(ErrorTicketBatchTest, ErrorsTenSecondsApartMakeOneTicketThirtySecondsAfterTheLast) {
    auto batch = make();
    batch->onUnexpectedError(failure(QStringLiteral("POST"), QStringLiteral("/projects/17/stage"), 500));
    timers.advance(10s);
    batch->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/quotes/3"), 422));
    timers.advance(29s);
    EXPECT_TRUE(tickets.empty());
    timers.advance(1s);
    ASSERT_EQ(tickets.size(), 1u);
    const Json& ticket = tickets.front();
    EXPECT_EQ(text(ticket["subject"]), QStringLiteral("[Auto] 2 errors detected"));
    EXPECT_EQ(text(ticket["actual_behavior"]), QStringLiteral("2 errors detected in the session"));
    EXPECT_EQ(text(ticket["priority"]), QStringLiteral("urgent"));
    EXPECT_EQ(text(ticket["category"]), QStringLiteral("bug_report"));
    EXPECT_EQ(text(ticket["system_module"]), QStringLiteral("other"));
    const Json context = parseJson(text(ticket["app_context"])).valueOr(Json());
    EXPECT_EQ(context["error_count"], 2);
    EXPECT_EQ(context["auto_reported"], true);
    const QString description = text(ticket["description"]);
    EXPECT_TRUE(
        description.startsWith(QStringLiteral("## 2 Automatic Errors Detected\n\n### Error 1: POST "
                                              "/projects/17/stage (500)\n\n### Request\n")));
    EXPECT_TRUE(description.contains(QStringLiteral("### Error 2: GET /quotes/3 (422)")));
}

TEST_F(ErrorTicketBatchTest, InfrastructureStatusesAndRepeatsAreNotFiled) {
    auto batch = make();
    for (int status : {502, 503, 504, 521, 522, 523}) {
        batch->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/clients"), status));
    }
    EXPECT_EQ(batch->pendingCount(), 0);
    batch->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/clients"), 500));
    batch->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/clients"), 500));
    EXPECT_EQ(batch->pendingCount(), 1);
    timers.runAll();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(text(tickets.front()["subject"]), QStringLiteral("[Auto] GET /clients \u2192 500"));
    EXPECT_EQ(text(tickets.front()["actual_behavior"]), QStringLiteral("Server returned 500"));

    // After a restart within 24 h the key is still known; after 24 h it can be filed again.
    now = now.addSecs(23 * 3600);
    auto restarted = make();
    restarted->loadReportedErrorKeys();
    restarted->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/clients"), 500));
    EXPECT_EQ(restarted->pendingCount(), 0);
    now = now.addSecs(2 * 3600);
    auto later = make();
    later->loadReportedErrorKeys();
    later->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/clients"), 500));
    EXPECT_EQ(later->pendingCount(), 1);
}

TEST_F(ErrorTicketBatchTest, AnUnreadableStoredKeyListLeavesTheSetEmpty) {
    ASSERT_TRUE(store->setString(QLatin1String(ErrorTicketBatch::kPreferenceKey), QStringLiteral("{not json")));
    auto batch = make();
    batch->loadReportedErrorKeys();
    EXPECT_TRUE(batch->reportedKeys().isEmpty());
    batch->onUnexpectedError(failure(QStringLiteral("GET"), QStringLiteral("/x"), 500));
    EXPECT_EQ(batch->pendingCount(), 1) << "reporting goes on with the keys in memory";
}

TEST(ErrorTicketTextTest, SecretsAreMaskedAndLongTextsCut) {
    const Json body = Json::parse(R"({"name":"A","card":{"number":"4111"},"items":[{"token":"t"}],"company_id":3})");
    EXPECT_EQ(ErrorTicketBatch::plainText(ErrorTicketBatch::sanitizeForTicket(body)),
              QStringLiteral("{name: A, card: [REDACTED], items: [{token: [REDACTED]}], company_id: [REDACTED]}"));
    EXPECT_EQ(ErrorTicketBatch::plainText(Json::parse(R"({"a":1.0,"b":2,"c":null,"d":true})")),
              QStringLiteral("{a: 1.0, b: 2, c: null, d: true}"));

    UnexpectedErrorContext listBody = failure(QStringLiteral("POST"), QStringLiteral("/x"), 500);
    listBody.requestData = std::make_shared<const Json>(Json::array({1, 2}));
    EXPECT_FALSE(ErrorTicketBatch::buildErrorContent(listBody).contains(QStringLiteral("### Request Body")));

    for (const auto& [length, cut] : {std::pair{2000, false}, std::pair{2001, true}}) {
        UnexpectedErrorContext big = failure(QStringLiteral("POST"), QStringLiteral("/x"), 500);
        // "{k: " + value + "}" is `length` characters long.
        big.requestData = std::make_shared<const Json>(Json{{"k", std::string(std::size_t(length - 5), 'v')}});
        const QString content = ErrorTicketBatch::buildErrorContent(big);
        EXPECT_EQ(content.contains(QStringLiteral("... [truncated]")), cut) << length;
    }

    UnexpectedErrorContext longPath = failure(QStringLiteral("GET"), QStringLiteral("/") + QString(300, u'p'), 500);
    const Json fields = ErrorTicketBatch::ticketFields({longPath}, QStringLiteral("2025-03-01T10:15:30.000000"));
    const QString subject = QString::fromStdString(fields["subject"].get<std::string>());
    EXPECT_EQ(subject.size(), 255);
    EXPECT_TRUE(subject.endsWith(QStringLiteral("...")));
}

}  // namespace
}  // namespace calvora
