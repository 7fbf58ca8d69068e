#include "core/async/run_task.h"
#include "core/network/api_client.h"
#include "data/datasources/base_data_source.h"
#include "scripted_http_server.h"

#include <gtest/gtest.h>

#include <typeindex>

// The probes live in a named namespace: the coroutine frames of their calls must have linkage.
namespace calvora::datasource_probes {

// A data source whose operations the tests call directly.
class ProbeDataSource : public BaseDataSource {
public:
    explicit ProbeDataSource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}

    QCoro::Task<Json> fetchRecord(QString path, std::optional<QString> dataKey) const {
        return apiCall([this, path, dataKey]() -> QCoro::Task<Json> {
            QCoro::Task<Response> reading = api_->get(path);
            const Response reply = co_await reading;
            co_return parseObjectResponse<Json>(
                reply, [](const Json& json) { return json; }, dataKey);
        });
    }

    QCoro::Task<> remove(QString path) const {
        return apiCall([this, path]() -> QCoro::Task<> {
            QCoro::Task<Response> removing = api_->deleteResource(path);
            co_await removing;
        });
    }

    template <typename E>
    QCoro::Task<int> throwing(E error) const {
        return apiCall([error]() -> QCoro::Task<int> {
            throw error;
            co_return 0;
        });
    }

    using BaseDataSource::listItems;
    using BaseDataSource::objectPayload;

private:
    std::shared_ptr<ApiClient> api_;
};

// Prefers the reply's own message, as some data sources do.
class OwnMessageDataSource : public ProbeDataSource {
public:
    using ProbeDataSource::ProbeDataSource;
    mutable int mapped = 0;

protected:
    std::unique_ptr<AppException> mapDioError(const NetworkException& failure) const override {
        ++mapped;
        return std::make_unique<AppException>("own: " + failure.message(),
                                              AppExceptionDetails{.statusCode = failure.statusCode()});
    }
};

}  // namespace calvora::datasource_probes

namespace calvora {
namespace {

using namespace std::chrono_literals;
using datasource_probes::OwnMessageDataSource;
using datasource_probes::ProbeDataSource;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

std::shared_ptr<ApiClient> apiFor(const ScriptedHttpServer& server) {
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = server.baseUrl() + "/api/v1";
    options.connectTimeout = 5s;
    options.receiveTimeout = 5s;
    return std::make_shared<ApiClient>(std::make_shared<HttpClient>(options));
}

template <typename T>
std::exception_ptr failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

template <typename E>
const E* as(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const E& caught) {
        static thread_local std::optional<E> kept;
        kept.emplace(caught);
        return &*kept;
    } catch (...) {
        return nullptr;
    }
}

enum class Outcome { Payload, NotFound, FormatError };

TEST(ParseObjectResponse, TakesThePayloadByTheRules) {
    struct Case {
        const char* name;
        Json body;
        std::optional<QString> dataKey;
        Outcome outcome;
        Json payload = nullptr;
    };
    const Case cases[] = {
        {"success and a data object", {{"success", true}, {"data", {{"id", 7}}}}, {}, Outcome::Payload, {{"id", 7}}},
        {"success false still unwraps", {{"success", false}, {"data", {{"id", 7}}}}, {}, Outcome::Payload, {{"id", 7}}},
        {"success null still unwraps",
         {{"success", nullptr}, {"data", {{"id", 7}}}},
         {},
         Outcome::Payload,
         {{"id", 7}}},
        {"data without success is the whole body",
         {{"data", {{"id", 7}}}},
         {},
         Outcome::Payload,
         {{"data", {{"id", 7}}}}},
        {"a data list is the whole body",
         {{"success", true}, {"data", {1, 2}}},
         {},
         Outcome::Payload,
         {{"success", true}, {"data", {1, 2}}}},
        {"key data with null", {{"data", nullptr}}, QString("data"), Outcome::NotFound},
        {"key data on an empty body", Json::object(), QString("data"), Outcome::NotFound},
        {"record key inside data",
         {{"data", {{"supplier", {{"id", 1}}}}}},
         QString("supplier"),
         Outcome::Payload,
         {{"id", 1}}},
        {"record key missing falls back to data",
         {{"data", {{"id", 1}}}},
         QString("supplier"),
         Outcome::Payload,
         {{"id", 1}}},
        {"record key at the top wins",
         {{"supplier", {{"id", 2}}}, {"data", {{"id", 1}}}},
         QString("supplier"),
         Outcome::Payload,
         {{"id", 2}}},
        {"record key null inside data",
         {{"data", {{"supplier", nullptr}, {"id", 3}}}},
         QString("supplier"),
         Outcome::Payload,
         {{"supplier", nullptr}, {"id", 3}}},
        {"a list under the key", {{"supplier", {1, 2}}}, QString("supplier"), Outcome::FormatError},
        {"a body that is a list", Json::array({1}), {}, Outcome::FormatError},
        {"a body that is a text", "<html>", QString("data"), Outcome::FormatError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Json payload = ProbeDataSource::objectPayload(c.body, c.dataKey);
            ASSERT_EQ(c.outcome, Outcome::Payload);
            EXPECT_EQ(payload, c.payload);
        } catch (const NotFoundException& error) {
            EXPECT_EQ(c.outcome, Outcome::NotFound);
            EXPECT_EQ(error.statusCode(), 404);
            EXPECT_EQ(error.message(), "Resource not found");
        } catch (const JsonReadError&) {
            EXPECT_EQ(c.outcome, Outcome::FormatError);
        }
    }
}

TEST(ParseListResponse, TakesTheItemsByTheRules) {
    const Json a = {{"id", 1}};
    const Json b = {{"id", 2}};
    struct Case {
        const char* name;
        Json body;
        std::optional<Json> items;  // none: a format error
    };
    const Case cases[] = {
        {"a data list", {{"data", {a, b}}}, Json{a, b}},
        {"a page", {{"data", {{"data", {a}}, {"meta", {{"total", 1}}}}}}, Json{a}},
        {"items", {{"data", {{"items", {a}}}}}, Json{a}},
        {"data null and items null", {{"data", {{"data", nullptr}, {"items", nullptr}}}}, Json::array()},
        {"a number", {{"data", 5}}, Json::array()},
        {"nothing", Json::object(), Json::array()},
        {"a top-level list", Json{a, b}, std::nullopt},
        {"a page whose data is an object", {{"data", {{"data", {{"id", 1}}}}}}, std::nullopt},
        {"an item that is not an object", {{"data", {a, 3}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Json items = ProbeDataSource::listItems(c.body);
            ASSERT_TRUE(c.items.has_value());
            EXPECT_EQ(items, *c.items);
        } catch (const JsonReadError&) {
            EXPECT_FALSE(c.items.has_value());
        }
    }
}

TEST(ApiCall, MapsTransportFailuresAndPassesEverythingElse) {
    int status = 200;
    Json reply = {{"success", true}, {"data", {{"id", 7}}}};
    ScriptedHttpServer server([&](const ReceivedRequest&) { return ScriptedReply::json(status, reply); });
    const ProbeDataSource source(apiFor(server));

    EXPECT_EQ(runTask(source.fetchRecord("/projects/7", std::nullopt)), Json({{"id", 7}}));
    EXPECT_NO_THROW(runTask(source.remove("/projects/7")));

    status = 404;
    reply = {{"message", "No query results for model [Project] 7"}};
    const std::exception_ptr notFound = failureOf(source.fetchRecord("/projects/7", std::nullopt));
    ASSERT_NE(as<NotFoundException>(notFound), nullptr);
    EXPECT_EQ(as<NotFoundException>(notFound)->message(), "Resource not found");

    status = 403;
    reply = {{"error_code", "permission_denied"}, {"required_permission", "projects.view"}};
    const std::exception_ptr denied = failureOf(source.remove("/projects/7"));
    ASSERT_NE(as<PermissionDeniedException>(denied), nullptr);
    EXPECT_EQ(as<PermissionDeniedException>(denied)->requiredPermission(), "projects.view");

    status = 200;
    reply = {{"data", nullptr}};
    EXPECT_NE(as<NotFoundException>(failureOf(source.fetchRecord("/projects/7", QString("data")))), nullptr);
    reply = {{"supplier", {1}}};
    EXPECT_NE(as<JsonReadError>(failureOf(source.fetchRecord("/projects/7", QString("supplier")))), nullptr);

    const std::exception_ptr own = failureOf(source.throwing(NotFoundException(QString("Project id is empty"))));
    ASSERT_NE(as<NotFoundException>(own), nullptr);
    EXPECT_EQ(as<NotFoundException>(own)->message(), "Project id is empty");
    EXPECT_NE(as<std::runtime_error>(failureOf(source.throwing(std::runtime_error("x")))), nullptr);
}

TEST(ApiCall, ConnectionFailuresBecomeErrorsOfTheFamily) {
    ScriptedHttpServer server;
    auto api = apiFor(server);
    api->client().options().baseUrl = "http://127.0.0.1:1/api/v1";
    const ProbeDataSource source(api);
    const std::exception_ptr failure = failureOf(source.remove("/projects/7"));
    const AppException* mapped = as<AppException>(failure);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::type_index(typeid(*mapped)), std::type_index(typeid(AppException)));
    EXPECT_EQ(mapped->message(), "No internet connection");
}

TEST(ApiCall, AReplacedMappingIsTheOneUsed) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(409, {{"message", "Taken"}}); });
    const OwnMessageDataSource source(apiFor(server));
    const std::exception_ptr failure = failureOf(source.remove("/projects/7"));
    ASSERT_NE(as<AppException>(failure), nullptr);
    EXPECT_TRUE(as<AppException>(failure)->message().startsWith("own: "));
    EXPECT_EQ(as<AppException>(failure)->statusCode(), 409);
    EXPECT_EQ(source.mapped, 1);
}

}  // namespace
}  // namespace calvora
