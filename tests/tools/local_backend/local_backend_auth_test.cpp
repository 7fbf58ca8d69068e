// Sign-in, the replaced session, the user record the client reads, settings, company
// choice, usage sessions and the pollers of the shell.
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "local_backend/backend_database.h"
#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendAuthTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.ok()); }

    HttpResult registerUser(const Json& body) { return backend.client().post(QStringLiteral("/auth/register"), body); }

    BackendFixture backend;
};

const Json kRegistration = {{"name", "Rita"},
                            {"email", "rita@example.test"},
                            {"password", "correct-horse"},
                            {"password_confirmation", "correct-horse"},
                            {"user_type", "fabricator"},
                            {"timezone", "Europe/Lisbon"}};

TEST_F(LocalBackendAuthTest, RegisterThenLoginAnswersUserAndToken) {
    const HttpResult registered = registerUser(kRegistration);
    ASSERT_EQ(registered.status, 201) << registered.raw.toStdString();
    const Json& data = registered.body["data"];
    EXPECT_EQ(registered.body["success"], true);
    EXPECT_EQ(data["user"]["email"], "rita@example.test");
    EXPECT_TRUE(data["user"]["company"].is_null()) << "no company yet";
    EXPECT_EQ(data["needs_user_type"], false);
    EXPECT_EQ(data["needs_name"], false);
    EXPECT_EQ(data["token"].get<std::string>().size(), 64u);

    const HttpResult login =
        backend.client().post(QStringLiteral("/auth/login"),
                              {{"email", "RITA@example.test"}, {"password", "correct-horse"}, {"platform", "windows"}});
    ASSERT_EQ(login.status, 200) << login.raw.toStdString();
    EXPECT_EQ(login.body["data"]["message"], "Login successful");
    EXPECT_EQ(login.body["data"]["user"]["id"], data["user"]["id"]);

    const HttpResult settings =
        backend.client().get(QStringLiteral("/auth/settings"), QString::fromStdString(login.body["data"]["token"]));
    EXPECT_EQ(settings.body["data"]["settings"]["timezone"], "Europe/Lisbon") << "the detected settings are kept";
}

TEST_F(LocalBackendAuthTest, WrongCredentialsAnswer401WithMessage) {
    ASSERT_EQ(registerUser(kRegistration).status, 201);
    const Json attempts[] = {
        {{"email", "rita@example.test"}, {"password", "wrong-password"}},
        {{"email", "nobody@example.test"}, {"password", "correct-horse"}},
    };
    for (const Json& attempt : attempts) {
        const HttpResult result = backend.client().post(QStringLiteral("/auth/login"), attempt);
        EXPECT_EQ(result.status, 401);
        EXPECT_EQ(result.body["message"], "Invalid email or password.");
        EXPECT_FALSE(result.body.contains("data"));
    }
}

TEST_F(LocalBackendAuthTest, RegistrationIsValidated) {
    ASSERT_EQ(registerUser(kRegistration).status, 201);
    struct RegistrationCase {
        const char* what;
        Json changes;
        const char* field;
    };
    const RegistrationCase cases[] = {
        {"taken e-mail", {{"name", "Other"}}, "email"},
        {"short password",
         {{"email", "a@b.test"}, {"password", "short"}, {"password_confirmation", "short"}},
         "password"},
        {"mismatched confirmation", {{"email", "a@b.test"}, {"password_confirmation", "correct-horsE"}}, "password"},
        {"bad e-mail", {{"email", "not-an-email"}}, "email"},
        {"e-mail of the wrong type", {{"email", 42}}, "email"},
        {"unknown user type", {{"email", "a@b.test"}, {"user_type", "wizard"}}, "user_type"},
    };
    for (const RegistrationCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json body = kRegistration;
        body.merge_patch(c.changes);
        const HttpResult result = registerUser(body);
        EXPECT_EQ(result.status, 422);
        EXPECT_TRUE(result.body["message"].is_string());
        EXPECT_TRUE(result.body["errors"].contains(c.field)) << result.raw.toStdString();
    }
}

TEST_F(LocalBackendAuthTest, SecondSignInReplacesTheFirstSession) {
    const QString first = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(backend.client().get(QStringLiteral("/auth/user"), first).status, 200);

    const QString second = backend.login(QStringLiteral("owner@a.test"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    const HttpResult stale = backend.client().get(QStringLiteral("/auth/user"), first);
    EXPECT_EQ(stale.status, 401);
    EXPECT_TRUE(stale.body["message"].is_string());
    EXPECT_EQ(backend.client().get(QStringLiteral("/clients"), first).status, 401);
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), second).status, 200);

    EXPECT_EQ(backend.client().post(QStringLiteral("/auth/logout"), Json::object(), second).status, 200);
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), second).status, 401);
}

TEST_F(LocalBackendAuthTest, TokensAndPasswordsAreStoredOnlyHashed) {
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"),
                                                         QStringLiteral("plain-secret-9"));
    QSqlQuery tokens = backend.server().database().exec(QStringLiteral("SELECT token_hash FROM tokens"));
    ASSERT_TRUE(tokens.next());
    EXPECT_NE(tokens.value(0).toString(), token);
    QSqlQuery users =
        backend.server().database().exec(QStringLiteral("SELECT password_hash, password_salt, data FROM users"));
    ASSERT_TRUE(users.next());
    EXPECT_FALSE(users.value(0).toByteArray().contains("plain-secret-9"));
    EXPECT_EQ(users.value(1).toByteArray().size(), 16);
    EXPECT_FALSE(users.value(2).toString().contains(QStringLiteral("plain-secret-9")));
}

TEST_F(LocalBackendAuthTest, CurrentUserCarriesTheCompanyMembership) {
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha Stone"));
    backend.client().post(QStringLiteral("/projects"), {{"name", "Kitchen"}}, token);
    const HttpResult me = backend.client().get(QStringLiteral("/auth/user"), token);
    ASSERT_EQ(me.status, 200);
    const Json& data = me.body["data"];
    for (const char* flag : {"needs_user_type", "needs_name", "needs_settings_confirmation"}) {
        EXPECT_TRUE(data[flag].is_boolean()) << flag;
    }
    const Json& company = data["user"]["company"];
    ASSERT_TRUE(company.is_object());
    EXPECT_EQ(company["name"], "Alpha Stone");
    EXPECT_EQ(company["user_role"], "owner");
    EXPECT_TRUE(company["user_permissions"].is_object());
    EXPECT_EQ(company["saved_projects_count"], 1);
    EXPECT_TRUE(company["id"].is_number_integer());
}

TEST_F(LocalBackendAuthTest, ProfileUserTypeAndPasswordChanges) {
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const HttpResult profile = backend.client().put(
        QStringLiteral("/auth/profile"), {{"name", "Olga"}, {"email", "olga@a.test"}, {"phone", "+351 1"}}, token);
    ASSERT_EQ(profile.status, 200) << profile.raw.toStdString();
    EXPECT_EQ(profile.body["data"]["user"]["name"], "Olga");
    EXPECT_EQ(profile.body["data"]["user"]["phone"], "+351 1");

    const HttpResult type =
        backend.client().put(QStringLiteral("/auth/user-type"), {{"user_type", "professional"}}, token);
    EXPECT_EQ(type.body["data"]["user"]["user_type"], "professional");
    EXPECT_EQ(backend.client().put(QStringLiteral("/auth/user-type"), {{"user_type", 3}}, token).status, 422);

    const HttpResult wrongCurrent = backend.client().post(QStringLiteral("/auth/change-password"),
                                                          {{"current_password", "nope-nope"},
                                                           {"new_password", "brand-new-1"},
                                                           {"new_password_confirmation", "brand-new-1"}},
                                                          token);
    EXPECT_EQ(wrongCurrent.status, 422);
    EXPECT_TRUE(wrongCurrent.body["errors"].contains("current_password"));
    const HttpResult changed = backend.client().post(QStringLiteral("/auth/change-password"),
                                                     {{"current_password", "password-123"},
                                                      {"new_password", "brand-new-1"},
                                                      {"new_password_confirmation", "brand-new-1"}},
                                                     token);
    EXPECT_EQ(changed.status, 200);
    EXPECT_TRUE(backend.login(QStringLiteral("olga@a.test")).isEmpty());
    EXPECT_FALSE(backend.login(QStringLiteral("olga@a.test"), QStringLiteral("brand-new-1")).isEmpty());
}

TEST_F(LocalBackendAuthTest, SettingsMergeNestedPreferencesAndRejectWrongTypes) {
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const HttpResult defaults = backend.client().get(QStringLiteral("/auth/settings"), token);
    EXPECT_EQ(defaults.body["data"]["settings"]["currency"], "USD");

    backend.client().put(QStringLiteral("/auth/settings"),
                         {{"notification_prefs", {{"projects", {{"push", false}, {"email", true}}}}}}, token);
    const HttpResult second = backend.client().put(
        QStringLiteral("/auth/settings"),
        {{"theme", "dark"}, {"notification_prefs", {{"quotes_payments", {{"push", true}, {"email", false}}}}}}, token);
    ASSERT_EQ(second.status, 200);
    const Json& settings = second.body["data"]["settings"];
    EXPECT_EQ(settings["theme"], "dark");
    EXPECT_EQ(settings["notification_prefs"]["projects"]["push"], false) << "the earlier group stays";
    EXPECT_EQ(settings["notification_prefs"]["quotes_payments"]["email"], false);

    const HttpResult wrong = backend.client().put(QStringLiteral("/auth/settings"), {{"theme", 5}}, token);
    EXPECT_EQ(wrong.status, 422);
    EXPECT_TRUE(wrong.body["errors"].contains("theme"));
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/settings"), token).body["data"]["settings"]["theme"], "dark");
}

TEST_F(LocalBackendAuthTest, CompanyChoice) {
    const QString alpha = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const QString beta = backend.createOwnerWithCompany(QStringLiteral("owner@b.test"), QStringLiteral("Beta"));
    const HttpResult second = backend.client().post(QStringLiteral("/companies"), {{"name", "Alpha Two"}}, alpha);
    ASSERT_EQ(second.status, 201);
    const qint64 alphaTwo = second.body["data"]["id"];

    const HttpResult companies = backend.client().get(QStringLiteral("/user/companies"), alpha);
    ASSERT_EQ(companies.status, 200);
    const Json& list = companies.body["data"]["companies"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "Alpha");
    EXPECT_EQ(list[0]["is_current"], false);
    EXPECT_EQ(list[1]["is_current"], true) << "a new company becomes the current one";
    EXPECT_EQ(list[1]["role"], "owner");

    const qint64 alphaOne = list[0]["id"];
    EXPECT_EQ(backend.client()
                  .post(QStringLiteral("/user/current-company"), {{"company_id", std::to_string(alphaOne)}}, alpha)
                  .status,
              200);
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), alpha).body["data"]["user"]["company"]["id"],
              alphaOne);

    const HttpResult foreign =
        backend.client().post(QStringLiteral("/user/current-company"), {{"company_id", alphaTwo}}, beta);
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.body["error_code"], "not_in_company");
    EXPECT_EQ(backend.client().post(QStringLiteral("/companies"), {{"trade_name", "No name"}}, alpha).status, 422);
}

TEST_F(LocalBackendAuthTest, UserWithoutCompanyIsToldToCreateOne) {
    const HttpResult registered = registerUser(kRegistration);
    const QString token = QString::fromStdString(registered.body["data"]["token"]);
    const HttpResult clients = backend.client().get(QStringLiteral("/clients"), token);
    EXPECT_EQ(clients.status, 403);
    EXPECT_EQ(clients.body["error_code"], "no_company");
    const HttpResult notifications = backend.client().get(QStringLiteral("/notifications"), token);
    EXPECT_EQ(notifications.status, 200) << "the shell polls it before a company exists";
    EXPECT_TRUE(notifications.body["data"].empty());
}

TEST_F(LocalBackendAuthTest, UsageSessionsAndPollers) {
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const HttpResult started =
        backend.client().post(QStringLiteral("/sessions/start"),
                              {{"platform", "windows"}, {"device_name", nullptr}, {"app_version", "1.0.0"}}, token);
    ASSERT_EQ(started.status, 201);
    const std::string sessionId = started.body["data"]["session_id"];
    const QString base = QStringLiteral("/sessions/") + QString::fromStdString(sessionId);
    EXPECT_EQ(backend.client().post(base + QStringLiteral("/heartbeat"), Json::object(), token).status, 200);
    EXPECT_EQ(backend.client().post(base + QStringLiteral("/end"), Json::object(), token).status, 200);
    EXPECT_EQ(backend.client().post(base + QStringLiteral("/heartbeat"), Json::object(), token).status, 404)
        << "an ended session is gone for the client";

    const HttpResult notifications = backend.client().get(QStringLiteral("/notifications"), token);
    EXPECT_EQ(notifications.status, 200);
    EXPECT_TRUE(notifications.body["data"].empty());
    EXPECT_EQ(backend.client().get(QStringLiteral("/messages/unread-count"), token).body["data"]["count"], 0);
    EXPECT_EQ(backend.client().get(QStringLiteral("/mail/unread-count"), token).body["data"]["unread"], 0);

    const auto signature = [&] {
        return backend.client().get(QStringLiteral("/projects/board-signature"), token).body["data"]["signature"];
    };
    const Json before = signature();
    EXPECT_EQ(signature(), before);
    const HttpResult project = backend.client().post(QStringLiteral("/projects"), {{"name", "Kitchen"}}, token);
    const Json afterCreate = signature();
    EXPECT_NE(afterCreate, before);
    backend.client().put(QStringLiteral("/projects/%1").arg(project.body["data"]["id"].get<qint64>()),
                         {{"name", "Bath"}}, token);
    EXPECT_NE(signature(), afterCreate);
}

// The stand-in for Google's browser sign-in: a page for the account standing for the Google
// account, a return to the program's loopback callback only, and the account it signs in
// marked as linked to Google.
TEST_F(LocalBackendAuthTest, GoogleStandInSignsInTheAccountGivenAndLinksIt) {
    const QString ownToken =
        backend.createOwnerWithCompany(QStringLiteral("ann@example.test"), QStringLiteral("Stone Works"));
    ASSERT_FALSE(ownToken.isEmpty());
    const Json before = backend.client().get(QStringLiteral("/auth/user"), ownToken).body["data"]["user"];
    EXPECT_EQ(before["has_google_connected"], false);

    const QString callback = QStringLiteral("http://localhost:4321/callback/abc");
    const HttpResult page = backend.client().get(QStringLiteral("/auth/social/google/redirect?redirect_to=") +
                                                 QString::fromLatin1(QUrl::toPercentEncoding(callback)));
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    EXPECT_TRUE(page.raw.contains("action=\"callback\"")) << page.raw.toStdString();
    EXPECT_TRUE(page.raw.contains(callback.toUtf8()));

    const auto submit = [&](const QString& to, const QString& password) {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("redirect_to"), QString::fromLatin1(QUrl::toPercentEncoding(to)));
        form.addQueryItem(QStringLiteral("email"), QStringLiteral("ann@example.test"));
        form.addQueryItem(QStringLiteral("password"), password);
        return backend.client().send("POST", QStringLiteral("/auth/social/google/callback"),
                                     form.toString(QUrl::FullyEncoded).toUtf8(), {},
                                     "application/x-www-form-urlencoded");
    };
    for (const char* elsewhere :
         {"https://evil.example.test/callback", "http://evil.example.test:4321/callback", "file:///tmp/x"}) {
        SCOPED_TRACE(elsewhere);
        EXPECT_EQ(backend.client()
                      .get(QStringLiteral("/auth/social/google/redirect?redirect_to=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(elsewhere))))
                      .status,
                  422);
        EXPECT_EQ(submit(QString::fromLatin1(elsewhere), QStringLiteral("password-123")).status, 422);
    }
    const HttpResult refused = submit(callback, QStringLiteral("wrong-password"));
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.raw.contains("token="));

    const HttpResult signedIn = submit(callback, QStringLiteral("password-123"));
    ASSERT_EQ(signedIn.status, 200) << signedIn.raw.toStdString();
    const QRegularExpressionMatch match =
        QRegularExpression(
            QStringLiteral("url=http://localhost:4321/callback/abc\\?token=([0-9a-f]{64})&amp;user_id=(\\d+)"))
            .match(QString::fromUtf8(signedIn.raw));
    ASSERT_TRUE(match.hasMatch()) << signedIn.raw.toStdString();
    const Json after = backend.client().get(QStringLiteral("/auth/user"), match.captured(1)).body["data"]["user"];
    EXPECT_EQ(after["id"], before["id"]);
    EXPECT_EQ(match.captured(2).toLongLong(), before["id"].get<qint64>());
    EXPECT_EQ(after["has_google_connected"], true);
}

}  // namespace
}  // namespace calvora::local_backend::testing
