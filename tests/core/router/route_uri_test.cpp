#include <gtest/gtest.h>

#include "core/router/route_uri.h"

namespace calvora {
namespace {

struct ParseCase {
    const char* text;
    const char* scheme;
    const char* host;
    const char* path;
    const char* query;
    const char* fragment;
    const char* canonical;
};

TEST(RouterUri, ParsesLocations) {
    const ParseCase cases[] = {
        {"/", "", "", "/", "", "", "/"},
        {"", "", "", "/", "", "", "/"},
        {"/quotes/", "", "", "/quotes", "", "", "/quotes"},
        {"/quotes?status=open", "", "", "/quotes", "status=open", "", "/quotes?status=open"},
        {"/quotes/?a=1#top", "", "", "/quotes", "a=1", "top", "/quotes?a=1#top"},
        {"/a#frag?not-a-query", "", "", "/a", "", "frag?not-a-query", "/a#frag?not-a-query"},
        {"/a?", "", "", "/a", "", "", "/a"},
        {"/clients/detail/a%2Fb", "", "", "/clients/detail/a%2Fb", "", "", "/clients/detail/a%2Fb"},
        {"tovrel://projects/42?tab=files", "tovrel", "projects", "/42", "tab=files", "",
         "tovrel://projects/42?tab=files"},
        {"tovrel://projects", "tovrel", "projects", "/", "", "", "tovrel://projects/"},
        {"tovrel://projects/", "tovrel", "projects", "/", "", "", "tovrel://projects/"},
        {"/a:b/c", "", "", "/a:b/c", "", "", "/a:b/c"},
        {"projects", "", "", "projects", "", "", "projects"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RouteUri uri = RouteUri::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(uri.scheme, QString::fromUtf8(c.scheme));
        EXPECT_EQ(uri.host, QString::fromUtf8(c.host));
        EXPECT_EQ(uri.path, QString::fromUtf8(c.path));
        EXPECT_EQ(uri.query, QString::fromUtf8(c.query));
        EXPECT_EQ(uri.fragment, QString::fromUtf8(c.fragment));
        EXPECT_EQ(uri.toString(), QString::fromUtf8(c.canonical));
    }
}

TEST(RouterUri, DecodesQueryParameters) {
    const RouteUri uri = RouteUri::parse(
        "/x?q=hello+world&email=a%40b.c&flag&empty=&dup=1&dup=2&eq=a=b&%C3%A9t%C3%A9=%E2%82%AC&&bad=%zz");
    const QMap<QString, QString> params = uri.queryParameters();
    EXPECT_EQ(params.value("q"), "hello world");
    EXPECT_EQ(params.value("email"), "a@b.c");
    EXPECT_TRUE(params.contains("flag"));
    EXPECT_EQ(params.value("flag"), "");
    EXPECT_TRUE(params.contains("empty"));
    EXPECT_EQ(params.value("dup"), "2");
    EXPECT_EQ(params.value("eq"), "a=b");
    EXPECT_EQ(params.value(QString::fromUtf8("été")), QString::fromUtf8("€"));
    EXPECT_FALSE(params.contains(""));
    EXPECT_TRUE(params.contains("bad"));
    EXPECT_EQ(uri.queryParametersAll().value("dup"), (QStringList{"1", "2"}));
}

TEST(RouterUri, SplitsPathSegments) {
    EXPECT_TRUE(RouteUri::parse("/").pathSegments().isEmpty());
    EXPECT_EQ(RouteUri::parse("/a/b%20c").pathSegments(), (QStringList{"a", "b%20c"}));
    EXPECT_EQ(RouteUri::parse("/a//b").pathSegments(), (QStringList{"a", "", "b"}));
}

TEST(RouterUri, EncodesComponents) {
    EXPECT_EQ(encodeUriComponent("a b/c?d#e&f"), "a%20b%2Fc%3Fd%23e%26f");
    EXPECT_EQ(encodeUriComponent("it's(ok)*!~"), "it's(ok)*!~");
    EXPECT_EQ(encodeQueryComponent("token expired & more"), "token+expired+%26+more");
    EXPECT_EQ(encodeQueryComponent(QString::fromUtf8("é")), "%C3%A9");
    EXPECT_EQ(decodeUriComponent("a%20b%2Fc"), "a b/c");
    EXPECT_EQ(decodeUriComponent("a+b"), "a+b");  // "+" is a space only in queries
    EXPECT_EQ(encodeQuery(QList<std::pair<QString, QString>>{{"b", "x y"}, {"a", "1&2"}}), "b=x+y&a=1%262");
    EXPECT_EQ(encodeQuery(QMap<QString, QString>{}), "");
    // What encodeQuery writes, queryParameters reads back.
    const QMap<QString, QString> original{{"gcal_error", "access denied: 100% sure"}, {"n", QString::fromUtf8("São")}};
    EXPECT_EQ(RouteUri::parse("/s?" + encodeQuery(original)).queryParameters(), original);
}

}  // namespace
}  // namespace calvora
