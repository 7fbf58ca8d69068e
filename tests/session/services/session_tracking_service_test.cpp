#include "core/async/run_task.h"
#include "core/constants/api_constants.h"
#include "core/network/backend_http_client.h"
#include "core/network/token_invalidation_manager.h"
#include "session/services/session_tracking_service.h"
#include "core/storage/secure_storage.h"
#include "local_backend_test_support.h"
#include "scripted_http_server.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

// `tokens`: the session's token gate (none: a gate without a token).
std::shared_ptr<ApiClient> apiOn(const QString& baseUrl, std::shared_ptr<TokenInvalidationManager> tokens = nullptr) {
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = baseUrl;
    options.connectTimeout = 5s;
    options.sendTimeout = 5s;
    options.receiveTimeout = 5s;
    auto storage = std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
    return std::make_shared<ApiClient>(
        createBackendHttpClient(BackendClientServices{.storage = storage, .tokens = std::move(tokens)}, options));
}

// Runs the event loop until the server has seen `count` requests (or 5 s passed).
bool serverSaw(const ScriptedHttpServer& server, qsizetype count) {
    return runUntil([&] { return server.requests().size() >= count; });
}

TEST(SessionTracking, StartOpensASessionOnlyWithASessionId) {
    struct Case {
        const char* name;
        Json reply;
        std::optional<QString> id;
    };
    const Case cases[] = {
        {"id inside data", {{"success", true}, {"data", {{"session_id", "s-1"}}}}, QString("s-1")},
        {"id at the top", {{"session_id", "s-2"}}, QString("s-2")},
        {"a numeric id", {{"data", {{"session_id", 42}}}}, QString("42")},
        {"no id", {{"data", {{"id", 5}}}}, std::nullopt},
        {"a list", Json::array({1}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHttpServer server([&c](const ReceivedRequest&) { return ScriptedReply::json(201, c.reply); });
        ManualTimerSource timers;
        const auto service = std::make_shared<SessionTrackingService>(apiOn(server.baseUrl() + "/api/v1"), timers);
        runTask(service->startSession());
        EXPECT_EQ(service->isActive(), c.id.has_value());
        EXPECT_EQ(service->sessionId(), c.id);
        EXPECT_EQ(timers.pendingCount(), c.id ? 1 : 0);

        ASSERT_EQ(server.requests().size(), 1);
        const ReceivedRequest& start = server.requests()[0];
        EXPECT_EQ(start.method, "POST");
        EXPECT_EQ(start.path(), "/api/v1/sessions/start");
        const Json body = Json::parse(start.body.toStdString());
        EXPECT_EQ(body["platform"], "linux");
        EXPECT_TRUE(body.contains("device_name"));
        EXPECT_TRUE(body.contains("app_version"));
        // Once open, a second start sends nothing.
        runTask(service->startSession());
        EXPECT_EQ(server.requests().size(), c.id ? 1 : 2);
    }
}

TEST(SessionTracking, HeartbeatEveryMinuteUntilTheBackendForgetsTheSession) {
    int heartbeatStatus = 200;
    int started = 0;
    ScriptedHttpServer server([&](const ReceivedRequest& request) {
        if (request.path().endsWith("/sessions/start")) {
            ++started;
            return ScriptedReply::json(201, {{"data", {{"session_id", "s" + std::to_string(started)}}}});
        }
        return ScriptedReply::json(heartbeatStatus,
                                   {{"message", heartbeatStatus == 404 ? "Session not found." : "ok"}});
    });
    ManualTimerSource timers;
    const auto service = std::make_shared<SessionTrackingService>(apiOn(server.baseUrl() + "/api/v1"), timers);
    runTask(service->startSession());
    ASSERT_EQ(service->sessionId(), "s1");

    timers.advance(59999ms);
    EXPECT_EQ(server.requests().size(), 1);
    timers.advance(1ms);
    ASSERT_TRUE(serverSaw(server, 2));
    EXPECT_EQ(server.requests()[1].path(), "/api/v1/sessions/s1/heartbeat");
    EXPECT_TRUE(server.requests()[1].body.isEmpty());

    // Other failures leave the session and its heartbeat running.
    heartbeatStatus = 500;
    timers.advance(60s);
    ASSERT_TRUE(serverSaw(server, 3));
    runUntil([] { return false; }, {.timeLimit = Milliseconds(50)});
    EXPECT_TRUE(service->isActive());
    EXPECT_EQ(timers.pendingCount(), 1);

    heartbeatStatus = 404;
    timers.advance(60s);
    ASSERT_TRUE(serverSaw(server, 4));
    ASSERT_TRUE(runUntil([&] { return !service->isActive(); }));
    EXPECT_EQ(service->sessionId(), std::nullopt);
    EXPECT_EQ(timers.pendingCount(), 0);

    // The next resume opens a new one.
    runTask(service->startSession());
    EXPECT_EQ(service->sessionId(), "s2");
}

TEST(SessionTracking, EndReturnsWithinFourSecondsWhenTheBackendIsSilent) {
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        if (request.path().endsWith("/sessions/start")) {
            return ScriptedReply::json(201, {{"session_id", "s1"}});
        }
        return ScriptedReply::stall();
    });
    ManualTimerSource timers;
    const auto service = std::make_shared<SessionTrackingService>(apiOn(server.baseUrl() + "/api/v1"), timers);
    runTask(service->startSession());
    ASSERT_TRUE(service->isActive());

    runTask(service->endSession(), {.timeLimit = Milliseconds(3000), .fakeTimers = &timers});
    EXPECT_FALSE(service->isActive());
    EXPECT_EQ(service->sessionId(), std::nullopt);
    EXPECT_EQ(timers.startedDelays().back(), 4000ms);
    // The abandoned request still goes out.
    ASSERT_TRUE(serverSaw(server, 2));
    EXPECT_EQ(server.requests()[1].path(), "/api/v1/sessions/s1/end");
    // The heartbeat is gone too.
    timers.advance(180s);
    runUntil([] { return false; }, {.timeLimit = Milliseconds(50)});
    EXPECT_EQ(server.requests().size(), 2);

    // Without an open session an end sends nothing.
    runTask(service->endSession(), {.timeLimit = Milliseconds(3000), .fakeTimers = &timers});
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(SessionTracking, ASessionOpenedAfterItsEndIsClosedAgain) {
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        if (request.path().endsWith("/sessions/start")) {
            return ScriptedReply::json(201, {{"session_id", "late"}});
        }
        return ScriptedReply::json(200, Json::object());
    });
    ManualTimerSource timers;
    const auto service = std::make_shared<SessionTrackingService>(apiOn(server.baseUrl() + "/api/v1"), timers);
    QCoro::Task<> starting = service->startSession();
    // Signed out while the start was on its way.
    runTask(service->endSession());
    runTask(std::move(starting));
    EXPECT_FALSE(service->isActive());
    EXPECT_EQ(timers.pendingCount(), 0);
    ASSERT_TRUE(serverSaw(server, 2));
    EXPECT_EQ(server.requests()[1].path(), "/api/v1/sessions/late/end");
}

// The provider's disposal stops the service for good: a start answered afterwards opens
// nothing and starts no timer (the timer source may be gone with the program by then).
TEST(SessionTracking, AStartAnsweredAfterTheServiceStoppedOpensNothing) {
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        if (request.path().endsWith("/sessions/start")) {
            return ScriptedReply::json(201, {{"session_id", "late"}});
        }
        return ScriptedReply::json(200, Json::object());
    });
    ManualTimerSource timers;
    const auto service = std::make_shared<SessionTrackingService>(apiOn(server.baseUrl() + "/api/v1"), timers);
    QCoro::Task<> starting = service->startSession();
    service->stopHeartbeat();
    runTask(std::move(starting));
    EXPECT_FALSE(service->isActive());
    EXPECT_EQ(timers.pendingCount(), 0);
    ASSERT_TRUE(serverSaw(server, 2)) << "the session the backend opened is closed again";
    EXPECT_EQ(server.requests()[1].path(), "/api/v1/sessions/late/end");
    runTask(service->startSession());
    EXPECT_EQ(server.requests().size(), 2) << "a stopped service opens no new session";
}

// The whole road on the local stand-in backend: signed-in requests, the envelope, and a
// heartbeat of an ended session answered 404.
TEST(SessionTracking, AgainstTheLocalBackend) {
    local_backend::testing::BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString token = backend.createOwnerWithCompany("owner@example.test", "Stone Works");
    ASSERT_FALSE(token.isEmpty());
    auto tokens = std::make_shared<TokenInvalidationManager>();
    tokens->setToken(token, QString("1"));

    ManualTimerSource timers;
    const auto api = apiOn(backend.client().baseUrl(), tokens);
    const auto service = std::make_shared<SessionTrackingService>(api, timers);
    runTask(service->startSession());
    ASSERT_TRUE(service->isActive());
    const QString id = *service->sessionId();

    timers.advance(60s);
    runUntil([] { return false; }, {.timeLimit = Milliseconds(200)});
    EXPECT_TRUE(service->isActive());

    runTask(service->endSession(), {.timeLimit = Milliseconds(3000), .fakeTimers = &timers});
    EXPECT_FALSE(service->isActive());
    QCoro::Task<Response> lateBeat = api->post(ApiConstants::sessionHeartbeat(id));
    try {
        runTask(std::move(lateBeat));
        ADD_FAILURE() << "the ended session still beats";
    } catch (const NetworkException& error) {
        EXPECT_EQ(error.statusCode(), 404);
    }
}

}  // namespace
}  // namespace calvora
