#include "core/network/api_client.h"
#include "core/network/cancel_token.h"
#include "core/network/http_headers.h"
#include "core/network/request_options.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace calvora {
namespace {

using namespace std::chrono_literals;

TEST(RequestOptionsUri, JoinsBaseAndPathAndAppendsTheQuery) {
    struct Case {
        const char* base;
        const char* path;
        Json query;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/api/v1", "/clients", nullptr, "http://h/api/v1/clients"},
        {"http://h/api/v1/", "/clients", nullptr, "http://h/api/v1/clients"},
        {"http://h/api/v1/", "clients", nullptr, "http://h/api/v1/clients"},
        {"http://h/api/v1", "clients", nullptr, "http://h/api/v1/clients"},
        {"http://h/api/v1", "", nullptr, "http://h/api/v1"},
        {"http://h/api/v1", "https://other.example/x", nullptr, "https://other.example/x"},
        {"http://h/api/v1", "HTTP://other.example/x", nullptr, "http://other.example/x"},
        {"http://h/api/v1", "/search?q=a", {{"page", 2}}, "http://h/api/v1/search?q=a&page=2"},
        {"http://h/api/v1", "/clients", Json::object(), "http://h/api/v1/clients"},
    };
    for (const Case& c : cases) {
        RequestOptions options;
        options.baseUrl = QString::fromUtf8(c.base);
        options.path = QString::fromUtf8(c.path);
        options.queryParameters = c.query;
        EXPECT_EQ(options.uri().toString(QUrl::FullyEncoded).toStdString(), c.expected) << c.base << " + " << c.path;
    }
}

TEST(QueryEncoding, KeepsOrderAndEncodesEveryKindOfValue) {
    struct Case {
        Json parameters;
        const char* expected;
    };
    const Case cases[] = {
        {{{"b", 1}, {"a", 2}}, "b=1&a=2"},
        {{{"active", true}, {"deleted", false}}, "active=true&deleted=false"},
        {{{"ratio", 2.5}, {"whole", 2.0}}, "ratio=2.5&whole=2.0"},
        {{{"filter[name]", "Ana"}}, "filter%5Bname%5D=Ana"},
        {{{"q", "a b+c&d=e/é"}}, "q=a%20b%2Bc%26d%3De%2F%C3%A9"},
        {{{"id", {1, 2}}}, "id=1&id=2"},
        {{{"filter", {{"from", "2024-01-01"}, {"to", "2024-02-01"}}}},
         "filter%5Bfrom%5D=2024-01-01&filter%5Bto%5D=2024-02-01"},
        {{{"rows", Json::array({Json{{"x", 1}}})}}, "rows%5B0%5D%5Bx%5D=1"},
        {{{"empty", nullptr}}, "empty="},
        {Json::array({1, 2}), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeQueryParameters(c.parameters).toStdString(), c.expected) << c.parameters.dump();
    }
}

TEST(HttpHeadersTest, NamesCompareWithoutCaseAndKeepTheirPlace) {
    HttpHeaders headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    headers.set("accept", "text/plain");
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers.entries().first(), HttpHeaders::Entry("accept", "text/plain"));
    EXPECT_TRUE(headers.contains("ACCEPT"));

    headers.add("Set-Cookie", "a=1");
    headers.add("set-cookie", "b=2");
    EXPECT_EQ(headers.values("SET-COOKIE"), QStringList({"a=1", "b=2"}));
    headers.set("Set-Cookie", "c=3");
    EXPECT_EQ(headers.values("set-cookie"), QStringList({"c=3"}));

    HttpHeaders call{{"content-type", "text/csv"}, {"X-Screen", "Quotes"}};
    headers.merge(call);
    EXPECT_EQ(headers.value("Content-Type"), "text/csv");
    EXPECT_EQ(headers.value("x-screen"), "Quotes");

    headers.remove("CONTENT-TYPE");
    EXPECT_FALSE(headers.contains("content-type"));
    EXPECT_EQ(headers.value("missing"), QString());
}

TEST(CancelTokenTest, NotifiesOnceAndRespectsUnsubscribing) {
    CancelToken token;
    int first = 0;
    int second = 0;
    int secondId = 0;
    token.subscribe([&] {
        ++first;
        token.unsubscribe(secondId);  // a listener may end another's subscription
    });
    secondId = token.subscribe([&] { ++second; });
    const int removed = token.subscribe([] { FAIL() << "unsubscribed listener ran"; });
    token.unsubscribe(removed);

    CancelToken copy = token;
    copy.cancel("user left");
    token.cancel("second reason");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(token.reason(), "user left");

    int late = 0;
    token.subscribe([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST(BackendClientOptions, UseTheEnvironmentRootAndThirtySecondLimits) {
    const QByteArray saved = qgetenv("CALVORA_API_BASE_URL");
    qputenv("CALVORA_API_BASE_URL", "http://127.0.0.1:9/api/v1");
    const HttpClientOptions options = backendHttpClientOptions();
    EXPECT_EQ(options.baseUrl, "http://127.0.0.1:9/api/v1");
    EXPECT_EQ(options.connectTimeout, 30s);
    EXPECT_EQ(options.sendTimeout, 30s);
    EXPECT_EQ(options.receiveTimeout, 30s);
    EXPECT_EQ(options.headers.value("Accept"), "application/json");
    EXPECT_EQ(options.headers.value("Content-Type"), "application/json");

    qputenv("CALVORA_API_BASE_URL", "");
    EXPECT_TRUE(apiBaseUrl().endsWith("/api/v1")) << apiBaseUrl().toStdString();
    if (saved.isNull()) {
        qunsetenv("CALVORA_API_BASE_URL");
    } else {
        qputenv("CALVORA_API_BASE_URL", saved);
    }
}

}  // namespace
}  // namespace calvora
