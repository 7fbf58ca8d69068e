#include "data/models/company/auth_user.h"
#include "data/models/company/model_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(AuthRecords, SignInReplyReadsWithEveryFallback) {
    const Json reply = loadFixture("company", "auth_reply.json");
    const AuthResponse response = readRecord<AuthResponse>(reply);

    EXPECT_EQ(response.message, QStringLiteral("Signed in"));
    EXPECT_EQ(response.token, QStringLiteral("tok_7f3a9c2e1b"));
    EXPECT_FALSE(response.needsUserType);
    EXPECT_TRUE(response.needsName);  // camelCase key alone

    const AuthUser& user = response.user;
    EXPECT_EQ(user.id, QStringLiteral("17"));
    EXPECT_EQ(user.userType, UserType::homeowner);  // "client"
    ASSERT_TRUE(user.createdAt.has_value());        // camelCase key alone
    EXPECT_EQ(*user.createdAt, DateTime::utc(2023, 11, 1, 9));
    EXPECT_TRUE(user.hasGoogleConnected);

    ASSERT_TRUE(user.company);
    const AuthCompany& company = *user.company;
    EXPECT_EQ(company.id, QStringLiteral("42"));
    EXPECT_EQ(company.logo, QStringLiteral("https://cdn.example/logos/42.png"));  // empty logo_url
    EXPECT_EQ(company.savedQuotesCount, 12);                                      // fraction dropped
    EXPECT_EQ(company.latitude, -23.5505);                                        // numeric text
    EXPECT_EQ(company.longitude, -46.6333);
    EXPECT_EQ(company.maxClientDiscountPercentage, 15.0);
    EXPECT_EQ(company.projectCodePrefix, QStringLiteral("GF"));
    ASSERT_TRUE(company.userPermissions.has_value());
    EXPECT_EQ(company.userPermissions->size(), 3);
    EXPECT_EQ(company.disabledModules,
              (QList<QString>{QStringLiteral("marketplace"), QStringLiteral("project_card.chat")}));
    EXPECT_TRUE(company.businessHours->contains("monday"));
}

TEST(AuthRecords, WrittenReplyReadsBackEqualWithCamelCaseKeysAndNoLogoUrl) {
    const AuthResponse response = readRecord<AuthResponse>(loadFixture("company", "auth_reply.json"));
    const Json written = writeRecord(response);

    QList<QString> keys;
    for (const auto& [key, value] : written.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QList<QString>{"message", "user", "token", "needsUserType", "needsName"}));

    const Json& user = written["user"];
    EXPECT_TRUE(user.contains("userType"));
    EXPECT_TRUE(user.contains("emailVerifiedAt"));
    EXPECT_TRUE(user.contains("createdAt"));
    EXPECT_FALSE(user.contains("user_type"));
    EXPECT_EQ(user["userType"], "homeowner");
    EXPECT_EQ(user.size(), 13u);
    EXPECT_TRUE(user["deletion_requested_at"].is_null());  // null values are written

    const Json& company = user["company"];
    EXPECT_FALSE(company.contains("logo_url"));
    EXPECT_EQ(company["logo"], "https://cdn.example/logos/42.png");
    EXPECT_EQ(company.size(), 32u);

    const AuthResponse again = test::writtenAndReadAgain(response);
    EXPECT_EQ(again, response);
    EXPECT_EQ(qHash(again), qHash(response));
}

TEST(AuthRecords, TextFormNeverShowsTheSessionToken) {
    const AuthResponse response = readRecord<AuthResponse>(loadFixture("company", "auth_reply.json"));
    const QString text = recordToString(response);
    EXPECT_TRUE(text.startsWith(QStringLiteral("AuthResponse(message: Signed in, user: AuthUser(id: 17, ")));
    EXPECT_FALSE(text.contains(response.token));
    EXPECT_FALSE(text.contains(QStringLiteral("token")));
    EXPECT_TRUE(recordToString(response.user).startsWith(QStringLiteral("AuthUser(id: 17, name: Ana Souza")));
}

// One reading rule per row: a JSON patch over a minimal membership and what it must give.
struct CompanyRuleCase {
    const char* name;
    const char* json;
    bool fails;
    std::function<void(const AuthCompany&)> check;
};

TEST(AuthRecords, MembershipReadingRules) {
    const CompanyRuleCase cases[] = {
        {"minimal membership keeps the defaults", R"({"name": "X"})", false,
         [](const AuthCompany& c) {
             EXPECT_EQ(c.id, QStringLiteral("null"));
             EXPECT_EQ(c.approvalStatus, ApprovalStatus::approved);
             EXPECT_FALSE(c.userPermissions.has_value());
             EXPECT_TRUE(c.disabledModules.isEmpty());
             EXPECT_EQ(c.maxClientDiscountPercentage, 100.0);
             EXPECT_EQ(c.quoteNumberStart, 1);
             EXPECT_EQ(c.projectCodePrefix, QStringLiteral("P"));
             EXPECT_TRUE(c.businessHours.isNull());
             EXPECT_FALSE(c.logo.has_value());
         }},
        {"missing name fails", R"({"id": 1})", true, {}},
        {"numeric id gives its digits", R"({"name": "X", "id": 42})", false,
         [](const AuthCompany& c) { EXPECT_EQ(c.id, QStringLiteral("42")); }},
        {"non-empty logo_url wins", R"({"name": "X", "logo_url": "a.png", "logo": "b.png"})", false,
         [](const AuthCompany& c) { EXPECT_EQ(c.logo, QStringLiteral("a.png")); }},
        {"null logo_url falls back to logo", R"({"name": "X", "logo_url": null, "logo": "b.png"})", false,
         [](const AuthCompany& c) { EXPECT_EQ(c.logo, QStringLiteral("b.png")); }},
        {"count given as text fails", R"({"name": "X", "sent_quotes_count": "4"})", true, {}},
        {"latitude text that is no number gives none", R"({"name": "X", "latitude": "north"})", false,
         [](const AuthCompany& c) { EXPECT_FALSE(c.latitude.has_value()); }},
        {"empty permission map stays a map", R"({"name": "X", "user_permissions": {}})", false,
         [](const AuthCompany& c) {
             ASSERT_TRUE(c.userPermissions.has_value());
             EXPECT_TRUE(c.userPermissions->isEmpty());
         }},
        {"null permission value fails", R"({"name": "X", "user_permissions": {"a.b": null}})", true, {}},
        {"non-flag permission value fails", R"({"name": "X", "user_permissions": {"a.b": 1}})", true, {}},
        {"unknown approval status fails", R"({"name": "X", "approval_status": "archived"})", true, {}},
        {"disabled module that is not text fails", R"({"name": "X", "disabled_modules": ["a", null]})", true, {}},
        {"business hours as a list fail", R"({"name": "X", "business_hours": []})", true, {}},
        {"unparsable date fails", R"({"name": "X", "deletion_requested_at": "soon"})", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = tryReadRecord<AuthCompany>(parsedJson(c.json));
        ASSERT_EQ(!result.ok(), c.fails) << (result ? "" : result.error().toString().toStdString());
        if (result && c.check)
            c.check(result.value());
    }
}

TEST(AuthRecords, UserAndReplyReadingRules) {
    struct Case {
        const char* json;
        UserType type;
    };
    const Case types[] = {
        {R"({"name": "a", "email": "b", "user_type": "client"})", UserType::homeowner},
        {R"({"name": "a", "email": "b", "user_type": "Client"})", UserType::fabricator},
        {R"({"name": "a", "email": "b", "user_type": 3})", UserType::fabricator},
        {R"({"name": "a", "email": "b"})", UserType::fabricator},
        {R"({"name": "a", "email": "b", "userType": "professional"})", UserType::professional},
        {R"({"name": "a", "email": "b", "user_type": "homeowner", "userType": "professional"})", UserType::homeowner},
    };
    for (const auto& c : types) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(readRecord<AuthUser>(parsedJson(c.json)).userType, c.type);
    }

    const AuthUser noCompany = readRecord<AuthUser>(parsedJson(R"({"name": "a", "email": "b", "company": null})"));
    EXPECT_FALSE(noCompany.company);
    EXPECT_EQ(noCompany.id, QStringLiteral("null"));
    EXPECT_FALSE(tryReadRecord<AuthUser>(parsedJson(R"({"name": "a"})")));  // email required
    EXPECT_FALSE(tryReadRecord<AuthUser>(parsedJson(R"({"name": "a", "email": "b", "company": []})")));

    const Json user = parsedJson(R"({"name": "a", "email": "b"})");
    Json reply = {{"user", user}, {"token", "t"}, {"needs_name", false}, {"needsName", true}};
    EXPECT_FALSE(readRecord<AuthResponse>(reply).needsName);  // snake_case wins when not null
    reply["needs_name"] = nullptr;
    EXPECT_TRUE(readRecord<AuthResponse>(reply).needsName);
    reply.erase("token");
    EXPECT_FALSE(tryReadRecord<AuthResponse>(reply));  // the token is required
}

TEST(AuthRecords, EqualityIsDeepAndAgreesWithTheHash) {
    const Json reply = loadFixture("company", "auth_reply.json");
    const AuthUser a = readRecord<AuthUser>(reply["user"]);
    const AuthUser b = readRecord<AuthUser>(reply["user"]);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    Json changed = reply["user"];
    changed["company"]["user_permissions"]["projects.create"] = false;
    const AuthUser c = readRecord<AuthUser>(changed);
    EXPECT_NE(a, c);

    // Maps compare by content whatever the order of their entries.
    Json reordered = reply["user"];
    Json permissions = Json::object();
    permissions["visibility.assigned_only"] = true;
    permissions["crm.view_clients"] = false;
    permissions["projects.create"] = true;
    reordered["company"]["user_permissions"] = permissions;
    const AuthUser d = readRecord<AuthUser>(reordered);
    EXPECT_EQ(a, d);
    EXPECT_EQ(qHash(a), qHash(d));
}

}  // namespace
}  // namespace calvora
