#include "network_test_support.h"

#include <qcoro/qcorotimer.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

enum class Act { Pass, Resolve, Reject, Throw };

struct Script {
    Act onRequest = Act::Pass;
    Act onResponse = Act::Pass;
    Act onError = Act::Pass;
};

// Logs every step it runs, adds its name to the "X-Trace" header, and acts as scripted.
// Its steps wait on a timer first, so the chain is exercised with steps that suspend.
class ScriptedInterceptor : public Interceptor {
public:
    ScriptedInterceptor(QString name, Script script, QStringList& log)
        : name_(std::move(name)), script_(script), log_(log) {}

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override {
        co_await QCoro::sleepFor(1ms);
        log_.append("request:" + name_);
        const QString trace = options.headers.value("X-Trace");
        options.headers.set("X-Trace", trace.isEmpty() ? name_ : trace + "," + name_);
        switch (script_.onRequest) {
            case Act::Resolve:
                co_return RequestStep::resolve(answer(options.method, options.path));
            case Act::Reject:
                co_return RequestStep::reject(rejection(options));
            case Act::Throw:
                throw std::runtime_error(("thrown by " + name_).toStdString());
            case Act::Pass:
                break;
        }
        co_return RequestStep::next(std::move(options));
    }

    QCoro::Task<ResponseStep> onResponse(Response response) override {
        co_await QCoro::sleepFor(1ms);
        log_.append("response:" + name_);
        switch (script_.onResponse) {
            case Act::Resolve:
                co_return ResponseStep::resolve(answer(response.method, response.path));
            case Act::Reject:
                co_return ResponseStep::reject(rejection(requestOf(response)));
            case Act::Throw:
                throw std::runtime_error(("thrown by " + name_).toStdString());
            case Act::Pass:
                break;
        }
        co_return ResponseStep::next(std::move(response));
    }

    QCoro::Task<ErrorStep> onError(NetworkException error) override {
        co_await QCoro::sleepFor(1ms);
        log_.append("error:" + name_);
        switch (script_.onError) {
            case Act::Resolve:
                co_return ErrorStep::resolve(answer(error.requestOptions().method, error.requestOptions().path));
            case Act::Reject:
                co_return ErrorStep::reject(rejection(error.requestOptions()));
            case Act::Throw:
                throw std::runtime_error(("thrown by " + name_).toStdString());
            case Act::Pass:
                break;
        }
        co_return ErrorStep::next(std::move(error));
    }

private:
    Response answer(const QString& method, const QString& path) const {
        return Response{.statusCode = 200, .data = {{"from", name_.toStdString()}}, .method = method, .path = path};
    }
    static RequestOptions requestOf(const Response& response) {
        RequestOptions options;
        options.method = response.method;
        options.baseUrl = response.baseUrl;
        options.path = response.path;
        return options;
    }
    NetworkException rejection(const RequestOptions& options) const {
        return NetworkException(NetworkErrorKind::Unknown, "rejected by " + name_, options);
    }

    QString name_;
    Script script_;
    QStringList& log_;
};

TEST(Interceptors, StepsRunInOrderAndEachActionEndsTheChainAsDocumented) {
    struct Case {
        const char* title;
        Script b;
        int serverStatus;
        QStringList expectedLog;
        // Success: the answering interceptor ("server" when the request went through);
        // failure: the message, or the kind's name for the server's own failure.
        bool succeeds;
        QString outcome;
        int serverHits;
    };
    const QStringList requests = {"request:a", "request:b", "request:c"};
    const Case cases[] = {
        {"all pass", {}, 200, requests + QStringList{"response:a", "response:b", "response:c"}, true, "server", 1},
        {"server error", {}, 500, requests + QStringList{"error:a", "error:b", "error:c"}, false, "badResponse", 1},
        {"request resolve", {.onRequest = Act::Resolve}, 200, {"request:a", "request:b"}, true, "b", 0},
        {"request reject", {.onRequest = Act::Reject}, 200, {"request:a", "request:b"}, false, "rejected by b", 0},
        {"request throw",
         {.onRequest = Act::Throw},
         200,
         {"request:a", "request:b", "error:a", "error:b", "error:c"},
         false,
         "thrown by b",
         0},
        {"response resolve",
         {.onResponse = Act::Resolve},
         200,
         requests + QStringList{"response:a", "response:b"},
         true,
         "b",
         1},
        {"response reject",
         {.onResponse = Act::Reject},
         200,
         requests + QStringList{"response:a", "response:b"},
         false,
         "rejected by b",
         1},
        {"response throw",
         {.onResponse = Act::Throw},
         200,
         requests + QStringList{"response:a", "response:b", "error:a", "error:b", "error:c"},
         false,
         "thrown by b",
         1},
        {"error resolve", {.onError = Act::Resolve}, 500, requests + QStringList{"error:a", "error:b"}, true, "b", 1},
        {"error reject",
         {.onError = Act::Reject},
         500,
         requests + QStringList{"error:a", "error:b"},
         false,
         "rejected by b",
         1},
        {"error throw",
         {.onError = Act::Throw},
         500,
         requests + QStringList{"error:a", "error:b", "error:c"},
         false,
         "thrown by b",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedHttpServer server([&](const ReceivedRequest& request) {
            return c.serverStatus == 200 ? ScriptedHttpServer::echo(request)
                                         : ScriptedReply::json(c.serverStatus, {{"message", "Boom"}});
        });
        auto client = clientFor(server);
        QStringList log;
        client->addInterceptor(std::make_shared<ScriptedInterceptor>("a", Script{}, log));
        client->addInterceptor(std::make_shared<ScriptedInterceptor>("b", c.b, log));
        client->addInterceptor(std::make_shared<ScriptedInterceptor>("c", Script{}, log));

        QCoro::Task<Response> task = client->get("/chain");
        if (c.succeeds) {
            const Response response = awaitResponse(std::move(task));
            if (c.outcome == "server") {
                EXPECT_EQ(response.data["headers"]["x-trace"], "a,b,c");
            } else {
                EXPECT_EQ(response.data["from"], c.outcome.toStdString());
            }
        } else {
            const NetworkException error = awaitFailure(std::move(task));
            if (c.outcome == "badResponse") {
                EXPECT_EQ(error.kind(), NetworkErrorKind::BadResponse);
            } else {
                EXPECT_EQ(error.kind(), NetworkErrorKind::Unknown);
                EXPECT_EQ(error.message(), c.outcome);
            }
        }
        EXPECT_EQ(log, c.expectedLog);
        EXPECT_EQ(server.requests().size(), c.serverHits);
    }
}

TEST(Interceptors, ACancelDuringTheRequestStepsStopsThemAndReachesTheErrorSteps) {
    ScriptedHttpServer server;
    auto client = clientFor(server);
    QStringList log;
    CancelToken token;
    client->addInterceptor(std::make_shared<FunctionInterceptor>(
        FunctionInterceptor::Steps{.onRequest = [&](RequestOptions options) -> QCoro::Task<RequestStep> {
                                       log.append("request:cancelling");
                                       token.cancel("signed out");
                                       co_return RequestStep::next(std::move(options));
                                   },
                                   .onError = [&](NetworkException error) -> QCoro::Task<ErrorStep> {
                                       log.append("error:" + networkErrorKindName(error.kind()));
                                       co_return ErrorStep::next(std::move(error));
                                   }}));
    client->addInterceptor(std::make_shared<ScriptedInterceptor>("later", Script{}, log));

    const NetworkException error = awaitFailure(client->get("/x", {.cancelToken = token}));
    EXPECT_EQ(error.kind(), NetworkErrorKind::Cancel);
    EXPECT_EQ(log, QStringList({"request:cancelling", "error:cancel", "error:later"}));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(Interceptors, ExtrasTravelWithTheRequestToEveryStep) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(409, {{"message", "x"}}); });
    auto client = clientFor(server);
    QVariant seenInRequest;
    client->addInterceptor(std::make_shared<FunctionInterceptor>(
        FunctionInterceptor::Steps{.onRequest = [&](RequestOptions options) -> QCoro::Task<RequestStep> {
            seenInRequest = options.extra.value("upload_retry");
            options.extra["seen"] = true;
            co_return RequestStep::next(std::move(options));
        }}));
    HttpOptions options;
    options.extra["upload_retry"] = 1;
    const NetworkException error = awaitFailure(client->post("/x", {.options = options}));
    EXPECT_EQ(seenInRequest, QVariant(1));
    EXPECT_EQ(error.requestOptions().extra.value("upload_retry"), QVariant(1));
    EXPECT_EQ(error.requestOptions().extra.value("seen"), QVariant(true));
    EXPECT_TRUE(server.requests().first().header("upload_retry").isEmpty());
}

// Sends a failed multipart request again through the client, at most twice, as the upload
// safeguard of the backend client will.
class ResendMultipart : public Interceptor {
public:
    explicit ResendMultipart(HttpClient& client) : client_(client) {}

    QCoro::Task<ErrorStep> onError(NetworkException error) override {
        RequestOptions options = error.requestOptions();
        const int attempt = options.extra.value("upload_retry").toInt();
        if (!options.data.isFormData() || attempt >= 2) {
            co_return ErrorStep::next(std::move(error));
        }
        options.extra["upload_retry"] = attempt + 1;
        co_await QCoro::sleepFor(5ms);
        std::optional<NetworkException> failure;
        try {
            co_return ErrorStep::resolve(co_await client_.fetch(options));
        } catch (const NetworkException& again) {
            failure = again;
        }
        co_return ErrorStep::next(std::move(*failure));
    }

private:
    HttpClient& client_;
};

TEST(Interceptors, AnErrorStepResendsAMultipartRequestWithItsBodyRebuilt) {
    QTemporaryDir dir;
    const QString photoPath = dir.filePath("photo.jpg");
    QFile photo(photoPath);
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(QByteArray(70 * 1024, 'j'));
    photo.close();
    FormData form;
    form.addField("folder", "projects/7");
    form.addFile("file", MultipartFile::fromFile(photoPath, {}, "image/jpeg"));
    form.addFile("thumb", MultipartFile::fromBytes("tiny", "t.png", "image/png"));

    for (const int failuresBeforeSuccess : {2, 3}) {
        SCOPED_TRACE(failuresBeforeSuccess);
        int served = 0;
        ScriptedHttpServer server([&](const ReceivedRequest& request) {
            return ++served <= failuresBeforeSuccess ? ScriptedReply::json(503, {{"message", "busy"}})
                                                     : ScriptedHttpServer::echo(request);
        });
        auto client = clientFor(server);
        client->addInterceptor(std::make_shared<ResendMultipart>(*client));

        QCoro::Task<Response> task = client->post("/storage/upload", {.data = form});
        if (failuresBeforeSuccess == 2) {
            const Response response = awaitResponse(std::move(task));
            EXPECT_EQ(response.statusCode, 200);  // the second resend, as the count below shows
        } else {
            const NetworkException error = awaitFailure(std::move(task));  // three tries at most
            EXPECT_EQ(error.kind(), NetworkErrorKind::BadResponse);
            EXPECT_EQ(error.requestOptions().extra.value("upload_retry"), QVariant(2));
        }
        ASSERT_EQ(server.requests().size(), 3);
        QList<QList<QByteArray>> attempts;
        for (const ReceivedRequest& request : server.requests()) {
            QList<QByteArray> parts;
            for (const MultipartPart& part : parseMultipart(request.body, request.header("Content-Type"))) {
                parts.append(part.header("Content-Disposition") + "|" + part.header("Content-Type") + "|" + part.body);
            }
            attempts.append(parts);
        }
        ASSERT_EQ(attempts.first().size(), 3);
        EXPECT_EQ(attempts.first()[1],
                  "form-data; name=\"file\"; filename=\"photo.jpg\"|image/jpeg|" + QByteArray(70 * 1024, 'j'));
        EXPECT_EQ(attempts[1], attempts[0]);
        EXPECT_EQ(attempts[2], attempts[0]);
    }
}

}  // namespace
}  // namespace calvora::testing
