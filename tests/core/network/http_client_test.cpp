#include "network_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace calvora::testing {
namespace {

TEST(HttpClient, SendsJsonAndDecodesTheJsonReply) {
    ScriptedHttpServer server;
    auto client = clientFor(server);
    const Json body = {{"name", "Ana Sá"}, {"total", 2.5}, {"count", 3}, {"tags", {"a", "b"}}, {"note", nullptr}};

    const Response response = awaitResponse(client->post("/clients", {.data = body}));
    const Response braced = awaitResponse(client->post("/clients", {.data = {{"name", "Ana"}, {"count", 3}}}));
    EXPECT_EQ(braced.data["body"], Json({{"name", "Ana"}, {"count", 3}}));

    ASSERT_EQ(server.requests().size(), 2);
    const ReceivedRequest& sent = server.requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path(), "/api/v1/clients");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("Accept"), "application/json");
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.statusMessage, "OK");
    EXPECT_EQ(response.data["body"], body);  // order kept, 2.5 stays real, 3 an integer
    EXPECT_TRUE(response.data["body"]["count"].is_number_integer());
    EXPECT_EQ(response.method, "POST");
    EXPECT_EQ(response.path, "/clients");
    EXPECT_EQ(response.headers.value("content-type"), "application/json");
}

// A JSON body may be large: every step of the chain, the failure and its copies read the one
// value the caller gave, never a copy of it.
TEST(HttpClient, AJsonBodyIsSharedByEveryStepAndTheFailure) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(500, {{"message", "down"}}); });
    auto client = clientFor(server);
    std::vector<const Json*> seen;  // the body each step read
    for (int link = 0; link < 3; ++link) {
        client->addInterceptor(std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
            .onRequest = [&seen](RequestOptions options) -> QCoro::Task<RequestStep> {
                seen.push_back(&options.data.json());
                co_return RequestStep::next(std::move(options));
            },
            .onError = [&seen](NetworkException error) -> QCoro::Task<ErrorStep> {
                seen.push_back(&error.requestOptions().data.json());
                co_return ErrorStep::next(std::move(error));
            },
        }));
    }
    const RequestData body = Json{{"lines", Json::array({1, 2, 3})}};
    const NetworkException failure = awaitFailure(client->post("/quotes", {.data = body}));

    EXPECT_EQ(failure.kind(), NetworkErrorKind::BadResponse);
    ASSERT_EQ(seen.size(), 6u);
    for (const Json* read : seen) {
        EXPECT_EQ(read, &body.json());
    }
    EXPECT_EQ(&failure.requestOptions().data.json(), &body.json());
    const NetworkException copy = failure;  // NOLINT: the copy is the point
    EXPECT_EQ(&copy.requestOptions(), &failure.requestOptions());
    EXPECT_EQ(failure.requestOptions().data.json(), Json({{"lines", {1, 2, 3}}}));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(Json::parse(server.requests().first().body.toStdString()), body.json());
}

TEST(HttpClient, EncodesQueryParametersTheServerCanRead) {
    ScriptedHttpServer server;
    auto client = clientFor(server);
    const Json query = {{"filter[name]", "Ana & Bia+1 é"},
                        {"page", 2},
                        {"active", true},
                        {"ids", {7, 8}},
                        {"range", {{"from", "2024-01-01"}}}};

    awaitResponse(client->get("/search?scope=all", {.queryParameters = query}));

    ASSERT_EQ(server.requests().size(), 1);
    const QList<QPair<QString, QString>> expected = {
        {"scope", "all"}, {"filter[name]", "Ana & Bia+1 é"}, {"page", "2"}, {"active", "true"}, {"ids", "7"},
        {"ids", "8"},     {"range[from]", "2024-01-01"}};
    EXPECT_EQ(server.requests().first().queryItems(), expected);
    EXPECT_EQ(server.requests().first().path(), "/api/v1/search");
}

TEST(HttpClient, UsesAnAbsoluteUrlUnchanged) {
    ScriptedHttpServer server;
    HttpClient client({.baseUrl = "http://127.0.0.1:1/unused", .receiveTimeout = 5s});
    const Response response = awaitResponse(client.get(server.baseUrl() + "/elsewhere"));
    EXPECT_EQ(response.data["path"], "/elsewhere");
}

TEST(HttpClient, MergesHeadersWithoutRegardToCaseAndReadsReplyHeaders) {
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        ScriptedReply reply = ScriptedHttpServer::echo(request);
        reply.headers.append({QByteArray("X-Request-Id"), QByteArray("r-42")});
        return reply;
    });
    auto client = clientFor(server);
    client->options().headers.set("X-Base", "base");

    HttpOptions options;
    options.headers.set("accept", "text/csv");
    options.headers.set("X-Call", "call");
    const Response response = awaitResponse(client->get("/h", {.options = options}));

    const ReceivedRequest& sent = server.requests().first();
    int acceptCount = 0;
    for (const auto& header : sent.headers) {
        acceptCount += header.first.compare("accept", Qt::CaseInsensitive) == 0;
    }
    EXPECT_EQ(acceptCount, 1);
    EXPECT_EQ(sent.header("Accept"), "text/csv");
    EXPECT_EQ(sent.header("X-Base"), "base");
    EXPECT_EQ(sent.header("X-Call"), "call");
    EXPECT_EQ(response.headers.value("x-request-id"), "r-42");
}

TEST(HttpClient, StatusOutsideTwoHundredsIsABadResponseCarryingTheBody) {
    struct Case {
        ScriptedReply reply;
        Json expectedData;
    };
    const Case cases[] = {
        {ScriptedReply::json(422, {{"message", "Invalid"}, {"errors", {{"name", {"required"}}}}}),
         {{"message", "Invalid"}, {"errors", {{"name", {"required"}}}}}},
        {ScriptedReply::json(401, {{"message", "Unauthenticated."}}), {{"message", "Unauthenticated."}}},
        {ScriptedReply::json(500, {{"message", "Boom"}}), {{"message", "Boom"}}},
        {ScriptedReply::raw(502, "<html>Bad gateway</html>", "text/html"), "<html>Bad gateway</html>"},
        {ScriptedReply::raw(404, "", ""), nullptr},
        {ScriptedReply::raw(503, "{not json", "application/json"), "{not json"},
        {ScriptedReply::raw(301, "", ""), nullptr},
    };
    for (const Case& c : cases) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return c.reply; });
        auto client = clientFor(server);
        const NetworkException error = awaitFailure(client->deleteResource("/quotes/5"));
        SCOPED_TRACE(c.reply.status);
        EXPECT_EQ(error.kind(), NetworkErrorKind::BadResponse);
        ASSERT_TRUE(error.response().has_value());
        EXPECT_EQ(error.statusCode(), c.reply.status);
        EXPECT_EQ(error.response()->data, c.expectedData);
        EXPECT_EQ(error.response()->bytes, c.reply.body);
        EXPECT_EQ(error.requestOptions().method, "DELETE");
        EXPECT_EQ(error.requestOptions().path, "/quotes/5");
        EXPECT_TRUE(error.message().contains(QString::number(c.reply.status)));
    }
}

TEST(HttpClient, DecodesTheBodyByResponseType) {
    struct Case {
        ResponseType type;
        ScriptedReply reply;
        Json expected;
    };
    const Case cases[] = {
        {ResponseType::Json, ScriptedReply::json(200, {{"id", 7}}), {{"id", 7}}},
        {ResponseType::Json, ScriptedReply::raw(200, "[1,2]", "application/vnd.api+json; charset=utf-8"), {1, 2}},
        {ResponseType::Json, ScriptedReply::raw(200, "plain words", "text/plain"), "plain words"},
        {ResponseType::Json, ScriptedReply::raw(204, "", "application/json"), nullptr},
        {ResponseType::Text, ScriptedReply::json(200, {{"id", 7}}), "{\"id\":7}"},
        {ResponseType::Bytes, ScriptedReply::raw(200, QByteArray("\x00\x01\xff", 3), "application/pdf"), nullptr},
    };
    for (const Case& c : cases) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return c.reply; });
        auto client = clientFor(server);
        HttpOptions options;
        options.responseType = c.type;
        const Response response = awaitResponse(client->get("/doc", {.options = options}));
        EXPECT_EQ(response.data, c.expected) << c.reply.body.toStdString();
        EXPECT_EQ(response.bytes, c.reply.body);
    }
}

TEST(HttpClient, MalformedJsonInASuccessIsAnUnknownFailureWithTheText) {
    ScriptedHttpServer server(
        [](const ReceivedRequest&) { return ScriptedReply::raw(200, "{\"data\": [1, 2", "application/json"); });
    auto client = clientFor(server);
    const NetworkException error = awaitFailure(client->get("/projects"));
    EXPECT_EQ(error.kind(), NetworkErrorKind::Unknown);
    ASSERT_TRUE(error.response().has_value());
    EXPECT_EQ(error.statusCode(), 200);
    EXPECT_EQ(error.response()->data, "{\"data\": [1, 2");
}

TEST(HttpClient, RefusedConnectionIsAConnectionError) {
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    HttpClient client({.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port), .connectTimeout = 5s});
    const NetworkException error = awaitFailure(client.get("/x"));
    EXPECT_EQ(error.kind(), NetworkErrorKind::ConnectionError);
    EXPECT_FALSE(error.response().has_value());
}

TEST(HttpClient, RequestsThatCannotBeBuiltFailWithoutReachingTheServer) {
    ScriptedHttpServer server;
    struct Case {
        QString baseUrl;
        QString path;
        QString method;
        HttpHeaders headers;
    };
    const Case cases[] = {
        {"", "/relative/only", "GET", {}},
        {server.baseUrl(), "/x", "GET", {{"X-Screen", "Quotes\r\nX-Admin: 1"}}},
        {server.baseUrl(), "/x", "GET", {{"Bad Name", "v"}}},
        {server.baseUrl(), "/x", "GE T", {}},
        {"ftp://127.0.0.1", "/x", "GET", {}},
    };
    for (const Case& c : cases) {
        HttpClient client({.baseUrl = c.baseUrl, .receiveTimeout = 5s});
        HttpOptions options;
        options.method = c.method;
        options.headers = c.headers;
        const NetworkException error = awaitFailure(client.request(c.path, {.options = options}));
        EXPECT_EQ(error.kind(), NetworkErrorKind::Unknown) << error.message().toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(HttpClient, CancelBeforeSendingAndWhileWaiting) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    auto client = clientFor(server);

    CancelToken early;
    early.cancel("screen closed");
    const NetworkException before = awaitFailure(client->get("/slow", {.cancelToken = early}));
    EXPECT_EQ(before.kind(), NetworkErrorKind::Cancel);
    EXPECT_TRUE(before.message().contains("screen closed"));
    EXPECT_TRUE(server.requests().isEmpty());

    CancelToken token;
    server.setOnHeaders([&](const ReceivedRequest&) { QTimer::singleShot(0, [token]() mutable { token.cancel(); }); });
    QElapsedTimer clock;
    clock.start();
    const NetworkException during = awaitFailure(client->get("/slow", {.cancelToken = token}));
    EXPECT_EQ(during.kind(), NetworkErrorKind::Cancel);
    EXPECT_LT(clock.elapsed(), 2000);  // well before the 5 s receive limit
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(HttpClient, ClosingTheClientEndsRunningAndLaterRequests) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    auto client = clientFor(server);
    server.setOnHeaders([&](const ReceivedRequest&) { QTimer::singleShot(0, [&] { client->close(); }); });
    const NetworkException running = awaitFailure(client->get("/slow"));
    EXPECT_EQ(running.kind(), NetworkErrorKind::Cancel);
    const NetworkException later = awaitFailure(client->get("/slow"));
    EXPECT_EQ(later.kind(), NetworkErrorKind::Cancel);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(HttpClient, ATaskMayOutliveItsClient) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    auto client = clientFor(server);
    QCoro::Task<Response> task = client->get("/slow");
    server.setOnHeaders([&](const ReceivedRequest&) { QTimer::singleShot(0, [&] { client.reset(); }); });
    const NetworkException error = awaitFailure(std::move(task));
    EXPECT_EQ(error.kind(), NetworkErrorKind::Cancel);
}

// The program or a test may end right after its client: whatever the requests still running
// hold (their coroutine frames, the transfer, the request) must be gone when the client is,
// without the event loop running again, and a waiting caller hears of the cancel at once.
TEST(HttpClient, DestroyingTheClientEndsItsRequestsAtOnce) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    struct Case {
        const char* name;
        bool awaited;  // by a caller's coroutine; else the task is dropped at once
    };
    const Case cases[] = {{"awaited by a caller", true}, {"left running", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = clientFor(server);
        QEventLoop sent;
        server.setOnHeaders([&](const ReceivedRequest&) { sent.quit(); });
        // Held by every copy of the request, so it tells when the last one is gone.
        auto marker = std::make_shared<int>(0);
        const std::weak_ptr<int> request = marker;
        auto args = [&marker] { return RequestArgs{.onSendProgress = [marker](qint64, qint64) {}}; };

        std::optional<NetworkErrorKind> heard;
        auto caller = [&]() -> QCoro::Task<> {
            QCoro::Task<Response> running = client->get("/slow", args());
            try {
                co_await running;
            } catch (const NetworkException& error) {
                heard = error.kind();
            }
        };
        std::optional<QCoro::Task<>> waiting;
        if (c.awaited) {
            waiting.emplace(caller());
        } else {
            client->get("/slow", args());
        }
        marker.reset();
        QTimer::singleShot(5s, &sent, &QEventLoop::quit);
        sent.exec();
        ASSERT_FALSE(request.expired()) << "the request is running";

        client.reset();
        server.setOnHeaders({});
        if (c.awaited) {
            EXPECT_EQ(heard, NetworkErrorKind::Cancel);
            EXPECT_TRUE(waiting->isReady());
        }
        EXPECT_TRUE(request.expired()) << "something of the request outlived its client";
    }
}

TEST(HttpClient, ReportsUploadAndDownloadProgress) {
    const QByteArray upload(300 * 1024, 'u');
    const QByteArray download(600 * 1024, 'd');
    ScriptedHttpServer server([&](const ReceivedRequest&) { return ScriptedReply::raw(200, download, "text/plain"); });
    auto client = clientFor(server);
    QList<QPair<qint64, qint64>> sent;
    QList<QPair<qint64, qint64>> received;
    const Response response = awaitResponse(client->put("/files/1", {.data = RequestData::fromBytes(upload),
                                                                     .onSendProgress =
                                                                         [&](qint64 done, qint64 total) {
                                                                             sent.append({done, total});
                                                                         },
                                                                     .onReceiveProgress =
                                                                         [&](qint64 done, qint64 total) {
                                                                             received.append({done, total});
                                                                         }}));

    EXPECT_EQ(server.requests().first().body, upload);
    EXPECT_EQ(server.requests().first().header("Content-Type"), "application/json");  // the client default
    EXPECT_EQ(response.bytes, download);
    ASSERT_FALSE(sent.isEmpty());
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(sent.last(), qMakePair(qint64(upload.size()), qint64(upload.size())));
    EXPECT_EQ(received.last(), qMakePair(qint64(download.size()), qint64(download.size())));
    for (qsizetype i = 1; i < sent.size(); ++i) {
        EXPECT_LE(sent[i - 1].first, sent[i].first);
    }
}

TEST(HttpClient, DownloadsIntoAFileAndLeavesItAloneOnFailure) {
    const QByteArray content(200 * 1024, 'p');
    ScriptedHttpServer server([&](const ReceivedRequest& request) {
        if (request.path().endsWith("missing.pdf")) {
            return ScriptedReply::json(404, {{"message", "Not here"}});
        }
        return ScriptedReply::raw(200, content, "application/pdf");
    });
    auto client = clientFor(server);
    QTemporaryDir dir;
    const QString target = dir.filePath("nested/deeper/quote.pdf");

    const Response response = awaitResponse(client->download("/quotes/1.pdf", target));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), content);
    written.close();
    EXPECT_TRUE(response.bytes.isEmpty());

    const NetworkException error = awaitFailure(client->download("/quotes/missing.pdf", target));
    EXPECT_EQ(error.kind(), NetworkErrorKind::BadResponse);
    EXPECT_EQ(error.response()->data["message"], "Not here");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), content);
    EXPECT_EQ(QDir(dir.filePath("nested/deeper")).entryList(QDir::Files), QStringList({"quote.pdf"}));
}

TEST(HttpClient, RefusedCertificateIsABadCertificate) {
    if (!QSslSocket::supportsSsl() || QStandardPaths::findExecutable("openssl").isEmpty()) {
        GTEST_SKIP() << "no TLS support or openssl program to make a test certificate";
    }
    QTemporaryDir dir;
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"), "-days", "1", "-subj", "/CN=127.0.0.1"});
    ASSERT_TRUE(openssl.waitForFinished(10000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(dir.filePath("key.pem"));
    QFile certFile(dir.filePath("cert.pem"));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));

    HttpClient client({.baseUrl = QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()),
                       .connectTimeout = 5s,
                       .sendTimeout = 5s,
                       .receiveTimeout = 5s});
    const NetworkException error = awaitFailure(client.get("/secure"));
    EXPECT_EQ(error.kind(), NetworkErrorKind::BadCertificate) << error.message().toStdString();
}

}  // namespace
}  // namespace calvora::testing

namespace calvora::testing {
namespace {

ScriptedReply redirectTo(const QString& location) {
    ScriptedReply reply = ScriptedReply::raw(302, "", "");
    reply.headers.append({QByteArray("Location"), location.toUtf8()});
    return reply;
}

TEST(HttpClient, FollowsRedirectsOfReadsWithoutTakingCredentialsElsewhere) {
    ScriptedHttpServer elsewhere;
    ScriptedHttpServer server([&](const ReceivedRequest& request) {
        const QString path = request.path();
        if (path.endsWith("/moved-here")) {
            return redirectTo("/api/v1/landing");
        }
        if (path.endsWith("/moved-away")) {
            return redirectTo(elsewhere.baseUrl() + "/landing");
        }
        if (path.endsWith("/loop")) {
            return redirectTo("/api/v1/loop");
        }
        return ScriptedHttpServer::echo(request);
    });
    auto client = clientFor(server);
    HttpOptions personal;
    personal.headers.set("Authorization", "Bearer secret");
    personal.headers.set("Cookie", "session=1");
    personal.headers.set("X-Screen", "Quotes");

    const Response same = awaitResponse(client->get("/moved-here", {.options = personal}));
    EXPECT_EQ(same.data["path"], "/api/v1/landing");
    EXPECT_EQ(same.data["headers"]["authorization"], "Bearer secret");

    const Response away = awaitResponse(client->get("/moved-away", {.options = personal}));
    EXPECT_EQ(away.data["path"], "/landing");
    EXPECT_FALSE(away.data["headers"].contains("authorization"));
    EXPECT_FALSE(away.data["headers"].contains("cookie"));
    EXPECT_EQ(away.data["headers"]["x-screen"], "Quotes");
    EXPECT_EQ(elsewhere.requests().size(), 1);

    const NetworkException loop = awaitFailure(client->get("/loop"));
    EXPECT_EQ(loop.kind(), NetworkErrorKind::Unknown);
    EXPECT_EQ(server.requests().size() - 3, 6);  // the first answer and five redirects followed

    const NetworkException posted = awaitFailure(client->post("/moved-here", {.data = Json{{"a", 1}}}));
    EXPECT_EQ(posted.kind(), NetworkErrorKind::BadResponse);
    EXPECT_EQ(posted.statusCode(), 302);
}

}  // namespace
}  // namespace calvora::testing
