#include "core/network/api_client.h"
#include "network_test_support.h"

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

TEST(ApiClientTest, EachOperationSendsItsMethodPathQueryAndBody) {
    ScriptedHttpServer server;
    ApiClient api(clientFor(server));
    const Json body = {{"stage_id", 4}};
    struct Case {
        const char* method;
        std::function<QCoro::Task<Response>()> call;
        const char* query;
        Json body;
    };
    const Case cases[] = {
        {"GET",
         [&] {
             return api.get("/projects", {{"page", 1}, {"per_page", 20}});
         },
         "page=1&per_page=20", nullptr},
        {"POST", [&] { return api.post("/projects", body); }, "", body},
        {"POST",
         [&] {
             return api.post("/projects", {{"stage_id", 4}});
         },
         "", body},
        {"POST", [&] { return api.post("/projects/1/notes"); }, "", nullptr},
        {"PUT", [&] { return api.put("/projects/1", body); }, "", body},
        {"PATCH", [&] { return api.patch("/projects/1/stage", body); }, "", body},
        {"PATCH", [&] { return api.patch("/projects/1/archive"); }, "", nullptr},
        {"DELETE",
         [&] {
             return api.deleteResource("/projects/1", body, {{"force", true}});
         },
         "force=true", body},
        {"DELETE", [&] { return api.deleteResource("/projects/1"); }, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const qsizetype before = server.requests().size();
        const Response response = awaitResponse(c.call());
        ASSERT_EQ(server.requests().size(), before + 1);
        const ReceivedRequest& request = server.requests().last();
        EXPECT_EQ(request.method, c.method);
        EXPECT_TRUE(request.path().startsWith("/api/v1/projects"));
        EXPECT_EQ(request.target.contains('?') ? request.target.mid(request.target.indexOf('?') + 1) : QByteArray(),
                  QByteArray(c.query));
        EXPECT_EQ(response.data["body"], c.body);
        if (c.body.is_null()) {
            EXPECT_TRUE(request.body.isEmpty());
        }
    }
}

TEST(ApiClientTest, PassesOptionsAndTokensAndLeavesFailuresUnmapped) {
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        if (request.path().endsWith("/missing")) {
            return ScriptedReply::json(404, {{"message", "No query results for model"}});
        }
        return ScriptedReply::raw(200, "%PDF-1.7", "application/pdf");
    });
    ApiClient api(clientFor(server));

    HttpOptions bytes;
    bytes.responseType = ResponseType::Bytes;
    const Response pdf = awaitResponse(api.get("/quotes/1/pdf", nullptr, bytes));
    EXPECT_EQ(pdf.bytes, "%PDF-1.7");
    EXPECT_TRUE(pdf.data.is_null());

    const NetworkException missing = awaitFailure(api.get("/quotes/missing"));
    EXPECT_EQ(missing.kind(), NetworkErrorKind::BadResponse);
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(missing.response()->data["message"], "No query results for model");

    CancelToken token;
    token.cancel();
    const NetworkException cancelled = awaitFailure(api.post("/quotes", Json{{"a", 1}}, {}, token));
    EXPECT_EQ(cancelled.kind(), NetworkErrorKind::Cancel);
    EXPECT_EQ(server.requests().size(), 2);
}

}  // namespace
}  // namespace calvora::testing
