// Password recovery through the mail outbox, e-mail confirmation, the account's deletion
// request, access requests and the company's own resources.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "local_backend/backend_database.h"
#include "local_backend/mail_outbox.h"
#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendAccountTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.ok()); }

    // The mails in the outbox, oldest first.
    QList<Json> mails() {
        QList<Json> found;
        const QDir dir(mailOutboxDir(backend.server().database()));
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(info.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                      QFileDevice::Permissions());
            const QByteArray text = file.readAll();
            found.append(Json::parse(text.constBegin(), text.constEnd()));
        }
        return found;
    }
    static QString text(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

    BackendFixture backend;
};

TEST_F(LocalBackendAccountTest, APasswordIsResetOnceByTheMailedLink) {
    const QString oldToken = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
    ASSERT_FALSE(oldToken.isEmpty());
    BackendClient& client = backend.client();

    // Unknown and known addresses get the same answer; only the known one gets mail.
    const HttpResult unknown = client.post(QStringLiteral("/auth/forgot-password"), {{"email", "nobody@shop.test"}});
    const HttpResult known = client.post(QStringLiteral("/auth/forgot-password"), {{"email", "ann@shop.test"}});
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(unknown.body["message"], known.body["message"]);
    const QList<Json> sent = mails();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["to"], "ann@shop.test");
    EXPECT_EQ(sent[0]["kind"], "password_reset");
    const QString token = text(sent[0]["token"]);
    EXPECT_TRUE(text(sent[0]["link"]).startsWith(QStringLiteral("tovrel://reset-password/") + token));

    const Json reset = {{"email", "ann@shop.test"},
                        {"token", token.toStdString()},
                        {"password", "brand-new-pass"},
                        {"password_confirmation", "brand-new-pass"}};
    Json otherEmail = reset;
    otherEmail["email"] = "nobody@shop.test";
    EXPECT_EQ(client.post(QStringLiteral("/auth/reset-password"), otherEmail).status, 422);
    const HttpResult done = client.post(QStringLiteral("/auth/reset-password"), reset);
    ASSERT_EQ(done.status, 200) << done.raw.toStdString();
    EXPECT_EQ(client.post(QStringLiteral("/auth/reset-password"), reset).status, 422) << "a link is good once";

    EXPECT_EQ(client.get(QStringLiteral("/auth/user"), oldToken).status, 401) << "sessions of the old password end";
    EXPECT_TRUE(backend.login(QStringLiteral("ann@shop.test")).isEmpty());
    EXPECT_FALSE(backend.login(QStringLiteral("ann@shop.test"), QStringLiteral("brand-new-pass")).isEmpty());
}

TEST_F(LocalBackendAccountTest, TheAddressIsConfirmedThroughTheMailedLinkAndDeletionCanBeCancelled) {
    const QString token = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
    BackendClient& client = backend.client();
    HttpResult status = client.get(QStringLiteral("/email/verification-status"), token);
    EXPECT_EQ(status.body, (Json{{"email", "ann@shop.test"}, {"email_verified", false}}));

    const HttpResult sent = client.post(QStringLiteral("/email/send-verification"), Json::object(), token);
    EXPECT_EQ(sent.body["already_verified"], false);
    ASSERT_EQ(mails().size(), 1);
    const QString link = text(mails()[0]["link"]);
    EXPECT_EQ(client.getUrl(link).status, 200);
    EXPECT_EQ(client.getUrl(link).status, 404);
    status = client.get(QStringLiteral("/email/refresh"), token);
    EXPECT_EQ(status.body["email_verified"], true);
    EXPECT_EQ(client.post(QStringLiteral("/email/send-verification"), Json::object(), token).body["already_verified"],
              true);
    EXPECT_EQ(mails().size(), 1);

    const HttpResult requested = client.post(QStringLiteral("/auth/request-deletion"), Json::object(), token);
    ASSERT_EQ(requested.status, 200);
    EXPECT_TRUE(requested.body["data"]["deletion_scheduled_at"].is_string());
    EXPECT_TRUE(
        client.get(QStringLiteral("/auth/user"), token).body["data"]["user"]["deletion_requested_at"].is_string());
    EXPECT_EQ(client.post(QStringLiteral("/auth/cancel-deletion"), Json::object(), token).status, 200);
    EXPECT_TRUE(
        client.get(QStringLiteral("/auth/user"), token).body["data"]["user"]["deletion_requested_at"].is_null());
}

TEST_F(LocalBackendAccountTest, AnAdministratorAnswersAccessRequestsOnce) {
    const QString owner = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
    BackendClient& client = backend.client();
    const HttpResult created = client.post(QStringLiteral("/companies/1/team/create-with-user"),
                                           {{"name", "Bo"},
                                            {"email", "bo@shop.test"},
                                            {"password", "password-123"},
                                            {"role", "member"},
                                            {"permissions", Json::object()}},
                                           owner);
    ASSERT_EQ(created.status, 201) << created.raw.toStdString();
    const QString member = backend.login(QStringLiteral("bo@shop.test"));

    const HttpResult asked =
        client.post(QStringLiteral("/access-requests"), {{"permission", "pricing.view_costs"}}, member);
    ASSERT_EQ(asked.status, 201);
    EXPECT_TRUE(asked.body["message"].is_string());
    const QString decide = QStringLiteral("/access-requests/%1/decide").arg(asked.body["data"]["id"].get<qint64>());
    EXPECT_EQ(client.post(decide, {{"approve", true}}, member).status, 403);
    EXPECT_EQ(client.post(decide, {{"approve", "yes"}}, owner).status, 422);
    const HttpResult granted = client.post(decide, {{"approve", true}}, owner);
    EXPECT_EQ(granted.status, 200);
    EXPECT_EQ(granted.body["message"], "Access granted.");
    EXPECT_EQ(client.post(decide, {{"approve", false}}, owner).status, 409);
    const Json company = client.get(QStringLiteral("/auth/user"), member).body["data"]["user"]["company"];
    EXPECT_EQ(company["user_permissions"]["pricing.view_costs"], true);
}

TEST_F(LocalBackendAccountTest, CompanyResourcesAnswerTheirShapes) {
    const QString owner = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
    BackendClient& client = backend.client();
    ASSERT_EQ(
        client
            .put(QStringLiteral("/companies/1"),
                 {{"subdomain", "stone"}, {"latitude", -23.55}, {"longitude", -46.63}, {"quote_number_start", 100}},
                 owner)
            .status,
        200);
    const QString other = backend.createOwnerWithCompany(QStringLiteral("bo@shop.test"), QStringLiteral("Marble"));

    struct SubdomainCase {
        Json body;
        bool available;
        const char* error;
    };
    const SubdomainCase cases[] = {
        {{{"subdomain", "stone"}}, false, "taken"},
        {{{"subdomain", "www"}}, false, "reserved"},
        {{{"subdomain", "-bad-"}}, false, "invalid_format"},
        {{{"company_name", "Marble Works"}}, true, nullptr},
    };
    for (const SubdomainCase& c : cases) {
        const HttpResult result = client.post(QStringLiteral("/companies/check-subdomain"), c.body, other);
        ASSERT_EQ(result.status, 200) << result.raw.toStdString();
        EXPECT_EQ(result.body["data"]["available"], c.available) << c.body.dump();
        if (c.error) {
            EXPECT_EQ(result.body["data"]["error"], c.error);
        }
    }
    EXPECT_EQ(client.post(QStringLiteral("/companies/check-subdomain"), {{"subdomain", "stone"}}, other)
                  .body["data"]["suggestions"][0],
              "stone2");

    const HttpResult role = client.post(QStringLiteral("/companies/1/roles"),
                                        {{"name", "Cutter"},
                                         {"description", ""},
                                         {"permissions_map", {{"projects.view", true}}},
                                         {"metadata", Json::object()}},
                                        owner);
    ASSERT_EQ(role.status, 201);
    const HttpResult copy =
        client.post(QStringLiteral("/companies/1/roles/%1/duplicate").arg(role.body["data"]["id"].get<qint64>()),
                    {{"name", "Cutter 2"}}, owner);
    EXPECT_EQ(copy.status, 201);
    const Json catalogue = client.get(QStringLiteral("/permissions/catalog?company_id=1"), owner).body["data"];
    ASSERT_EQ(catalogue["custom_roles"].size(), 2u);
    EXPECT_EQ(catalogue["custom_roles"][1]["label"], "Cutter 2");
    EXPECT_EQ(
        client.get(QStringLiteral("/permissions/catalog?company_id=1"), other).body["data"]["custom_roles"].size(), 0u)
        << "another company's roles stay hidden";

    EXPECT_EQ(client.get(QStringLiteral("/companies/1/next-document-numbers"), owner).body["data"]["quote"], 100);
    const HttpResult nearby =
        client.get(QStringLiteral("/companies/nearby?latitude=-23.56&longitude=-46.64&radius=10"), other);
    ASSERT_EQ(nearby.body["data"].size(), 1u);
    EXPECT_EQ(nearby.body["data"][0]["name"], "Stone");

    const HttpResult media = client.postMultipart(
        QStringLiteral("/companies/1/media"), {{QStringLiteral("collection"), QStringLiteral("website")}},
        QStringLiteral("file"), QStringLiteral("hero.png"), QByteArray("png-bytes"), owner);
    ASSERT_EQ(media.status, 201) << media.raw.toStdString();
    EXPECT_EQ(client.getUrl(QString::fromStdString(media.body["data"]["media"]["url"])).raw, QByteArray("png-bytes"));
    const HttpResult files = client.get(QStringLiteral("/companies/1/files"), owner);
    EXPECT_EQ(files.body["data"]["total_files"], 1);
    EXPECT_EQ(files.body["data"]["company_assets_size"], 9);
    EXPECT_EQ(files.body["data"]["human_size"], "9 B");
    EXPECT_EQ(client.post(QStringLiteral("/companies/1/request-deletion"), Json::object(), other).status, 404);

    const HttpResult resubmitted = client.post(QStringLiteral("/companies/1/resubmit"), Json::object(), owner);
    EXPECT_EQ(resubmitted.body["data"]["approval_status"], "pending");
}

}  // namespace
}  // namespace calvora::local_backend::testing
