// Cost of one JSON request through the client: three interceptors, the transport to a
// loopback server that answers at once, and the response back through the chain.
//
// Besides the time, it reports how many times the request body was copied on the way
// ("body_copies"): the body is a large JSON value, every copy of it allocates the same
// known number of blocks, so the extra allocations of a request with that body over one
// with an empty body, divided by the allocations of one copy, count the copies.

#include "core/network/http_client.h"
#include "core/network/interceptor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

namespace {

// Allocations made through operator new, the way the JSON library allocates; Qt's own
// containers allocate with malloc and stay out of the count.
std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using namespace calvora;
using namespace std::chrono_literals;

// Answers every request on a kept-alive connection with 200 and "{}", once its body is in.
class LoopbackServer : public QObject {
public:
    LoopbackServer() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

private:
    static void serve(QTcpSocket* socket) {
        QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0) {
                break;
            }
            qsizetype length = 0;
            const QByteArray head = buffer.left(headerEnd).toLower();
            const qsizetype at = head.indexOf("content-length:");
            if (at >= 0) {
                const qsizetype lineEnd = head.indexOf("\r\n", at);
                length = head.mid(at + 15, lineEnd < 0 ? -1 : lineEnd - at - 15).trimmed().toLongLong();
            }
            if (buffer.size() < headerEnd + 4 + length) {
                break;
            }
            buffer.remove(0, headerEnd + 4 + length);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
        }
        socket->setProperty("pending", buffer);
    }

    QTcpServer server_;
};

// A link that does what the program's links do to every request: adds a header.
class HeaderInterceptor : public Interceptor {
public:
    explicit HeaderInterceptor(QString name) : name_(std::move(name)) {}
    QCoro::Task<RequestStep> onRequest(RequestOptions options) override {
        options.headers.set(name_, QStringLiteral("1"));
        co_return RequestStep::next(std::move(options));
    }

private:
    QString name_;
};

QCoro::Task<> settle(QCoro::Task<Response> task, bool& done, QEventLoop& loop) {
    try {
        co_await task;
    } catch (const std::exception& error) {
        qWarning("request failed: %s", error.what());
    }
    done = true;
    loop.quit();
}

void runRequest(HttpClient& client, const Json& body) {
    QEventLoop loop;
    bool done = false;
    QCoro::Task<> settling = settle(client.post(QStringLiteral("/items"), {.data = body}), done, loop);
    if (!done) {
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

Json largeBody() {
    Json items = Json::array();
    for (int i = 0; i < 2000; ++i) {
        items.push_back({{"id", i}, {"name", "slab offcut, polished edge"}, {"width", 1.5 * i}});
    }
    return Json{{"items", std::move(items)}};
}

std::shared_ptr<HttpClient> clientFor(const LoopbackServer& server) {
    HttpClientOptions options;
    options.baseUrl = server.baseUrl();
    options.connectTimeout = 5s;
    options.receiveTimeout = 5s;
    options.headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    auto client = std::make_shared<HttpClient>(options);
    for (const char* name : {"X-First", "X-Second", "X-Third"}) {
        client->addInterceptor(std::make_shared<HeaderInterceptor>(QString::fromLatin1(name)));
    }
    return client;
}

long long allocationsOf(HttpClient& client, const Json& body) {
    const long long before = allocations.load();
    runRequest(client, body);
    return allocations.load() - before;
}

void BM_JsonRequestThroughThreeInterceptors(benchmark::State& state) {
    LoopbackServer server;
    const auto client = clientFor(server);
    const Json body = largeBody();
    const Json small = Json::object();
    // Warm the connection and the client's caches first.
    runRequest(*client, small);
    runRequest(*client, body);

    long long perCopy = 0;
    {
        const long long before = allocations.load();
        Json copy = body;
        perCopy = allocations.load() - before;
        benchmark::DoNotOptimize(copy);
    }
    // The fewest extra allocations over a few rounds: stray allocations of the event loop
    // only ever add.
    long long extra = -1;
    for (int round = 0; round < 5; ++round) {
        const long long withBody = allocationsOf(*client, body);
        const long long without = allocationsOf(*client, small);
        if (extra < 0 || withBody - without < extra) {
            extra = withBody - without;
        }
    }

    for (auto _ : state) {
        runRequest(*client, body);
    }
    state.counters["body_copies"] = static_cast<double>(extra) / static_cast<double>(perCopy);
    state.counters["allocs_per_copy"] = static_cast<double>(perCopy);
}
BENCHMARK(BM_JsonRequestThroughThreeInterceptors)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
