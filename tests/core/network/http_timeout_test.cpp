#include "network_test_support.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

// A loopback port whose listen queue is full: the kernel drops further connection attempts,
// so a client waits in the handshake as it would for an unreachable host.
class FullBacklogPort {
public:
    FullBacklogPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < 8; ++i) {
            auto* filler = new QTcpSocket;
            fillers_.append(filler);
            filler->connectToHost(QHostAddress::LocalHost, port_);
            if (!filler->waitForConnected(150)) {
                full_ = true;
                return;
            }
        }
    }
    ~FullBacklogPort() {
        qDeleteAll(fillers_);
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool isFull() const { return full_; }
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
    bool full_ = false;
    QList<QTcpSocket*> fillers_;
};

TEST(HttpTimeouts, NoConnectionInTimeIsAConnectionTimeout) {
    FullBacklogPort port;
    if (!port.isFull()) {
        GTEST_SKIP() << "this kernel accepted every connection; the listen queue could not be filled";
    }
    HttpClient client({.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port.port()),
                       .connectTimeout = 300ms,
                       .sendTimeout = 5s,
                       .receiveTimeout = 5s});
    QElapsedTimer clock;
    clock.start();
    const NetworkException error = awaitFailure(client.get("/x"));
    EXPECT_EQ(error.kind(), NetworkErrorKind::ConnectionTimeout) << error.message().toStdString();
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST(HttpTimeouts, AStalledUploadIsASendTimeout) {
    ScriptedHttpServer server;
    server.setReadsBodies(false);
    auto client = clientFor(server);
    HttpOptions options;
    options.sendTimeout = 300ms;
    QElapsedTimer clock;
    clock.start();
    const NetworkException error = awaitFailure(client->post(
        "/storage/upload", {.data = RequestData::fromBytes(QByteArray(16 * 1024 * 1024, 'b')), .options = options}));
    EXPECT_EQ(error.kind(), NetworkErrorKind::SendTimeout) << error.message().toStdString();
    EXPECT_LT(clock.elapsed(), 4000);
}

TEST(HttpTimeouts, AStalledAnswerIsAReceiveTimeout) {
    const ScriptedReply replies[] = {ScriptedReply::stall(), ScriptedReply::headersThenStall("partial body")};
    for (const ScriptedReply& reply : replies) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return reply; });
        auto client = clientFor(server);
        HttpOptions options;
        options.receiveTimeout = 300ms;  // replaces the client's 5 s for this request
        QElapsedTimer clock;
        clock.start();
        const NetworkException error =
            awaitFailure(client->post("/quotes", {.data = Json{{"id", 1}}, .options = options}));
        EXPECT_EQ(error.kind(), NetworkErrorKind::ReceiveTimeout) << error.message().toStdString();
        EXPECT_GE(clock.elapsed(), 250);
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(error.response().has_value());
    }
}

TEST(HttpTimeouts, TheReceiveLimitIsForSilenceNotForTheWholeAnswer) {
    const QByteArray body(4000, 's');
    ScriptedHttpServer server([&](const ReceivedRequest&) { return ScriptedReply::trickle(body, 5, 120); });
    auto client = clientFor(server);
    client->options().receiveTimeout = 400ms;
    QElapsedTimer clock;
    clock.start();
    const Response response = awaitResponse(client->get("/slow-but-steady"));
    EXPECT_EQ(response.bytes, body);
    EXPECT_GT(clock.elapsed(), 400);  // longer in total than the limit, never silent that long
}

}  // namespace
}  // namespace calvora::testing

namespace calvora::testing {
namespace {

// The network layer opens at most six connections to one server and queues further
// requests; waiting in that queue is not a connection that fails to come up.
TEST(HttpTimeouts, WaitingForAFreeConnectionIsNotAConnectionTimeout) {
    ScriptedHttpServer server([&](const ReceivedRequest& request) {
        if (request.path().endsWith("/slow")) {
            return ScriptedReply::trickle("done", 1, 700);
        }
        return ScriptedHttpServer::echo(request);
    });
    auto client = clientFor(server);
    client->options().connectTimeout = 300ms;
    std::vector<QCoro::Task<Response>> slow;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(client->get("/slow"));
    }
    const Response queued = awaitResponse(client->get("/queued"));
    EXPECT_EQ(queued.data["path"], "/api/v1/queued");
    for (QCoro::Task<Response>& task : slow) {
        EXPECT_EQ(awaitResponse(std::move(task)).bytes, "done");
    }
}

}  // namespace
}  // namespace calvora::testing
