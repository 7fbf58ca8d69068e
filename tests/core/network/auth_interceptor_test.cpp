#include "backend_client_test_support.h"
#include "core/async/run_task.h"
#include "core/network/auth_interceptor.h"
#include "core/storage/secure_storage_provider.h"
#include "network_test_support.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <functional>

namespace calvora::testing {
namespace {

// What a test sets up before one request, and the request itself.
struct HeaderSetup {
    std::optional<QString> token{};
    std::function<void(BackendClientHooks&)> hooks{};
    std::optional<QString> timezone{};
    bool toOtherServer = false;      // an absolute URL on another server
    bool absoluteToBackend = false;  // an absolute URL on the backend's own server
    HttpHeaders callerHeaders{};
    QVariantMap extra{};
};

struct HeaderCase {
    const char* name;
    HeaderSetup setup;
    // Expected header values; an empty text means "absent".
    QList<QPair<QByteArray, QByteArray>> expected;
};

TEST(AuthInterceptorRequest, HeaderRules) {
    const LastKnownPosition lisbon{38.7223, -9.1393, 12.5};
    const HeaderCase cases[] = {
        {"token on a relative path", {.token = "tok-1"}, {{"authorization", "Bearer tok-1"}}},
        {"no token, no authorization", {}, {{"authorization", ""}}},
        {"an empty token is no token", {.token = ""}, {{"authorization", ""}}},
        {"the token replaces the caller's",
         {.token = "tok-1", .callerHeaders = {{"Authorization", "Basic x"}}},
         {{"authorization", "Bearer tok-1"}}},
        {"a request's own token replaces the session's",
         {.token = "tok-1", .extra = {{AuthInterceptor::kBearerTokenExtra, "checked-tok"}}},
         {{"authorization", "Bearer checked-tok"}}},
        {"a request's own token without a session",
         {.extra = {{AuthInterceptor::kBearerTokenExtra, "checked-tok"}}},
         {{"authorization", "Bearer checked-tok"}}},
        {"a request's own token never goes to another server",
         {.token = "tok-1", .toOtherServer = true, .extra = {{AuthInterceptor::kBearerTokenExtra, "checked-tok"}}},
         {{"authorization", ""}}},
        {"absolute URL on the backend's server",
         {.token = "tok-1", .absoluteToBackend = true},
         {{"authorization", "Bearer tok-1"}}},
        {"another server gets no token and no position",
         {.token = "tok-1",
          .hooks = [lisbon](BackendClientHooks& h) { h.lastPosition = [lisbon] { return std::optional(lisbon); }; },
          .toOtherServer = true},
         {{"authorization", ""},
          {"x-latitude", ""},
          {"x-longitude", ""},
          {"x-accuracy", ""},
          {"x-app-state", "foreground"}}},
        {"another server keeps the caller's own authorization",
         {.token = "tok-1", .toOtherServer = true, .callerHeaders = {{"Authorization", "Bearer presigned"}}},
         {{"authorization", "Bearer presigned"}}},
        {"position with accuracy",
         {.hooks = [lisbon](BackendClientHooks& h) { h.lastPosition = [lisbon] { return std::optional(lisbon); }; }},
         {{"x-latitude", "38.7223000"}, {"x-longitude", "-9.1393000"}, {"x-accuracy", "12.50"}}},
        {"position without accuracy",
         {.hooks =
              [](BackendClientHooks& h) {
                  h.lastPosition = [] { return std::optional(LastKnownPosition{1, 2, {}}); };
              }},
         {{"x-latitude", "1.0000000"}, {"x-longitude", "2.0000000"}, {"x-accuracy", ""}}},
        {"screen with a cedilla and an emoji",
         {.hooks =
              [](BackendClientHooks& h) {
                  h.currentScreen = [] { return std::optional<QString>(QString::fromUtf8("Orçamento 😀")); };
                  h.currentRoute = [] { return std::optional<QString>("/quotes/9"); };
              }},
         {{"x-screen", "Or-amento --"}, {"x-screen-route", "/quotes/9"}}},
        {"app state always sent", {}, {{"x-app-state", "foreground"}}},
        {"app state from its tracker",
         {.hooks = [](BackendClientHooks& h) { h.appState = [] { return QString("background"); }; }},
         {{"x-app-state", "background"}}},
        {"facility id when set",
         {.hooks = [](BackendClientHooks& h) { h.activeFacilityId = [] { return std::optional<QString>("7"); }; }},
         {{"x-facility-id", "7"}}},
        {"empty facility id left out",
         {.hooks = [](BackendClientHooks& h) { h.activeFacilityId = [] { return std::optional<QString>(""); }; }},
         {{"x-facility-id", ""}}},
        {"language from the locale holder",
         {.hooks = [](BackendClientHooks& h) { h.localeHeader = [] { return std::optional<QString>("pt-BR"); }; }},
         {{"accept-language", "pt-BR"}}},
        {"the caller's language is kept",
         {.hooks = [](BackendClientHooks& h) { h.localeHeader = [] { return std::optional<QString>("pt-BR"); }; },
          .callerHeaders = {{"Accept-Language", "es"}}},
         {{"accept-language", "es"}}},
        {"time zone", {.timezone = "America/Sao_Paulo"}, {{"x-timezone", "America/Sao_Paulo"}}},
        {"the caller's time zone is kept",
         {.timezone = "America/Sao_Paulo", .callerHeaders = {{"X-Timezone", "UTC"}}},
         {{"x-timezone", "UTC"}}},
    };

    ScriptedHttpServer backend;
    ScriptedHttpServer other;
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        BackendTestServices services;
        if (c.setup.token) {
            services.tokens->setToken(*c.setup.token, QString("u1"));
        }
        if (c.setup.hooks) {
            c.setup.hooks(*services.hooks);
        }
        if (c.setup.timezone) {
            services.timezone->setTimezone(*c.setup.timezone);
        }
        const auto client = backendClientFor(backend, services);
        const QString path = c.setup.toOtherServer       ? other.baseUrl() + "/files/1"
                             : c.setup.absoluteToBackend ? backend.baseUrl() + "/api/v1/files/1"
                                                         : QString("/files/1");
        ScriptedHttpServer& target = c.setup.toOtherServer ? other : backend;
        const qsizetype before = target.requests().size();
        awaitResponse(client->get(path, {.options = {.headers = c.setup.callerHeaders, .extra = c.setup.extra}}));
        ASSERT_EQ(target.requests().size(), before + 1);
        const ReceivedRequest& received = target.requests().last();
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(received.header(name).toStdString(), value.toStdString()) << name.constData();
        }
    }
}

TEST(AuthInterceptorRequest, BackendServerIsSchemeHostAndPort) {
    struct Case {
        const char* base;
        const char* path;
        bool own;
    };
    const Case cases[] = {
        {"https://api.example.test/api/v1", "/clients", true},
        {"https://api.example.test/api/v1", "https://API.example.test/api/v1/files/2", true},
        {"https://api.example.test/api/v1", "https://api.example.test:443/storage/x", true},
        {"https://api.example.test/api/v1", "http://api.example.test/api/v1/files/2", false},
        {"https://api.example.test/api/v1", "https://api.example.test:8443/api/v1", false},
        {"https://api.example.test/api/v1", "https://cdn.example.test/files/2", false},
        {"https://api.example.test/api/v1", "https://api.example.test.evil.test/api/v1", false},
        {"", "https://api.example.test/api/v1/files/2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RequestOptions options;
        options.baseUrl = c.base;
        options.path = c.path;
        EXPECT_EQ(AuthInterceptor::isBackendServer(options), c.own);
    }
}

// A 401 and what it leaves behind.
struct RejectionCase {
    const char* name;
    QString path = "/projects";
    std::optional<QString> cachedToken = "old";
    std::optional<QString> cachedUserId = "u1";
    std::optional<QString> storedToken = "old";
    std::optional<QString> storedUserId = "u1";
    bool inGracePeriod = false;
    bool signingOut = false;
    bool toOtherServer = false;
    bool ownToken = false;  // the request carried a token of its own, not the session's
    // Expected afterwards:
    std::optional<QString> tokenAfter;
    bool storedKeysKept = true;
    int invalidations = 0;
    int adoptions = 0;
};

TEST(AuthInterceptorError, UnauthorizedAdoptsANewerTokenOrInvalidatesTheSession) {
    const RejectionCase cases[] = {
        {.name = "sign-in with a wrong password", .path = "/auth/login", .tokenAfter = "old"},
        {.name = "registration", .path = "/auth/register", .tokenAfter = "old"},
        {.name = "social sign-in", .path = "/auth/social/login", .tokenAfter = "old"},
        {.name = "within the grace period", .inGracePeriod = true, .tokenAfter = "old"},
        {.name = "a newer stored token of the same user", .storedToken = "new", .tokenAfter = "new", .adoptions = 1},
        {.name = "a newer stored token but no cached user",
         .cachedUserId = "",
         .storedToken = "new",
         .tokenAfter = std::nullopt,
         .invalidations = 1},
        {.name = "a newer stored token of another user",
         .storedToken = "new",
         .storedUserId = "u2",
         .tokenAfter = std::nullopt,
         .invalidations = 1},
        {.name = "the stored token is the rejected one",
         .tokenAfter = std::nullopt,
         .storedKeysKept = false,
         .invalidations = 1},
        {.name = "nothing stored",
         .storedToken = std::nullopt,
         .storedUserId = std::nullopt,
         .tokenAfter = std::nullopt,
         .storedKeysKept = false,
         .invalidations = 1},
        {.name = "during a sign-out", .signingOut = true, .tokenAfter = "old", .storedKeysKept = false},
        {.name = "the request carried no token", .cachedToken = std::nullopt, .tokenAfter = std::nullopt},
        {.name = "another server's refusal", .toOtherServer = true, .tokenAfter = "old"},
        {.name = "the refusal of a token being checked", .ownToken = true, .tokenAfter = "old"},
    };

    for (const RejectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimerSource clock;
        BackendTestServices services(clock);
        TokenInvalidationManager& tokens = *services.tokens;
        ScriptedHttpServer backend([](const ReceivedRequest&) {
            return ScriptedReply::json(401, {{"message", "Unauthenticated."}});
        });
        ScriptedHttpServer other([](const ReceivedRequest&) { return ScriptedReply::json(401, Json::object()); });

        const auto storage = services.storage;
        if (c.storedToken) {
            ASSERT_TRUE(runTask(storage->write("auth_token", *c.storedToken)));
        }
        if (c.storedUserId) {
            ASSERT_TRUE(runTask(storage->write("user_id", *c.storedUserId)));
        }
        tokens.setToken(c.cachedToken, c.cachedUserId);
        if (c.cachedToken) {
            tokens.markAuthenticated();
            clock.advance(c.inGracePeriod ? 4999ms : 5000ms);
        }
        if (c.signingOut) {
            tokens.markLoggingOut();
        }
        int invalidations = 0;
        int adoptions = 0;
        tokens.setOnInvalidated([&] { ++invalidations; });
        tokens.setOnTokenAdopted([&](const QString&) { ++adoptions; });

        const auto client = backendClientFor(backend, services);
        const QString path = c.toOtherServer ? other.baseUrl() + c.path : c.path;
        HttpOptions options;
        if (c.toOtherServer) {
            options.headers.set("Authorization", "Bearer old");
        }
        if (c.ownToken) {
            options.extra.insert(AuthInterceptor::kBearerTokenExtra, QString("checked"));
        }
        const NetworkException failure = awaitFailure(client->post(path, {.data = {{"a", 1}}, .options = options}));
        EXPECT_EQ(failure.statusCode(), 401);
        drainEvents();

        EXPECT_EQ(tokens.cachedToken(), c.tokenAfter);
        EXPECT_EQ(invalidations, c.invalidations);
        EXPECT_EQ(adoptions, c.adoptions);
        const bool keysThere = runTask(storage->containsKey("auth_token")) || runTask(storage->containsKey("user_id"));
        EXPECT_EQ(keysThere, c.storedKeysKept && (c.storedToken || c.storedUserId));
        if (c.adoptions > 0) {
            EXPECT_EQ(tokens.cachedUserId(), c.storedUserId);
            backend.setHandler([](const ReceivedRequest& request) { return ScriptedHttpServer::echo(request); });
            awaitResponse(client->get("/me"));
            EXPECT_EQ(backend.requests().last().header("Authorization"), "Bearer new");
        }
    }
}

TEST(TokenInvalidationManager, GracePeriodAndSignOutHoldTheInvalidationBack) {
    ManualTimerSource clock;
    TokenInvalidationManager tokens(clock);
    int calls = 0;
    tokens.setOnInvalidated([&] { ++calls; });

    tokens.setToken(QString("t"), QString("u"));
    EXPECT_FALSE(tokens.isInGracePeriod());
    tokens.markAuthenticated();
    clock.advance(4999ms);
    EXPECT_TRUE(tokens.isInGracePeriod());
    tokens.notifyInvalidation();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tokens.cachedToken(), "t");

    clock.advance(1ms);
    EXPECT_FALSE(tokens.isInGracePeriod());
    tokens.markLoggingOut();
    tokens.notifyInvalidation();
    EXPECT_EQ(calls, 0);

    tokens.finishLoggingOut();
    tokens.notifyInvalidation();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tokens.cachedToken(), std::nullopt);
    EXPECT_EQ(tokens.cachedUserId(), std::nullopt);

    tokens.setToken(std::nullopt, QString("u"));
    EXPECT_EQ(tokens.cachedUserId(), std::nullopt);
}

TEST(AuthInterceptorError, MaintenanceAnswerTellsTheHookAndIsNotReported) {
    BackendTestServices services;
    int maintenance = 0;
    int reports = 0;
    services.hooks->notifyMaintenance = [&] { ++maintenance; };
    services.unexpectedErrors->setOnUnexpectedError([&](const UnexpectedErrorContext&) { ++reports; });
    ScriptedHttpServer backend([](const ReceivedRequest&) {
        return ScriptedReply::json(503, {{"message", "Down for maintenance"}});
    });
    const auto client = backendClientFor(backend, services);
    EXPECT_EQ(awaitFailure(client->get("/projects")).statusCode(), 503);
    EXPECT_EQ(maintenance, 1);
    EXPECT_EQ(reports, 0);
}

TEST(AuthInterceptorError, UnexpectedServerErrorsAreReportedWithTheirContext) {
    BackendTestServices services;
    QList<UnexpectedErrorContext> reports;
    services.unexpectedErrors->setOnUnexpectedError([&](const UnexpectedErrorContext& c) { reports.append(c); });
    int status = 500;
    Json replyBody = {{"message", "Server Error"}};
    ScriptedHttpServer backend([&](const ReceivedRequest&) { return ScriptedReply::json(status, replyBody); });
    const auto client = backendClientFor(backend, services);

    awaitFailure(client->post("/quotes?draft=1", {.data = {{"total", 10}}}));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].method, "POST");
    EXPECT_EQ(reports[0].path, "/quotes?draft=1");
    EXPECT_EQ(reports[0].statusCode, 500);
    ASSERT_NE(reports[0].requestData, nullptr);
    EXPECT_EQ(*reports[0].requestData, Json({{"total", 10}}));
    EXPECT_EQ(reports[0].responseData, replyBody);
    ASSERT_TRUE(reports[0].errorMessage.has_value());

    struct Case {
        const char* name;
        int status;
        QString path;
        Json reply;
        bool reported;
        bool withBody;
    };
    const Case cases[] = {
        {"a support request", 500, "/support/tickets", Json::object(), false, false},
        {"a gateway error", 502, "/clients", Json::object(), false, false},
        {"an origin down", 521, "/clients", Json::object(), false, false},
        {"a client error", 422, "/clients", Json::object(), false, false},
        {"a half-deployed backend",
         500,
         "/clients",
         {{"message", "file_put_contents(/srv/storage/logs/laravel.log): Permission denied"}},
         false,
         false},
        {"a card charge", 500, "/payments/5/charge", Json::object(), true, false},
        {"a password change", 500, "/auth/change-password", Json::object(), true, false},
        {"a mail server setting", 500, "/companies/3/settings/email-template/smtp", Json::object(), true, false},
        {"a payment gateway setting", 500, "/payment-gateways/stripe", Json::object(), true, false},
        {"a plain record", 500, "/clients", Json::object(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case: the repeat window and the cap start again.
        services.unexpectedErrors = std::make_shared<UnexpectedErrorManager>();
        reports.clear();
        services.unexpectedErrors->setOnUnexpectedError(
            [&](const UnexpectedErrorContext& ctx) { reports.append(ctx); });
        const auto caseClient = backendClientFor(backend, services);
        status = c.status;
        replyBody = c.reply;
        awaitFailure(caseClient->put(c.path, {.data = {{"password", "secret-value"}}}));
        ASSERT_EQ(reports.size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(reports[0].requestData != nullptr, c.withBody);
        }
    }
}

TEST(AuthInterceptorError, MultipartBodiesNeverEnterAReport) {
    BackendTestServices services;
    QList<UnexpectedErrorContext> reports;
    services.unexpectedErrors->setOnUnexpectedError([&](const UnexpectedErrorContext& c) { reports.append(c); });
    ScriptedHttpServer backend([](const ReceivedRequest&) { return ScriptedReply::json(500, Json::object()); });
    const auto client = backendClientFor(backend, services);
    FormData form;
    form.addField("name", "photo").addFile("file", MultipartFile::fromBytes("bytes", "a.png", "image/png"));
    awaitFailure(client->post("/projects/1/files", {.data = form}));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].requestData, nullptr);
}

// Two containers (two test programs' worth of state, or a test after another) never see
// each other's session: each client sends its own container's token and time zone and tells
// its own container's maintenance hook.
TEST(BackendClientWiring, EachContainerHasItsOwnSessionAndHooks) {
    ScriptedHttpServer backend([](const ReceivedRequest& request) {
        if (request.path().endsWith("/down")) {
            return ScriptedReply::json(503, {{"message", "Down for maintenance"}});
        }
        return ScriptedHttpServer::echo(request);
    });
    const auto containerOn = [&backend] {
        return std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = {
                                 secureStorageProvider.overrideWithValue(memoryStorage()),
                                 httpClientProvider.overrideWith([&backend](Ref ref) {
                                     HttpClientOptions options = backendHttpClientOptions();
                                     options.baseUrl = backend.baseUrl() + QStringLiteral("/api/v1");
                                     return createBackendHttpClient(backendClientServices(ref), options);
                                 }),
                             }});
    };
    const auto first = containerOn();
    const auto second = containerOn();
    first->read(tokenInvalidationManagerProvider)->setToken(QString("first-token"), QString("u1"));
    first->read(timezoneHeaderCacheProvider)->setTimezone(QString("America/Sao_Paulo"));
    int firstMaintenance = 0;
    int secondMaintenance = 0;
    first->read(backendClientHooksProvider)->notifyMaintenance = [&] { ++firstMaintenance; };
    second->read(backendClientHooksProvider)->notifyMaintenance = [&] { ++secondMaintenance; };

    awaitResponse(second->read(httpClientProvider)->get("/me"));
    EXPECT_EQ(backend.requests().last().header("Authorization"), "");
    EXPECT_EQ(backend.requests().last().header("X-Timezone"), "");
    awaitResponse(first->read(httpClientProvider)->get("/me"));
    EXPECT_EQ(backend.requests().last().header("Authorization"), "Bearer first-token");
    EXPECT_EQ(backend.requests().last().header("X-Timezone"), "America/Sao_Paulo");

    awaitFailure(second->read(httpClientProvider)->get("/down"));
    EXPECT_EQ(firstMaintenance, 0);
    EXPECT_EQ(secondMaintenance, 1);
}

}  // namespace
}  // namespace calvora::testing
