#include "core/geo/cep_lookup_service.h"
#include "core/geo/geocoding_service.h"

#include "core/async/run_task.h"
#include "core/network/scripted_http_server.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

std::shared_ptr<HttpClient> plainClient() {
    return std::make_shared<HttpClient>();
}

// Collects the debug log while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = qInstallMessageHandler(&LogCapture::handle);
        lines().clear();
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

// The value of each query parameter, in order.
QList<QPair<QString, QString>> queryOf(const ReceivedRequest& request) {
    return request.queryItems();
}

QString qParameter(const ReceivedRequest& request) {
    for (const auto& [key, value] : request.queryItems()) {
        if (key == QLatin1String("q"))
            return value;
    }
    return {};
}

QString countryParameter(const ReceivedRequest& request) {
    for (const auto& [key, value] : request.queryItems()) {
        if (key == QLatin1String("countrycodes"))
            return value;
    }
    return QStringLiteral("(absent)");
}

class GeocodingTest : public ::testing::Test {
protected:
    GeocodingService makeService() {
        return GeocodingService(plainClient(),
                                {server.baseUrl() + QStringLiteral("/"), QStringLiteral("ops@example.test")}, timers);
    }
    bool waitForRequests(int count) {
        return runUntil([&] { return server.requests().size() >= count; }, {.timeLimit = 5000ms});
    }

    ScriptedHttpServer server{[](const ReceivedRequest&) { return ScriptedReply::json(200, Json::array()); }};
    ManualTimerSource timers;
};

TEST_F(GeocodingTest, SendsTheDocumentedRequestAndReadsTheFirstResult) {
    server.setHandler([](const ReceivedRequest&) {
        return ScriptedReply::json(200,
                                   Json::parse(R"([{"lat": "41.8781", "lon": "-87.6298", "display_name": "Chicago"},
                                                      {"lat": "0", "lon": "0"}])"));
    });
    GeocodingService service = makeService();
    const auto result = runTask(service.geocode(QStringLiteral("233 S Wacker Dr, Chicago, IL 60606")));
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(result->latitude, 41.8781);
    EXPECT_DOUBLE_EQ(result->longitude, -87.6298);

    ASSERT_EQ(server.requests().size(), 1);
    const ReceivedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.path(), QStringLiteral("/search"));
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("q"), QStringLiteral("233 S Wacker Dr, Chicago, IL 60606")},
        {QStringLiteral("format"), QStringLiteral("json")},
        {QStringLiteral("limit"), QStringLiteral("1")},
        {QStringLiteral("addressdetails"), QStringLiteral("0")},
        {QStringLiteral("countrycodes"), QStringLiteral("us")},
    };
    EXPECT_EQ(queryOf(request), expected);
    EXPECT_EQ(request.header("User-Agent"), QByteArray("Tovrel/1.0 (ops@example.test)"));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    EXPECT_TRUE(request.header("Authorization").isEmpty());

    // Hits are remembered by the trimmed, lower-cased address.
    EXPECT_EQ(runTask(service.geocode(QStringLiteral("  233 s wacker dr, chicago, il 60606 "))), result);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(GeocodingTest, TriesTheVariantsInOrderWithTheCountryGuessAndRemembersTheMiss) {
    GeocodingService service = makeService();
    auto task = service.geocode(QStringLiteral("Rua das Flores, 123, Centro, 01310-100"));
    ASSERT_TRUE(waitForRequests(1));
    // Each further variant waits for the spacing after the one before.
    for (int sent = 1; sent < 3; ++sent) {
        ASSERT_TRUE(runUntil([&] { return timers.pendingCount() == 1 && timers.nextDelay() == 1100ms; },
                             {.timeLimit = 5000ms}));
        timers.advance(1099ms);
        EXPECT_EQ(server.requests().size(), sent);
        timers.advance(1ms);
        ASSERT_TRUE(waitForRequests(sent + 1));
    }
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);

    QStringList queries;
    for (const ReceivedRequest& request : server.requests()) {
        queries << qParameter(request);
        EXPECT_EQ(countryParameter(request), QStringLiteral("br"));
    }
    EXPECT_EQ(queries,
              (QStringList{QStringLiteral("Rua das Flores, 123, Centro, 01310-100"),
                           QStringLiteral("Rua das Flores, 123, Centro"), QStringLiteral("Rua das Flores, Centro")}));

    // The miss is remembered: no further request, however the address is spaced.
    EXPECT_EQ(runTask(service.geocode(QStringLiteral(" RUA DAS FLORES, 123, CENTRO, 01310-100"))), std::nullopt);
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(GeocodingTest, StopsAtTheFirstVariantThatFindsAPlace) {
    server.setHandler([](const ReceivedRequest& request) {
        if (qParameter(request).contains(QStringLiteral("01310")))
            return ScriptedReply::json(200, Json::array());
        return ScriptedReply::json(200, Json::parse(R"([{"lat": "-23.56", "lon": "-46.65"}])"));
    });
    GeocodingService service = makeService();
    auto task = service.geocode(QStringLiteral("Avenida Paulista, 1000, 01310-100"));
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(runUntil([&] { return timers.nextDelay() == 1100ms; }, {.timeLimit = 5000ms}));
    timers.advance(1100ms);
    const auto result = runTask(std::move(task));
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(result->latitude, -23.56);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(GeocodingTest, CountryGuess) {
    struct Case {
        const char* address;
        const char* country;
    };
    const std::vector<Case> cases{
        {"Some Place 04567-120", "br"},
        {"Rodovia BR-101 km 12", "br"},
        {"ALAMEDA SANTOS 200", "br"},
        {"Ruas 12", ""},  // not the whole word
        {"100 Main St, Springfield 62704", "us"},
        {"100 Main, Springfield 62704-1234", ""},
        {"Main Street 9, Springfield", ""},  // a street word but no ZIP code
        {"12 Baker Street, London", ""},
    };
    server.setHandler(
        [](const ReceivedRequest&) { return ScriptedReply::json(200, Json::parse(R"([{"lat": "1", "lon": "2"}])")); });
    GeocodingService service = makeService();
    for (const Case& c : cases) {
        timers.advance(2000ms);  // past the spacing, so each lookup goes out at once
        ASSERT_TRUE(runTask(service.geocode(QString::fromLatin1(c.address))).has_value()) << c.address;
        EXPECT_EQ(countryParameter(server.requests().last()), QString::fromLatin1(c.country)) << c.address;
    }
    EXPECT_EQ(server.requests().size(), qsizetype(cases.size()));
}

TEST_F(GeocodingTest, SpacingCountsFromTheStartOfTheLastRequest) {
    GeocodingService service = makeService();
    EXPECT_EQ(runTask(service.geocode(QStringLiteral("first place"))), std::nullopt);
    EXPECT_EQ(timers.pendingCount(), 0);

    timers.advance(400ms);
    auto task = service.geocode(QStringLiteral("second place"));
    ASSERT_TRUE(runUntil([&] { return timers.pendingCount() == 1; }, {.timeLimit = 5000ms}));
    EXPECT_EQ(timers.nextDelay(), 700ms);
    EXPECT_EQ(server.requests().size(), 1);
    timers.advance(700ms);
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    EXPECT_EQ(server.requests().size(), 2);

    // Long after: no wait at all.
    timers.advance(5000ms);
    const std::size_t started = timers.startedDelays().size();
    EXPECT_EQ(runTask(service.geocode(QStringLiteral("third place"))), std::nullopt);
    for (std::size_t i = started; i < timers.startedDelays().size(); ++i)
        EXPECT_NE(timers.startedDelays()[i], 1100ms);
}

TEST_F(GeocodingTest, BlankAddressesSendNothing) {
    GeocodingService service = makeService();
    EXPECT_EQ(runTask(service.geocode(QString())), std::nullopt);
    EXPECT_EQ(runTask(service.geocode(QStringLiteral(" \t "))), std::nullopt);
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(GeocodingTest, MalformedRepliesGiveNone) {
    struct Case {
        ScriptedReply reply;
        bool logged;
        const char* label;
    };
    const std::vector<Case> cases{
        {ScriptedReply::json(500, Json::object()), false, "server error"},
        {ScriptedReply::json(404, Json::array()), false, "not found"},
        {ScriptedReply::raw(204, {}, "application/json"), false, "no content"},
        {ScriptedReply::json(200, Json::array()), false, "nothing found"},
        {ScriptedReply::raw(200, "<html>busy</html>", "text/html"), true, "not JSON"},
        {ScriptedReply::json(200, Json::object()), true, "an object, not a list"},
        {ScriptedReply::json(200, Json::parse(R"([7])")), true, "a list of numbers"},
        {ScriptedReply::json(200, Json::parse(R"([{"lat": "abc", "lon": "1"}])")), true, "latitude not a number"},
        {ScriptedReply::json(200, Json::parse(R"([{"lat": "1"}])")), true, "no longitude"},
        {ScriptedReply::json(200, Json::parse(R"([{"lat": 1.5, "lon": 2.5}])")), true, "numbers, not texts"},
        {ScriptedReply::json(200, Json::parse(R"([{"lat": "nan", "lon": "1"}])")), true, "not finite"},
        {ScriptedReply::close(), true, "connection dropped"},
    };
    for (const Case& c : cases) {
        server.setHandler([reply = c.reply](const ReceivedRequest&) { return reply; });
        GeocodingService service = makeService();
        LogCapture log;
        EXPECT_EQ(runTask(service.geocode(QStringLiteral("Somewhere"))), std::nullopt) << c.label;
        if (c.logged) {
            ASSERT_EQ(LogCapture::lines().size(), 1) << c.label;
            // The failure is logged; the client's address is not.
            EXPECT_TRUE(LogCapture::lines().first().startsWith(
                QStringLiteral("[GeocodingService] Error geocoding an address: ")))
                << qPrintable(LogCapture::lines().first());
            EXPECT_FALSE(LogCapture::lines().first().contains(QStringLiteral("Somewhere"))) << c.label;
        } else {
            EXPECT_TRUE(LogCapture::lines().isEmpty()) << c.label;
        }
    }
}

TEST_F(GeocodingTest, ASilentServiceIsGivenUpAfterTenSeconds) {
    server.setHandler([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    GeocodingService service = makeService();
    LogCapture log;
    auto task = service.geocode(QStringLiteral("Nowhere"));
    ASSERT_TRUE(waitForRequests(1));
    timers.advance(9999ms);
    EXPECT_FALSE(task.isReady());
    timers.advance(1ms);
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_EQ(LogCapture::lines().first(),
              QStringLiteral("[GeocodingService] Error geocoding an address: The request timed out"));
}

TEST_F(GeocodingTest, BatchGeocodesEachDistinctAddressOnce) {
    server.setHandler([](const ReceivedRequest& request) {
        if (qParameter(request) == QLatin1String("A"))
            return ScriptedReply::json(200, Json::parse(R"([{"lat": "1", "lon": "2"}])"));
        return ScriptedReply::json(200, Json::array());
    });
    GeocodingService service = makeService();
    auto task =
        service.geocodeBatch({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral(" ")});
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(runUntil([&] { return timers.nextDelay() == 1100ms; }, {.timeLimit = 5000ms}));
    timers.advance(1100ms);
    const auto results = runTask(std::move(task));
    EXPECT_EQ(server.requests().size(), 2);
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results.value(QStringLiteral("A")), (GeocodingResult{1, 2}));
    EXPECT_TRUE(results.contains(QStringLiteral("B")));
    EXPECT_EQ(results.value(QStringLiteral("B")), std::nullopt);
    EXPECT_EQ(results.value(QStringLiteral(" ")), std::nullopt);
}

class CepLookupTest : public ::testing::Test {
protected:
    CepLookupService::Options options() {
        return {plainClient(), server.baseUrl() + QStringLiteral("/ws"), CepLookupService::kRequestTimeout, &timers};
    }

    ScriptedHttpServer server{[](const ReceivedRequest&) {
        return ScriptedReply::json(200, Json::parse(R"({"cep": "01310-100", "logradouro": "Avenida Paulista",
            "complemento": "de 612 a 1510 - lado par", "bairro": "Bela Vista", "localidade": "São Paulo",
            "uf": "SP", "ibge": "3550308"})"));
    }};
    ManualTimerSource timers;
};

TEST(CepFormat, ValidatesAndFormatsEightDigits) {
    struct Case {
        const char* input;
        bool valid;
        const char* formatted;
    };
    const std::vector<Case> cases{
        {"01310100", true, "01310-100"}, {"01310-100", true, "01310-100"},  {" 01.310-100 ", true, "01310-100"},
        {"0131010", false, "0131010"},   {"013101000", false, "013101000"}, {"", false, ""},
        {"abc", false, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CepLookupService::isValidCepFormat(QString::fromUtf8(c.input)), c.valid) << c.input;
        EXPECT_EQ(CepLookupService::formatCep(QString::fromUtf8(c.input)), QString::fromUtf8(c.formatted)) << c.input;
    }
}

TEST_F(CepLookupTest, ReadsTheAddressOfAPostalCode) {
    const auto address = runTask(CepLookupService::lookupCep(QStringLiteral("01310-100"), options()));
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(*address, (CepAddress{QStringLiteral("01310-100"), QStringLiteral("Avenida Paulista"),
                                    QStringLiteral("Bela Vista"), QStringLiteral("São Paulo"), QStringLiteral("SP")}));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path(), QStringLiteral("/ws/01310100/json"));
    EXPECT_TRUE(server.requests().first().queryItems().isEmpty());
}

TEST_F(CepLookupTest, FailuresAndUnknownCodesGiveNone) {
    EXPECT_EQ(runTask(CepLookupService::lookupCep(QStringLiteral("1310-100"), options())), std::nullopt);
    EXPECT_EQ(server.requests().size(), 0) << "seven digits send nothing";

    const std::vector<std::pair<ScriptedReply, const char*>> replies{
        {ScriptedReply::json(200, Json::parse(R"({"erro": true})")), "unknown code"},
        {ScriptedReply::json(400, Json::object()), "bad request"},
        {ScriptedReply::raw(200, "<html>", "text/html"), "not JSON"},
        {ScriptedReply::json(200, Json::array()), "not an object"},
        {ScriptedReply::json(200, Json::parse(R"({"cep": "01310-100", "uf": 35})")), "a field is not text"},
        {ScriptedReply::close(), "connection dropped"},
    };
    for (const auto& [reply, label] : replies) {
        server.setHandler([reply = reply](const ReceivedRequest&) { return reply; });
        EXPECT_EQ(runTask(CepLookupService::lookupCep(QStringLiteral("01310100"), options())), std::nullopt) << label;
    }

    // "erro" that is not true, and missing or null fields, still give an address.
    server.setHandler([](const ReceivedRequest&) {
        return ScriptedReply::json(200, Json::parse(R"({"erro": "false", "cep": "01310-100", "bairro": null})"));
    });
    const auto partial = runTask(CepLookupService::lookupCep(QStringLiteral("01310100"), options()));
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(*partial, (CepAddress{QStringLiteral("01310-100"), {}, {}, {}, {}}));
}

TEST_F(CepLookupTest, ASilentServiceIsGivenUp) {
    server.setHandler([](const ReceivedRequest&) { return ScriptedReply::stall(); });
    auto task = CepLookupService::lookupCep(QStringLiteral("01310100"), options());
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 1; }, {.timeLimit = 5000ms}));
    timers.advance(CepLookupService::kRequestTimeout - 1ms);
    EXPECT_FALSE(task.isReady());
    timers.advance(1ms);
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

}  // namespace
}  // namespace calvora
