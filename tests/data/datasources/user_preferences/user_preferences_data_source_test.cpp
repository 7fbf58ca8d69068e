// The user-preferences data source on a scripted server: what each request carries and
// how the stored tab list is read from the reply shapes the backend may send.

#include "core/async/run_task.h"
#include "core/errors/app_exception.h"
#include "core/json/json_read_error.h"
#include "core/network/api_client.h"
#include "data/datasources/user_preferences/user_preferences_data_source.h"
#include "scripted_http_server.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

// For the printer of StoredWorkspaceTab.
#include "shell_test_support.h"

namespace calvora {
namespace {

using calvora::testing::ReceivedRequest;
using calvora::testing::ScriptedHttpServer;
using calvora::testing::ScriptedReply;

class UserPreferencesDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setHandler([this](const ReceivedRequest&) { return next; });
        HttpClientOptions options;
        options.baseUrl = server.baseUrl();
        source = std::make_shared<UserPreferencesDataSource>(
            std::make_shared<ApiClient>(std::make_shared<HttpClient>(options)));
    }
    QList<StoredWorkspaceTab> read(const Json& reply) {
        next = ScriptedReply::json(200, reply);
        return runTask(source->getWorkspaceTabs());
    }

    ScriptedHttpServer server;
    ScriptedReply next = ScriptedReply::json(200, Json::object());
    std::shared_ptr<UserPreferencesDataSource> source;
};

TEST_F(UserPreferencesDataSourceTest, ReadsTheTabListFromEveryReplyShape) {
    const Json tabs = Json::parse(R"([
        {"route": "/quotes", "label": "Mine"},
        {"route": "/clients"},
        {"label": "no route"},
        {"route": 12, "label": "numeric route"},
        "/text-entry",
        null,
        {"route": "/inventory", "label": 7},
        {"route": "", "label": null}
    ])");
    const QList<StoredWorkspaceTab> kept = {{QStringLiteral("Mine"), QStringLiteral("/quotes")},
                                            {std::nullopt, QStringLiteral("/clients")},
                                            {std::nullopt, QStringLiteral("/inventory")},
                                            {std::nullopt, QString()}};
    struct Case {
        const char* name;
        Json reply;
        QList<StoredWorkspaceTab> expected;
    };
    const Case cases[] = {
        {"enveloped", Json{{"success", true}, {"data", {{"tabs", tabs}}}}, kept},
        {"bare object", Json{{"tabs", tabs}}, kept},
        // Without "success" the "data" key is not an envelope: the object itself is read.
        {"data without success", Json{{"data", {{"tabs", tabs}}}}, {}},
        {"no tabs", Json{{"success", true}, {"data", Json::object()}}, {}},
        {"tabs null", Json{{"tabs", nullptr}}, {}},
        {"tabs an object", Json{{"tabs", {{"route", "/quotes"}}}}, {}},
        {"empty object", Json::object(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.reply), c.expected);
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().last().method, QByteArray("GET"));
        EXPECT_EQ(server.requests().last().path(), QStringLiteral("/me/preferences/workspace-tabs"));
    }
}

TEST_F(UserPreferencesDataSourceTest, AReplyThatIsNoObjectAndTransportFailuresAreErrors) {
    next = ScriptedReply::json(200, Json::array({Json{{"route", "/quotes"}}}));
    EXPECT_THROW(runTask(source->getWorkspaceTabs()), JsonReadError);

    next = ScriptedReply::json(500, Json{{"message", "Server exploded"}});
    EXPECT_THROW(runTask(source->getWorkspaceTabs()), AppException);
    next = ScriptedReply::json(422, Json{{"message", "The tabs field must be a list."}});
    try {
        runTask(source->updateWorkspaceTabs({{std::nullopt, QStringLiteral("/quotes")}}));
        ADD_FAILURE() << "a refused save must fail";
    } catch (const AppException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("The tabs field must be a list."));
    }
}

TEST_F(UserPreferencesDataSourceTest, SavesTheListInOrderWithNullForMissingLabels) {
    next = ScriptedReply::json(200, Json{{"success", true}});
    runTask(source->updateWorkspaceTabs({{QStringLiteral("Kitchen"), QStringLiteral("/projects/detail/12")},
                                         {std::nullopt, QStringLiteral("/clients")}}));
    ASSERT_EQ(server.requests().size(), 1);
    const ReceivedRequest& put = server.requests().last();
    EXPECT_EQ(put.method, QByteArray("PUT"));
    EXPECT_EQ(put.path(), QStringLiteral("/me/preferences/workspace-tabs"));
    const Json body = Json::parse(put.body.constBegin(), put.body.constEnd());
    EXPECT_EQ(body.dump(),
              R"({"tabs":[{"route":"/projects/detail/12","label":"Kitchen"},{"route":"/clients","label":null}]})");

    runTask(source->updateWorkspaceTabs({}));
    const ReceivedRequest& cleared = server.requests().last();
    EXPECT_EQ(Json::parse(cleared.body.constBegin(), cleared.body.constEnd()).dump(), R"({"tabs":[]})");
}

}  // namespace
}  // namespace calvora
