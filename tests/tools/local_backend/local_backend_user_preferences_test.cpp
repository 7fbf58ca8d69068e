// The signed-in user's stored workspace tabs: one list per user, kept across restarts,
// only well-formed lists stored.
#include <gtest/gtest.h>

#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

const QString kTabsPath = QStringLiteral("/me/preferences/workspace-tabs");

Json tabsBody(std::initializer_list<std::pair<const char*, Json>> tabs) {
    Json list = Json::array();
    for (const auto& [route, label] : tabs) {
        list.push_back({{"route", route}, {"label", label}});
    }
    return {{"tabs", list}};
}

TEST(LocalBackendUserPreferencesTest, EachUserKeepsTheirOwnTabListAcrossRestarts) {
    BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString alpha = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const QString beta = backend.createOwnerWithCompany(QStringLiteral("owner@b.test"), QStringLiteral("Beta"));
    ASSERT_FALSE(alpha.isEmpty());
    ASSERT_FALSE(beta.isEmpty());
    BackendClient& client = backend.client();

    // Nothing stored yet: an empty list in the record envelope.
    const HttpResult empty = client.get(kTabsPath, alpha);
    ASSERT_EQ(empty.status, 200) << empty.raw.toStdString();
    EXPECT_EQ(empty.body["success"], true);
    EXPECT_EQ(empty.body["data"]["tabs"], Json::array());

    const Json alphaTabs = tabsBody({{"/projects/detail/12", "Kitchen"}, {"/clients", nullptr}});
    const HttpResult saved = client.put(kTabsPath, alphaTabs, alpha);
    ASSERT_EQ(saved.status, 200) << saved.raw.toStdString();
    EXPECT_EQ(saved.body["data"]["tabs"], alphaTabs["tabs"]);
    ASSERT_EQ(client.put(kTabsPath, tabsBody({{"/quotes", "Mine"}}), beta).status, 200);

    EXPECT_EQ(client.get(kTabsPath, alpha).body["data"]["tabs"], alphaTabs["tabs"]);
    EXPECT_EQ(client.get(kTabsPath, beta).body["data"]["tabs"], tabsBody({{"/quotes", "Mine"}})["tabs"]);

    // A later list replaces the whole earlier one; an empty list clears it.
    ASSERT_EQ(client.put(kTabsPath, tabsBody({{"/calendar", nullptr}}), alpha).status, 200);
    ASSERT_EQ(client.put(kTabsPath, Json{{"tabs", Json::array()}}, beta).status, 200);

    ASSERT_TRUE(backend.restart());
    BackendClient& again = backend.client();
    EXPECT_EQ(again.get(kTabsPath, alpha).body["data"]["tabs"], tabsBody({{"/calendar", nullptr}})["tabs"]);
    EXPECT_EQ(again.get(kTabsPath, beta).body["data"]["tabs"], Json::array());
}

TEST(LocalBackendUserPreferencesTest, MalformedListsAreRefusedAndTheStoredOneStays) {
    BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    BackendClient& client = backend.client();
    const Json kept = tabsBody({{"/clients", "Clients"}});
    ASSERT_EQ(client.put(kTabsPath, kept, token).status, 200);

    struct BadCase {
        const char* name;
        Json body;
        const char* field;
    };
    const BadCase cases[] = {
        {"no list", Json::object(), "tabs"},
        {"list is text", {{"tabs", "/clients"}}, "tabs"},
        {"entry not an object", {{"tabs", Json::array({"/clients"})}}, "tabs.0"},
        {"route missing", {{"tabs", Json::array({{{"label", "x"}}})}}, "tabs.0.route"},
        {"route a number", {{"tabs", Json::array({{{"route", 5}}})}}, "tabs.0.route"},
        {"label a number",
         {{"tabs", Json::array({{{"route", "/a"}}, {{"route", "/b"}, {"label", 3}}})}},
         "tabs.1.label"},
        {"route too long", {{"tabs", Json::array({{{"route", std::string(3000, 'a')}}})}}, "tabs.0.route"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult refused = client.put(kTabsPath, c.body, token);
        EXPECT_EQ(refused.status, 422) << refused.raw.toStdString();
        EXPECT_TRUE(refused.body["errors"].contains(c.field)) << refused.raw.toStdString();
    }
    EXPECT_EQ(client.get(kTabsPath, token).body["data"]["tabs"], kept["tabs"]);

    // Extra fields of an entry are not kept; a missing label reads as null.
    const HttpResult trimmed =
        client.put(kTabsPath, Json{{"tabs", Json::array({{{"route", "/a"}, {"icon", "x"}}})}}, token);
    ASSERT_EQ(trimmed.status, 200);
    EXPECT_EQ(client.get(kTabsPath, token).body["data"]["tabs"], tabsBody({{"/a", nullptr}})["tabs"]);

    // Without a session there is nothing to read or write.
    EXPECT_EQ(client.get(kTabsPath).status, 401);
    EXPECT_EQ(client.put(kTabsPath, kept).status, 401);
}

}  // namespace
}  // namespace calvora::local_backend::testing
