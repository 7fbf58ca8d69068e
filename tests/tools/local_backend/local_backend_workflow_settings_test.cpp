// The company's job and CRM workflow settings sections.
#include <gtest/gtest.h>

#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendWorkflowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        token = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
        ASSERT_FALSE(token.isEmpty());
        const HttpResult user = backend.client().get(QStringLiteral("/auth/user"), token);
        companyId = user.body["data"]["user"]["company"]["id"].get<qint64>();
    }
    QString section(const char* name, qint64 company = 0) const {
        return QStringLiteral("/companies/%1/settings/%2").arg(company ? company : companyId).arg(QLatin1String(name));
    }

    BackendFixture backend;
    QString token;
    qint64 companyId = 0;
};

TEST_F(LocalBackendWorkflowSettingsTest, NothingStoredYetAnswersAsTheClientExpects) {
    BackendClient& client = backend.client();
    const HttpResult job = client.get(section("job-workflow"), token);
    ASSERT_EQ(job.status, 200) << job.raw.toStdString();
    EXPECT_EQ(job.body["data"], Json::object());
    EXPECT_EQ(client.get(section("crm-workflow"), token).status, 404);
}

TEST_F(LocalBackendWorkflowSettingsTest, PutReplacesTheSectionWholeAndSurvivesARestart) {
    BackendClient& client = backend.client();
    const Json first = {{"automatic_transitions", {{"quote_sent", {{"enabled", true}, {"to_slug", "quoted"}}}}},
                        {"account_first_projects", false},
                        {"hide_project_values", true}};
    const HttpResult saved = client.put(section("crm-workflow"), first, token);
    ASSERT_EQ(saved.status, 200) << saved.raw.toStdString();
    EXPECT_EQ(saved.body["data"], first);

    // A second save without a key drops it: the client always sends the whole record.
    const Json second = {{"hide_project_values", false}, {"unknown_key", 1}};
    ASSERT_EQ(client.put(section("crm-workflow"), second, token).status, 200);
    const Json job = {{"custom_stages", Json::array()}, {"checklist_templates", {{"fabrication", {"Cut", "Polish"}}}}};
    ASSERT_EQ(client.put(section("job-workflow"), job, token).status, 200);

    ASSERT_TRUE(backend.restart());
    const QString again = backend.login(QStringLiteral("ann@shop.test"));
    BackendClient& restarted = backend.client();
    EXPECT_EQ(restarted.get(section("crm-workflow"), again).body["data"], (Json{{"hide_project_values", false}}));
    EXPECT_EQ(restarted.get(section("job-workflow"), again).body["data"], job);
}

TEST_F(LocalBackendWorkflowSettingsTest, RefusesWrongKindsStrangersAndOtherCompanies) {
    BackendClient& client = backend.client();
    struct Case {
        const char* section;
        Json body;
    };
    for (const Case& c : {Case{"crm-workflow", {{"hide_project_values", "yes"}}},
                          Case{"crm-workflow", {{"automatic_transitions", Json::array()}}},
                          Case{"job-workflow", {{"custom_stages", Json::object()}}},
                          Case{"job-workflow", {{"auto_schedule_rules", 3}}}}) {
        SCOPED_TRACE(c.body.dump());
        EXPECT_EQ(client.put(section(c.section), c.body, token).status, 422);
    }
    EXPECT_EQ(client.get(section("crm-workflow"), token).status, 404) << "a refused change stores nothing";
    EXPECT_EQ(client.get(section("job-workflow")).status, 401);

    const QString other = backend.createOwnerWithCompany(QStringLiteral("bo@other.test"), QStringLiteral("Other"));
    EXPECT_EQ(client.get(section("job-workflow"), other).status, 404);
    EXPECT_EQ(client.put(section("crm-workflow"), {{"hide_project_values", true}}, other).status, 404);
    // Each company keeps its own document.
    ASSERT_EQ(client.put(section("job-workflow"), {{"checklist_category_order", {"other"}}}, token).status, 200);
    const qint64 otherCompany =
        client.get(QStringLiteral("/auth/user"), other).body["data"]["user"]["company"]["id"].get<qint64>();
    EXPECT_EQ(client.get(section("job-workflow", otherCompany), other).body["data"], Json::object());
}

}  // namespace
}  // namespace calvora::local_backend::testing
