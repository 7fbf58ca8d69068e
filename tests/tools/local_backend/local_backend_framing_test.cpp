// Requests whose HTTP framing is broken are refused with 400 before anything is written,
// and nothing else sent on that connection is served; a well-framed request still is.
#include <gtest/gtest.h>

#include "local_backend/request_body.h"
#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
        ASSERT_FALSE(token.isEmpty());
    }

    // A POST (to /clients unless told) with the given framing headers, then the bytes after the head.
    QByteArray createClient(const QByteArray& framing, const QByteArray& rest,
                            const QByteArray& target = "/api/v1/clients") const {
        return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token.toUtf8() +
               "\r\nContent-Type: application/json\r\n" + framing + "\r\n" + rest;
    }

    qint64 clientCount() { return backend.server().records().count(QStringLiteral("clients"), 1); }

    BackendFixture backend;
    QString token;
};

const QByteArray kBody = R"({"name":"Ann"})";  // 14 bytes

TEST_F(LocalBackendFramingTest, BrokenFramingIsRefusedAndWritesNothing) {
    struct FramingCase {
        const char* what;
        QByteArray framing;
        QByteArray rest;
        QByteArray target = "/api/v1/clients";
    };
    const FramingCase cases[] = {
        {"negative length", "Content-Length: -5\r\n", kBody},
        {"length beyond any number", "Content-Length: 99999999999999999999999\r\n", kBody},
        {"length that is no number", "Content-Length: fourteen\r\n", kBody},
        {"length with a sign", "Content-Length: +14\r\n", kBody},
        {"two lengths that differ", "Content-Length: 14\r\nContent-Length: 3\r\n", kBody},
        {"chunk size that is no number", "Transfer-Encoding: chunked\r\n", "zz\r\n" + kBody + "\r\n0\r\n\r\n"},
        {"bad size after a good chunk", "Transfer-Encoding: chunked\r\n",
         "e\r\n" + kBody + "\r\nzz\r\nmore\r\n0\r\n\r\n"},
        {"unknown transfer coding", "Transfer-Encoding: gzip\r\n", kBody},
        {"negative length outside the API", "Content-Length: -5\r\n", kBody, "/elsewhere"},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RawExchange exchange =
            exchangeRaw(backend.server().port(), createClient(c.framing, c.rest, c.target), true);
        EXPECT_EQ(exchange.status(), 400) << exchange.received.toStdString();
        EXPECT_TRUE(exchange.body()["message"].is_string());
        EXPECT_EQ(exchange.body()["error_code"], "bad_request_framing");
        EXPECT_TRUE(exchange.closedByServer);
    }
    EXPECT_EQ(clientCount(), 0);
}

TEST_F(LocalBackendFramingTest, NothingAfterBrokenFramingIsServedOnThatConnection) {
    // The bytes after a length the server cannot read could be taken for a request of their own.
    const QByteArray inner = createClient("Content-Length: 14\r\n", kBody);
    const RawExchange exchange =
        exchangeRaw(backend.server().port(), createClient("Content-Length: -5\r\n", inner), true);
    EXPECT_EQ(exchange.status(), 400);
    EXPECT_EQ(exchange.received.count("HTTP/1.1 "), 1) << exchange.received.toStdString();
    EXPECT_EQ(clientCount(), 0);
}

TEST_F(LocalBackendFramingTest, AWellFramedRequestIsServed) {
    const RawExchange exchange =
        exchangeRaw(backend.server().port(), createClient("Content-Length: 14\r\n", kBody), false);
    EXPECT_EQ(exchange.status(), 201) << exchange.received.toStdString();
    EXPECT_EQ(exchange.body()["data"]["name"], "Ann");
    EXPECT_EQ(clientCount(), 1);
}

TEST(LocalBackendFramingRuleTest, LengthMustBeTheBodySizeAndNoTransferCoding) {
    struct RuleCase {
        const char* what;
        QList<QPair<QByteArray, QByteArray>> headers;
        qsizetype bodySize;
        bool accepted;
    };
    const RuleCase cases[] = {
        {"no framing header, no body", {}, 0, true},
        {"zero length, no body", {{"Content-Length", "0"}}, 0, true},
        {"length with blanks around it", {{"content-length", " 14 "}}, 14, true},
        {"the same length twice", {{"Content-Length", "14"}, {"Content-Length", "14"}}, 14, true},
        {"length larger than the body", {{"Content-Length", "15"}}, 14, false},
        {"length smaller than the body", {{"Content-Length", "13"}}, 14, false},
        {"empty length", {{"Content-Length", ""}}, 0, false},
        {"list of lengths", {{"Content-Length", "14, 14"}}, 14, false},
        {"chunked in any case", {{"TRANSFER-ENCODING", "chunked"}}, 14, false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bodyFramingProblem(c.headers, c.bodySize).isEmpty(), c.accepted);
    }
}

}  // namespace
}  // namespace calvora::local_backend::testing
