// Members, invitations by e-mail and their acceptance, and the per-day exceptions to a
// member's work hours.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "local_backend/mail_outbox.h"
#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendTeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        owner = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
        ASSERT_FALSE(owner.isEmpty());
    }

    HttpResult post(const QString& path, const Json& body, const QString& token) {
        return backend.client().post(path, body, token);
    }
    QString registerUser(const QString& email) {
        const HttpResult result =
            backend.client().post(QStringLiteral("/auth/register"), {{"name", "Someone"},
                                                                     {"email", email.toStdString()},
                                                                     {"password", "password-123"},
                                                                     {"password_confirmation", "password-123"}});
        return result.status == 201 ? QString::fromStdString(result.body["data"]["token"].get<std::string>())
                                    : QString();
    }
    Json lastMail() {
        const QDir dir(mailOutboxDir(backend.server().database()));
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            return Json();
        QFile file(files.last().filePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll();
        return Json::parse(text.constBegin(), text.constEnd());
    }

    BackendFixture backend;
    QString owner;
};

TEST_F(LocalBackendTeamTest, InvitingAddsKnownPeopleAndMailsTheOthers) {
    const QString known = registerUser(QStringLiteral("bo@shop.test"));
    const HttpResult added = post(QStringLiteral("/companies/1/team"),
                                  {{"email", "bo@shop.test"},
                                   {"role", "sales"},
                                   {"permissions", {{"projects.view", true}}},
                                   {"facility_ids", Json::array()},
                                   {"department_id", "3"}},
                                  owner);
    ASSERT_EQ(added.status, 201) << added.raw.toStdString();
    EXPECT_EQ(added.body["data"]["type"], "added");
    EXPECT_EQ(added.body["message"], "Team member added.");
    EXPECT_EQ(added.body["data"]["member"]["role"], "sales");
    EXPECT_EQ(added.body["data"]["member"]["department_id"], "3");
    EXPECT_EQ(added.body["data"]["member"]["user"]["email"], "bo@shop.test");
    EXPECT_EQ(post(QStringLiteral("/companies/1/team"), {{"email", "bo@shop.test"}, {"role", "sales"}}, owner).status,
              422);
    EXPECT_EQ(post(QStringLiteral("/companies/1/team"), {{"email", "x@shop.test"}, {"role", "owner"}}, owner).status,
              422);
    EXPECT_EQ(post(QStringLiteral("/companies/1/team"), {{"email", "x@shop.test"}, {"role", "sales"}}, known).status,
              403)
        << "a member manages no one";

    const HttpResult invited =
        post(QStringLiteral("/companies/1/team"), {{"email", "cy@shop.test"}, {"role", "member"}}, owner);
    ASSERT_EQ(invited.status, 201);
    EXPECT_EQ(invited.body["data"]["type"], "invited");
    EXPECT_EQ(invited.body["data"]["invitation"]["email"], "cy@shop.test");
    EXPECT_TRUE(invited.body["data"]["invitation"]["expires_at"].is_string());
    EXPECT_EQ(backend.client().get(QStringLiteral("/companies/1/invitations"), owner).body["data"].size(), 1u);
    const Json mail = lastMail();
    EXPECT_EQ(mail["to"], "cy@shop.test");
    const QString mailedToken = QString::fromStdString(mail["token"].get<std::string>());

    // Only the person invited accepts; from the mail or from the own list of invitations.
    EXPECT_EQ(post(QStringLiteral("/invitations/%1/accept").arg(mailedToken), Json::object(), known).status, 403);
    const QString invitee = registerUser(QStringLiteral("cy@shop.test"));
    const HttpResult pending = backend.client().get(QStringLiteral("/user/pending-invitations"), invitee);
    ASSERT_EQ(pending.body["data"]["invitations"].size(), 1u);
    EXPECT_EQ(pending.body["data"]["invitations"][0]["company"]["name"], "Stone");
    EXPECT_EQ(pending.body["data"]["invitations"][0]["inviter"]["name"], "Owner of Stone");
    const QString listedToken =
        QString::fromStdString(pending.body["data"]["invitations"][0]["token"].get<std::string>());
    EXPECT_EQ(post(QStringLiteral("/invitations/%1/accept").arg(listedToken), Json::object(), invitee).status, 200);
    EXPECT_EQ(post(QStringLiteral("/invitations/%1/accept").arg(mailedToken), Json::object(), invitee).status, 404);

    const HttpResult members = backend.client().get(QStringLiteral("/companies/1/team"), owner);
    ASSERT_EQ(members.body["data"].size(), 3u);
    EXPECT_EQ(members.body["data"][2]["user"]["email"], "cy@shop.test");
    const HttpResult companies = backend.client().get(QStringLiteral("/user/companies"), invitee);
    EXPECT_EQ(companies.body["data"]["companies"][0]["is_current"], true);
}

TEST_F(LocalBackendTeamTest, MembersAreChangedBlockedRemovedAndMadeOwner) {
    const HttpResult created = post(QStringLiteral("/companies/1/team/create-with-user"),
                                    {{"name", "Bo"},
                                     {"email", "bo@shop.test"},
                                     {"password", "password-123"},
                                     {"role", "member"},
                                     {"phone", "+55 11 5555"},
                                     {"permissions", Json::object()},
                                     {"facility_ids", Json::array()},
                                     {"time_clock_only", true}},
                                    owner);
    ASSERT_EQ(created.status, 201) << created.raw.toStdString();
    const Json member = created.body["data"]["member"];
    EXPECT_EQ(member["time_clock_only"], true);
    EXPECT_EQ(member["user"]["phone"], "+55 11 5555");
    const QString path = QStringLiteral("/companies/1/team/%1").arg(member["id"].get<qint64>());

    const HttpResult updated = backend.client().put(path,
                                                    {{"role", "admin"},
                                                     {"permissions", {{"team.manage", true}}},
                                                     {"facility_id", nullptr},
                                                     {"work_hours", nullptr},
                                                     {"require_clock_photo", true},
                                                     {"require_clock_justification", nullptr}},
                                                    owner);
    ASSERT_EQ(updated.status, 200) << updated.raw.toStdString();
    EXPECT_EQ(updated.body["data"]["member"]["role"], "admin");
    EXPECT_EQ(updated.body["data"]["member"]["require_clock_photo"], true);
    EXPECT_EQ(updated.body["data"]["member"]["permissions"], (Json{{"team.manage", true}}));

    const QString bo = backend.login(QStringLiteral("bo@shop.test"));
    EXPECT_EQ(backend.client().send("PATCH", path + QStringLiteral("/block"), {}, owner).status, 200);
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), bo).status, 401) << "a blocked member is signed out";
    const HttpResult unblocked = backend.client().send("PATCH", path + QStringLiteral("/unblock"), {}, owner);
    EXPECT_EQ(unblocked.body["data"]["member"]["is_blocked"], false);

    const HttpResult members = backend.client().get(QStringLiteral("/companies/1/team"), owner);
    const QString ownerPath = QStringLiteral("/companies/1/team/%1").arg(members.body["data"][0]["id"].get<qint64>());
    EXPECT_EQ(backend.client().del(ownerPath, owner).status, 403);
    const HttpResult handedOn = post(path + QStringLiteral("/transfer-ownership"), Json::object(), owner);
    EXPECT_EQ(handedOn.body["data"]["member"]["role"], "owner");
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), owner).body["data"]["user"]["company"]["user_role"],
              "admin");
    const QString newOwner = backend.login(QStringLiteral("bo@shop.test"));
    EXPECT_EQ(backend.client().del(ownerPath, newOwner).status, 200);
    EXPECT_EQ(backend.client().get(QStringLiteral("/companies/1/team"), newOwner).body["data"].size(), 1u);
}

// Blocking ends the member's session; signing in again must not open the company either,
// through its current-company routes or through routes that name it in the path.
TEST_F(LocalBackendTeamTest, ABlockedMemberReachesNothingOfTheCompanyUntilUnblocked) {
    // An invitation mailed before the account existed stays open after the member joined.
    ASSERT_EQ(post(QStringLiteral("/companies/1/team"), {{"email", "bo@shop.test"}, {"role", "member"}}, owner).status,
              201);
    const QString oldInvitation = QString::fromStdString(lastMail()["token"].get<std::string>());
    const HttpResult created =
        post(QStringLiteral("/companies/1/team/create-with-user"),
             {{"name", "Bo"}, {"email", "bo@shop.test"}, {"password", "password-123"}, {"role", "admin"}}, owner);
    ASSERT_EQ(created.status, 201) << created.raw.toStdString();
    const QString memberPath =
        QStringLiteral("/companies/1/team/%1").arg(created.body["data"]["member"]["id"].get<qint64>());
    const HttpResult client = post(QStringLiteral("/clients"), {{"name", "Kept"}}, owner);
    const QString clientPath = QStringLiteral("/clients/%1").arg(client.body["data"]["id"].get<qint64>());

    ASSERT_EQ(backend.client().send("PATCH", memberPath + QStringLiteral("/block"), {}, owner).status, 200);
    QString bo = backend.login(QStringLiteral("bo@shop.test"));
    ASSERT_FALSE(bo.isEmpty()) << "signing in still works; the company does not";

    struct BlockedCase {
        QByteArray verb;
        QString path;
        QByteArray body;
        bool namesTheCompany;  // refused even while another company is the current one
    };
    const BlockedCase inCompany[] = {
        {"GET", QStringLiteral("/clients"), {}, false},
        {"GET", clientPath, {}, false},
        {"PUT", clientPath, R"({"name": "Changed"})", false},
        {"DELETE", clientPath, {}, false},
        {"POST", QStringLiteral("/clients"), R"({"name": "New"})", false},
        {"GET", QStringLiteral("/projects/board-signature"), {}, false},
        {"GET", QStringLiteral("/notifications"), {}, false},
        {"GET", QStringLiteral("/permissions/catalog"), {}, false},
        {"GET", QStringLiteral("/permissions/catalog?company_id=1"), {}, true},
        {"POST", QStringLiteral("/access-requests"), R"({"permission": "team.manage"})", false},
        {"GET", QStringLiteral("/companies/1"), {}, true},
        {"PUT", QStringLiteral("/companies/1"), R"({"name": "Taken"})", true},
        {"GET", QStringLiteral("/companies/1/team"), {}, true},
        {"PATCH", memberPath + QStringLiteral("/unblock"), {}, true},
        {"POST", QStringLiteral("/companies/1/team"), R"({"email": "cy@shop.test", "role": "member"})", true},
        {"GET", QStringLiteral("/companies/1/settings/job-workflow"), {}, true},
        {"PUT", QStringLiteral("/companies/1/settings/job-workflow"), "{}", true},
        {"GET", QStringLiteral("/companies/1/settings/onboarding"), {}, true},
        {"GET", QStringLiteral("/companies/1/files"), {}, true},
        {"POST", QStringLiteral("/user/current-company"), R"({"company_id": 1})", true},
        {"POST", QStringLiteral("/invitations/%1/accept").arg(oldInvitation), {}, true},
    };
    const auto expectRefusedEverywhere = [&](const char* when, bool onlyNamed) {
        for (const BlockedCase& c : inCompany) {
            if (onlyNamed && !c.namesTheCompany)
                continue;
            SCOPED_TRACE(std::string(when) + ": " + c.verb.toStdString() + " " + c.path.toStdString());
            const HttpResult result = backend.client().send(c.verb, c.path, c.body, bo);
            EXPECT_EQ(result.status, 403) << result.raw.toStdString();
            EXPECT_EQ(result.body.value("error_code", std::string()), "membership_blocked");
        }
    };
    expectRefusedEverywhere("current company", false);

    // With a company of its own as the current one, the blocked company stays shut.
    ASSERT_EQ(post(QStringLiteral("/companies"), {{"name", "Bo's own"}}, bo).status, 201);
    EXPECT_EQ(backend.client().get(QStringLiteral("/clients"), bo).status, 200);
    expectRefusedEverywhere("another current company", true);
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), bo).body["data"]["user"]["company"]["name"],
              "Bo's own");

    HttpResult kept = backend.client().get(clientPath, owner);
    EXPECT_EQ(kept.body["data"]["name"], "Kept");
    EXPECT_EQ(backend.client().get(QStringLiteral("/companies/1"), owner).body["data"]["name"], "Stone");
    EXPECT_EQ(backend.client().get(QStringLiteral("/clients"), owner).body["meta"]["total"], 1);

    ASSERT_EQ(backend.client().send("PATCH", memberPath + QStringLiteral("/unblock"), {}, owner).status, 200);
    EXPECT_EQ(post(QStringLiteral("/user/current-company"), {{"company_id", 1}}, bo).status, 200);
    EXPECT_EQ(backend.client().get(clientPath, bo).status, 200);
    EXPECT_EQ(backend.client().get(QStringLiteral("/companies/1/team"), bo).status, 200);
}

TEST_F(LocalBackendTeamTest, DayOverridesMarkARangeOffAndReplaceOneDay) {
    const HttpResult members = backend.client().get(QStringLiteral("/companies/1/team"), owner);
    const QString path =
        QStringLiteral("/companies/1/team/%1/day-overrides").arg(members.body["data"][0]["id"].get<qint64>());

    const HttpResult bulk = post(path + QStringLiteral("/bulk"),
                                 {{"start_date", "2030-06-01"}, {"end_date", "2030-06-07"}, {"enabled", false}}, owner);
    ASSERT_EQ(bulk.status, 200) << bulk.raw.toStdString();
    ASSERT_EQ(bulk.body["data"].size(), 7u);
    EXPECT_EQ(bulk.body["data"][6]["date"], "2030-06-07");
    EXPECT_EQ(bulk.body["data"][0]["enabled"], false);

    const HttpResult one =
        post(path, {{"date", "2030-06-03"}, {"enabled", true}, {"start", "10:00"}, {"end", "14:00"}}, owner);
    EXPECT_EQ(one.body["data"]["override"]["start"], "10:00");
    EXPECT_EQ(post(path, {{"date", "2030-02-30"}, {"enabled", true}}, owner).status, 422);
    EXPECT_EQ(backend.client().del(path + QStringLiteral("/2030-06-04"), owner).status, 200);

    const HttpResult listed = backend.client().get(
        QStringLiteral("/companies/1/team/day-overrides?start_date=2030-06-02&end_date=2030-06-05"), owner);
    ASSERT_EQ(listed.body["data"].size(), 3u);  // the 2nd, 3rd and 5th
    int working = 0;
    for (const Json& day : listed.body["data"])
        working += day["enabled"] == true ? 1 : 0;
    EXPECT_EQ(working, 1);
}

}  // namespace
}  // namespace calvora::local_backend::testing
