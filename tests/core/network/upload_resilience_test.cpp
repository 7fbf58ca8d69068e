#include "backend_client_test_support.h"
#include "core/async/run_task.h"
#include "core/network/auth_interceptor.h"
#include "core/network/upload_resilience_interceptor.h"
#include "network_test_support.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

FormData photoForm() {
    FormData form;
    form.addField("folder", "site");
    form.addFile("file", MultipartFile::fromBytes(QByteArray(2048, 'x'), "site.jpg", "image/jpeg"));
    return form;
}

// A loopback port on which nothing listens: connecting fails at once.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Counts the requests the chain sends, retries included.
std::shared_ptr<Interceptor> attemptCounter(int& attempts, QList<int>& retryMarks) {
    return std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest = [&attempts, &retryMarks](RequestOptions options) -> QCoro::Task<RequestStep> {
            ++attempts;
            retryMarks.append(options.extra.value(UploadResilienceInterceptor::kRetryExtra).toInt());
            co_return RequestStep::next(std::move(options));
        },
    });
}

TEST(UploadResilience, TheClientSetUpChainsItsLinksInOrder) {
    BackendTestServices services;
    ScriptedHttpServer server;
    const auto client = backendClientFor(server, services);
    const auto links = client->interceptors();
    ASSERT_EQ(links.size(), 3);
    EXPECT_NE(dynamic_cast<AuthInterceptor*>(links[0].get()), nullptr);
    const auto* upload = dynamic_cast<UploadResilienceInterceptor*>(links[1].get());
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->limits().sendTimeout, 180s);
    EXPECT_EQ(upload->limits().minimumReceiveTimeout, 60s);
    EXPECT_NE(dynamic_cast<FunctionInterceptor*>(links[2].get()), nullptr);
}

TEST(UploadResilience, MultipartRequestsGetTheUploadTimeOuts) {
    BackendTestServices services;
    ScriptedHttpServer server;
    const auto client = backendClientFor(server, services);
    // The request as it leaves the chain, seen by a link after the client's own.
    std::optional<RequestOptions> sent;
    client->addInterceptor(std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest = [&sent](RequestOptions options) -> QCoro::Task<RequestStep> {
            sent = options;
            co_return RequestStep::next(std::move(options));
        },
    }));
    struct Case {
        const char* name;
        bool multipart;
        HttpTimeout callerReceive;
        HttpTimeout expectedSend;
        HttpTimeout expectedReceive;
    };
    const Case cases[] = {
        {"upload with the client's 5 s", true, std::nullopt, 180s, 60s},
        {"upload asking for longer keeps it", true, 90s, 180s, 90s},
        {"upload asking for no limit still ends", true, 0ms, 180s, 60s},
        {"JSON request untouched", false, std::nullopt, 5s, 5s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestArgs args{.options = {.receiveTimeout = c.callerReceive}};
        if (c.multipart) {
            args.data = photoForm();
        } else {
            args.data = Json{{"a", 1}};
        }
        sent.reset();
        const Response response = awaitResponse(client->post("/storage/upload", args));
        EXPECT_EQ(response.statusCode, 200);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->sendTimeout, c.expectedSend);
        EXPECT_EQ(sent->receiveTimeout, c.expectedReceive);
    }
}

TEST(UploadResilience, AConnectionErrorIsRetriedTwiceAfterTwoAndFourSeconds) {
    BackendTestServices services;
    ManualTimerSource timers;
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort());
    const auto client = createBackendHttpClient(services.client(), options, &timers);
    int attempts = 0;
    QList<int> marks;
    client->addInterceptor(attemptCounter(attempts, marks));

    QCoro::Task<Response> upload = client->post("/storage/upload", {.data = photoForm()});
    NetworkException failure(NetworkErrorKind::Unknown, {}, {});
    try {
        runTask(std::move(upload), {.timeLimit = Milliseconds(10000), .fakeTimers = &timers});
        FAIL() << "the upload succeeded";
    } catch (const NetworkException& error) {
        failure = error;
    }
    EXPECT_EQ(failure.kind(), NetworkErrorKind::ConnectionError);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(marks, QList<int>({0, 1, 2}));
    EXPECT_EQ(failure.requestOptions().extra.value("upload_retry").toInt(), 2);
    EXPECT_EQ(timers.startedDelays(), std::vector<Milliseconds>({2000ms, 4000ms}));
}

TEST(UploadResilience, ARetryThatSucceedsAnswersTheFirstRequest) {
    BackendTestServices services;
    ManualTimerSource timers;
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(201, {{"url", "/f/1"}}); });
    const auto client = backendClientFor(server, services, &timers);
    int attempts = 0;
    // The first attempt goes to a port where nothing listens; the retry reaches the server.
    const QString deadBase = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort());
    const QString liveBase = client->options().baseUrl;
    client->addInterceptor(std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest = [&attempts, deadBase, liveBase](RequestOptions options) -> QCoro::Task<RequestStep> {
            options.baseUrl = ++attempts == 1 ? deadBase : liveBase;
            co_return RequestStep::next(std::move(options));
        },
    }));
    QCoro::Task<Response> upload = client->post("/storage/upload", {.data = photoForm()});
    const Response response = runTask(std::move(upload), {.timeLimit = Milliseconds(10000), .fakeTimers = &timers});
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_EQ(response.data, Json({{"url", "/f/1"}}));
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(parseMultipart(server.requests()[0].body, server.requests()[0].header("Content-Type")).size(), 2);
    EXPECT_EQ(timers.startedDelays(), std::vector<Milliseconds>({2000ms}));
}

TEST(UploadResilience, ServerAnswersAndReceiveTimeOutsAreNotRetried) {
    BackendTestServices services;
    ManualTimerSource timers;
    ScriptedHttpServer server([](const ReceivedRequest&) {
        return ScriptedReply::json(422, {{"message", "File too large"}});
    });
    const auto client = backendClientFor(server, services, &timers);
    QCoro::Task<Response> upload = client->post("/storage/upload", {.data = photoForm()});
    try {
        runTask(std::move(upload), {.timeLimit = Milliseconds(10000), .fakeTimers = &timers});
        FAIL() << "the upload succeeded";
    } catch (const NetworkException& error) {
        EXPECT_EQ(error.kind(), NetworkErrorKind::BadResponse);
    }
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(timers.startedDelays().empty());
}

// An upload the server takes in full and never answers ends with the receive limit of
// uploads, even when the client itself has no receive limit; it is not sent again. The
// limits are scaled down here; the set-up's own values are checked above.
TEST(UploadResilience, AnUploadThatNeverAnswersEndsWithTheUploadTimeOut) {
    BackendTestServices services;
    ManualTimerSource timers;
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = server.baseUrl() + "/api/v1";
    options.connectTimeout = 5s;
    options.sendTimeout = std::nullopt;
    options.receiveTimeout = std::nullopt;
    auto client = std::make_shared<HttpClient>(options);
    client->addInterceptor(std::make_shared<UploadResilienceInterceptor>(
        client, timers, UploadTimeLimits{.sendTimeout = 2000ms, .minimumReceiveTimeout = 300ms}));

    QCoro::Task<Response> upload = client->post("/storage/upload", {.data = photoForm()});
    try {
        runTask(std::move(upload), {.timeLimit = Milliseconds(5000), .fakeTimers = &timers});
        FAIL() << "the upload succeeded";
    } catch (const NetworkException& error) {
        EXPECT_EQ(error.kind(), NetworkErrorKind::ReceiveTimeout);
        EXPECT_EQ(error.requestOptions().receiveTimeout, HttpTimeout(300ms));
    }
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(timers.startedDelays().empty());
}

}  // namespace
}  // namespace calvora::testing
