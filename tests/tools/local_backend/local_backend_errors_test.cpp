// Bad input gets a 4xx with a "message", nothing unimplemented gets a 5xx, and a request
// that fails half-way leaves nothing behind.
#include <QDir>

#include <gtest/gtest.h>

#include "local_backend/backend_database.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"
#include "local_backend/request_body.h"
#include "local_backend/request_dispatcher.h"
#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
        ASSERT_FALSE(token.isEmpty());
    }

    qint64 clientCount() { return backend.server().records().count(QStringLiteral("clients"), 1); }

    BackendFixture backend;
    QString token;
};

TEST_F(LocalBackendErrorsTest, BadRequestsGetTheErrorEnvelope) {
    struct ErrorCase {
        const char* what;
        QByteArray verb;
        QString path;
        QByteArray body;
        bool withToken;
        int status;
    };
    const ErrorCase cases[] = {
        {"malformed JSON", "POST", QStringLiteral("/clients"), "{\"name\": ", true, 422},
        {"a list where an object belongs", "POST", QStringLiteral("/clients"), "[1, 2]", true, 422},
        {"a text where an object belongs", "POST", QStringLiteral("/auth/login"), "\"me\"", false, 422},
        {"wrong type", "POST", QStringLiteral("/auth/login"), R"({"email": ["a"], "password": "x"})", false, 422},
        {"missing field", "POST", QStringLiteral("/auth/login"), R"({"email": "a@b.test"})", false, 422},
        {"unknown id", "GET", QStringLiteral("/clients/987654"), {}, true, 404},
        {"id that is no number", "GET", QStringLiteral("/clients/abc"), {}, true, 404},
        {"id out of range", "GET", QStringLiteral("/clients/99999999999999999999999"), {}, true, 404},
        {"page that is no number", "GET", QStringLiteral("/clients?page=two"), {}, true, 422},
        {"sort field with SQL in it",
         "GET",
         QStringLiteral("/clients?sort=name;DROP%20TABLE%20records"),
         {},
         true,
         422},
        {"no token", "GET", QStringLiteral("/clients"), {}, false, 401},
        {"unimplemented action", "POST", QStringLiteral("/quotes/1/send"), {}, true, 404},
        {"unimplemented method", "PUT", QStringLiteral("/clients"), "{}", true, 404},
        {"unknown collection", "GET", QStringLiteral("/no-such-things"), {}, true, 404},
        {"unknown verb", "PURGE", QStringLiteral("/clients"), {}, true, 404},
        {"outside the base path", "GET", QStringLiteral("/../v2/clients"), {}, true, 404},
        {"nested too deeply", "POST", QStringLiteral("/clients"), QByteArray(5000, '[') + QByteArray(5000, ']'), true,
         422},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResult result = backend.client().send(c.verb, c.path, c.body, c.withToken ? token : QString());
        EXPECT_EQ(result.status, c.status) << result.raw.toStdString();
        ASSERT_TRUE(result.body.is_object()) << result.raw.toStdString();
        EXPECT_TRUE(result.body["message"].is_string());
        EXPECT_TRUE(result.body["error_code"].is_string());
        EXPECT_TRUE(result.body["errors"].is_object());
    }
    EXPECT_EQ(clientCount(), 0) << "no failed request stored anything";
    EXPECT_EQ(backend.client().get(QStringLiteral("/clients"), token).status, 200)
        << "the records table is still there";
}

TEST_F(LocalBackendErrorsTest, OversizedBodyIsRefusedAndNothingStored) {
    QByteArray body = "{\"name\": \"";
    body += QByteArray(static_cast<qsizetype>(kDefaultMaxBodyBytes), 'x');
    body += "\"}";
    const HttpResult result = backend.client().send("POST", QStringLiteral("/clients"), body, token);
    EXPECT_EQ(result.status, 413);
    EXPECT_TRUE(result.body["message"].is_string());
    EXPECT_EQ(clientCount(), 0);
    EXPECT_EQ(backend.client().get(QStringLiteral("/auth/user"), token).status, 200) << "the server goes on";
}

// SQLite refuses LIKE patterns of more than 50,000 bytes and expressions nested more than
// 1,000 deep; a list request must not run into either and come back as a 5xx.
TEST_F(LocalBackendErrorsTest, OverlongSearchesAndTooManyFiltersAreRefusedOnEveryList) {
    // The pattern is only compared, and refused, when there is a record to compare it with.
    RecordStore& records = backend.server().records();
    const qint64 project = records.insert(QStringLiteral("projects"), 1, {{"name", "Kitchen"}})["id"].get<qint64>();
    records.insert(QStringLiteral("clients"), 1, {{"name", "Ann"}});
    records.insert(QStringLiteral("phases"), 1, {{"name", "Cut"}, {"project_id", project}});
    records.insert(QStringLiteral("notifications"), 1, {{"title", "Hello"}});
    QStringList manyFilters;
    for (int i = 0; i <= RecordListQuery::kMaxFilters; ++i)
        manyFilters.append(QStringLiteral("field%1=1").arg(i));

    struct ListCase {
        const char* what;
        QString query;
        int status;
    };
    const ListCase cases[] = {
        {"long q", QStringLiteral("q=") + QString(50000, QLatin1Char('a')), 422},
        {"long search", QStringLiteral("search=") + QString(50000, QLatin1Char('a')), 422},
        {"percent signs that escaping doubles", QStringLiteral("q=") + QStringLiteral("%25").repeated(25000), 422},
        {"one over the cap", QStringLiteral("q=") + QString(RecordListQuery::kMaxSearchLength + 1, QLatin1Char('a')),
         422},
        {"at the cap, escaped",
         QStringLiteral("q=") + QStringLiteral("%25").repeated(RecordListQuery::kMaxSearchLength), 200},
        {"too many filters", manyFilters.join(QLatin1Char('&')), 422},
        {"filters at the cap", QStringList(manyFilters.mid(1)).join(QLatin1Char('&')), 200},
    };
    const QString lists[] = {QStringLiteral("/clients"), QStringLiteral("/projects/%1/phases").arg(project),
                             QStringLiteral("/notifications")};
    for (const QString& list : lists) {
        for (const ListCase& c : cases) {
            SCOPED_TRACE(list.toStdString() + " " + c.what);
            const HttpResult result = backend.client().get(list + QStringLiteral("?") + c.query, token);
            EXPECT_EQ(result.status, c.status) << result.raw.left(300).toStdString();
            if (c.status == 422) {
                EXPECT_TRUE(result.body.contains("message"));
            }
        }
    }
}

TEST_F(LocalBackendErrorsTest, MalformedMultipartIsRefused) {
    const QByteArray body = "--XYZ\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nAnn";  // never closed
    const HttpResult result =
        backend.client().send("POST", QStringLiteral("/clients"), body, token, "multipart/form-data; boundary=XYZ");
    EXPECT_EQ(result.status, 422);
    EXPECT_EQ(clientCount(), 0);
}

TEST(LocalBackendBodyLimitsTest, JsonLimitsCountOnlyStructureOutsideStrings) {
    EXPECT_TRUE(jsonWithinLimits(R"({"a": "[[[[[[", "b": [1, 2, {"c": "}"}]})", 3, 10));
    EXPECT_FALSE(jsonWithinLimits("[[[[1]]]]", 3, 10));
    EXPECT_TRUE(jsonWithinLimits("[1,2,3,4,5,6,7,8,9,10,11,12]", 3, 10)) << "long arrays are fine";
    EXPECT_FALSE(jsonWithinLimits(R"({"a":1,"b":2,"c":3,"d":4})", 3, 3));
    EXPECT_TRUE(jsonWithinLimits(R"({"a":"x\",[[[[","b":2})", 2, 10)) << "escaped quotes stay inside the string";
}

// A handler that writes and then fails: the dispatcher must roll the write back and
// remove the file it stored.
TEST(LocalBackendTransactionTest, AFailedWriteLeavesNoHalfWrittenRecord) {
    BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    BackendServices services;
    services.db = &backend.server().database();
    services.records = &backend.server().records();
    services.accounts = &backend.server().accounts();
    services.uploadsDir = backend.server().uploadsDir();
    services.uploadsBaseUrl = QStringLiteral("http://127.0.0.1/api/v1/uploads");
    HandlerRegistry registry;
    registry.add(
        HttpMethod::Post, QStringLiteral("/explode"), Access::Company, [](RouteContext& context) -> BackendReply {
            context.services.records->insert(QStringLiteral("clients"), context.caller.companyId, {{"name", "half"}});
            for (const UploadedFile& file : context.request.files)
                context.storeUpload(file);
            throw BackendError::conflict(QStringLiteral("Something else changed first."));
        });
    RequestDispatcher dispatcher(services, registry);

    RawRequest raw;
    raw.method = "POST";
    raw.encodedPath = "/api/v1/explode";
    raw.headers = {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "multipart/form-data; boundary=B"}};
    raw.body = "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.txt\"\r\n\r\nhello\r\n--B--\r\n";
    const BackendReply reply = dispatcher.dispatch(raw);

    EXPECT_EQ(reply.status, 409);
    EXPECT_EQ(reply.body["message"], "Something else changed first.");
    EXPECT_EQ(backend.server().records().count(QStringLiteral("clients"), 1), 0);
    EXPECT_TRUE(QDir(backend.server().uploadsDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(backend.server().database().inTransaction());
}

// A feature's hand-written route takes over the generic one of the same shape, whatever
// its parameter is called; a literal segment beats a parameter.
TEST(LocalBackendRegistryTest, HandWrittenRoutesTakeOverGenericOnes) {
    HandlerRegistry registry;
    const auto answer = [](int status) {
        return [status](RouteContext&) { return BackendReply::json(status, Json::object()); };
    };
    registry.add(HttpMethod::Put, QStringLiteral("/drawings/{id}"), Access::Public, answer(201));
    registry.add(HttpMethod::Get, QStringLiteral("/drawings/{id}"), Access::Public, answer(202));
    registry.add(HttpMethod::Put, QStringLiteral("/drawings/{drawingId}"), Access::Public, answer(203));
    registry.add(HttpMethod::Get, QStringLiteral("/drawings/special"), Access::Public, answer(204));

    BackendRequest request;
    BackendServices services;
    const auto statusOf = [&](HttpMethod method, const QStringList& segments) {
        const auto lookup = registry.find(method, segments);
        if (!lookup.route)
            return lookup.pathKnown ? -1 : 0;
        RouteContext context(request, services);
        return lookup.route->handler(context).status;
    };
    EXPECT_EQ(statusOf(HttpMethod::Put, {QStringLiteral("drawings"), QStringLiteral("7")}), 203);
    EXPECT_EQ(statusOf(HttpMethod::Get, {QStringLiteral("drawings"), QStringLiteral("7")}), 202);
    EXPECT_EQ(statusOf(HttpMethod::Get, {QStringLiteral("drawings"), QStringLiteral("special")}), 204);
    EXPECT_EQ(statusOf(HttpMethod::Delete, {QStringLiteral("drawings"), QStringLiteral("7")}), -1);
    EXPECT_EQ(statusOf(HttpMethod::Get, {QStringLiteral("drawings")}), 0);
    EXPECT_EQ(registry.size(), 3);
}

}  // namespace
}  // namespace calvora::local_backend::testing
