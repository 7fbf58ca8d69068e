#include "backend_client_test_support.h"
#include "core/async/run_task.h"
#include "core/network/api_mutation_events.h"
#include "network_test_support.h"

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

TEST(ApiMutationEvents, SuccessfulChangesPublishTheirPath) {
    BackendTestServices services;
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        if (request.path().endsWith("/fails")) {
            return ScriptedReply::json(422, {{"message", "Invalid"}});
        }
        return ScriptedHttpServer::echo(request);
    });
    const auto client = backendClientFor(server, services);
    QStringList published;
    QObject receiver;
    QObject::connect(services.mutations.get(), &ApiMutationEvents::paths, &receiver,
                     [&](const QString& path) { published.append(path); });

    struct Case {
        const char* name;
        std::function<QCoro::Task<Response>()> send;
        bool fails;
        QStringList expected;
    };
    const Case cases[] = {
        {"a delete", [&] { return client->deleteResource("/clients/5"); }, false, {"/clients/5"}},
        {"a post with a query",
         [&] {
             return client->post("/quotes?notify=1", {.data = {{"a", 1}}});
         },
         false,
         {"/quotes"}},
        {"an absolute URL of the backend",
         [&] {
             return client->patch(server.baseUrl() + "/api/v1/orders/3", {.data = {{"a", 1}}});
         },
         false,
         {"/orders/3"}},
        {"a read", [&] { return client->get("/clients"); }, false, {}},
        {"a head", [&] { return client->head("/clients"); }, false, {}},
        {"a failed post",
         [&] {
             return client->post("/clients/fails", {.data = {{"a", 1}}});
         },
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        published.clear();
        if (c.fails) {
            awaitFailure(c.send());
        } else {
            awaitResponse(c.send());
        }
        // Delivery is queued: nothing arrives inside the request itself.
        EXPECT_TRUE(published.isEmpty());
        drainEvents();
        EXPECT_EQ(published, c.expected);
    }
}

}  // namespace
}  // namespace calvora::testing
