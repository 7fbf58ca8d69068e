// A token of one company reaches none of another company's records.
#include <gtest/gtest.h>

#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

TEST(LocalBackendScopeTest, OneCompanyCannotReadOrChangeAnothersRecords) {
    BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString alpha = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const QString beta = backend.createOwnerWithCompany(QStringLiteral("owner@b.test"), QStringLiteral("Beta"));
    ASSERT_FALSE(alpha.isEmpty());
    ASSERT_FALSE(beta.isEmpty());
    BackendClient& client = backend.client();

    const HttpResult client1 = client.post(QStringLiteral("/clients"), {{"name", "Alpha's client"}}, alpha);
    const qint64 clientId = client1.body["data"]["id"];
    const HttpResult project = client.post(QStringLiteral("/projects"), {{"name", "Alpha kitchen"}}, alpha);
    const qint64 projectId = project.body["data"]["id"];
    const HttpResult phase =
        client.post(QStringLiteral("/projects/%1/phases").arg(projectId), {{"name", "Template"}}, alpha);
    const qint64 phaseId = phase.body["data"]["id"];
    const HttpResult alphaCompany = client.get(QStringLiteral("/auth/user"), alpha);
    const qint64 alphaCompanyId = alphaCompany.body["data"]["user"]["company"]["id"];

    struct ForeignCase {
        QByteArray verb;
        QString path;
        Json body;
    };
    const ForeignCase cases[] = {
        {"GET", QStringLiteral("/clients/%1").arg(clientId), nullptr},
        {"PUT", QStringLiteral("/clients/%1").arg(clientId), {{"name", "Taken over"}}},
        {"PATCH", QStringLiteral("/clients/%1").arg(clientId), {{"name", "Taken over"}}},
        {"DELETE", QStringLiteral("/clients/%1").arg(clientId), nullptr},
        {"GET", QStringLiteral("/projects/%1/phases").arg(projectId), nullptr},
        {"POST", QStringLiteral("/projects/%1/phases").arg(projectId), {{"name", "Planted"}}},
        {"GET", QStringLiteral("/projects/%1/phases/%2").arg(projectId).arg(phaseId), nullptr},
        {"PUT", QStringLiteral("/phases/%1").arg(phaseId), {{"name", "Taken over"}}},
        {"GET", QStringLiteral("/companies/%1").arg(alphaCompanyId), nullptr},
        {"PUT", QStringLiteral("/companies/%1").arg(alphaCompanyId), {{"name", "Taken over"}}},
        {"GET", QStringLiteral("/companies/%1/roles").arg(alphaCompanyId), nullptr},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE((c.verb + " " + c.path.toUtf8()).toStdString());
        const QByteArray body = c.body.is_null() ? QByteArray() : QByteArray::fromStdString(c.body.dump());
        const HttpResult result = client.send(c.verb, c.path, body, beta);
        EXPECT_EQ(result.status, 404) << result.raw.toStdString();
        EXPECT_TRUE(result.body["message"].is_string());
    }

    // Lists of the other company show nothing of Alpha's.
    EXPECT_EQ(client.get(QStringLiteral("/clients"), beta).body["meta"]["total"], 0);
    EXPECT_EQ(client.get(QStringLiteral("/phases"), beta).body["meta"]["total"], 0);
    EXPECT_EQ(client.get(QStringLiteral("/clients?company_id=%1").arg(alphaCompanyId), beta).body["meta"]["total"], 0);

    // A record sent with another company's id still lands in the sender's company.
    const HttpResult planted =
        client.post(QStringLiteral("/clients"), {{"name", "Beta's"}, {"company_id", alphaCompanyId}}, beta);
    EXPECT_NE(planted.body["data"]["company_id"], alphaCompanyId);
    EXPECT_EQ(client.get(QStringLiteral("/clients"), alpha).body["meta"]["total"], 1);

    // And Alpha's records are untouched.
    const HttpResult unchanged = client.get(QStringLiteral("/clients/%1").arg(clientId), alpha);
    ASSERT_EQ(unchanged.status, 200);
    EXPECT_EQ(unchanged.body["data"]["name"], "Alpha's client");
    EXPECT_EQ(client.get(QStringLiteral("/phases/%1").arg(phaseId), alpha).body["data"]["name"], "Template");
    EXPECT_EQ(client.get(QStringLiteral("/companies/%1").arg(alphaCompanyId), alpha).body["data"]["name"], "Alpha");
}

}  // namespace
}  // namespace calvora::local_backend::testing
