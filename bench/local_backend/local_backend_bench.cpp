// Requests per second of the local backend, served by the real program in its own process
// on loopback, with this program as the load: a list of 1,000 records in one reply, a page
// of that list, and single-record reads. Every run is bounded in requests and in time.
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <memory>

#include <benchmark/benchmark.h>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/local_backend_server.h"
#include "local_backend/record_store.h"

namespace {

using namespace calvora;
using namespace calvora::local_backend;

constexpr int kRecordCount = 1000;
constexpr int kInFlight = 6;  // QNetworkAccessManager's connections per host
constexpr int kBatchTimeoutMs = 30000;

struct BenchBackend {
    QTemporaryDir dir;
    QProcess process;
    QString baseUrl;
    QString token;
    QList<qint64> recordIds;
    QString error;
};

BenchBackend* benchBackend = nullptr;

// Fills a database with one company and 1,000 client records, then starts the program on it.
bool startBenchBackend(BenchBackend& backend) {
    const QString database = backend.dir.filePath(QStringLiteral("bench.db"));
    {
        LocalBackendOptions options;
        options.databasePath = database;
        options.passwordIterations = 1000;
        LocalBackendServer server(options);
        if (!server.openDatabase(&backend.error))
            return false;
        BackendTransaction transaction(server.database());
        NewUser owner{QStringLiteral("bench@example.test"), QStringLiteral("bench-password"), QStringLiteral("Bench"),
                      QStringLiteral("fabricator"), Json::object()};
        const qint64 userId = server.accounts().createUser(owner);
        const qint64 companyId = server.accounts().createCompany(userId, {{"name", "Bench Stone"}});
        for (int i = 0; i < kRecordCount; ++i) {
            const Json record = server.records().insert(QStringLiteral("clients"), companyId,
                                                        {{"name", "Client " + std::to_string(i)},
                                                         {"email", "client" + std::to_string(i) + "@example.test"},
                                                         {"phone", "+1 555 01" + std::to_string(1000 + i)},
                                                         {"status", i % 3 == 0 ? "inactive" : "active"},
                                                         {"address", std::to_string(i) + " Quarry Road"},
                                                         {"city", "Granite Falls"},
                                                         {"notes", "Prefers honed finishes; call before delivery."},
                                                         {"credit_limit", 5000.0 + i}});
            backend.recordIds.append(record["id"].get<qint64>());
        }
        backend.token = server.accounts().startSession(userId);
        transaction.commit();
        server.stop();
    }
    backend.process.start(QStringLiteral(CALVORA_LOCAL_BACKEND_PROGRAM),
                          {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), database});
    if (!backend.process.waitForStarted(10000)) {
        backend.error = QStringLiteral("the program did not start");
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api/v1)"));
    QString output;
    while (backend.baseUrl.isEmpty() && backend.process.waitForReadyRead(10000)) {
        output += QString::fromUtf8(backend.process.readAllStandardOutput());
        const auto match = listening.match(output);
        if (match.hasMatch())
            backend.baseUrl = match.captured(1);
    }
    if (backend.baseUrl.isEmpty())
        backend.error = QStringLiteral("the program did not listen: ") + output;
    return !backend.baseUrl.isEmpty();
}

void stopBenchBackend(BenchBackend& backend) {
    if (backend.process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(backend.process.processId()), SIGTERM);
    if (!backend.process.waitForFinished(10000)) {
        backend.process.kill();
        backend.process.waitForFinished(5000);
    }
}

// Sends `count` GETs with `kInFlight` outstanding; false (with a reason) on any failure.
bool runBatch(QNetworkAccessManager& manager, int count, const std::function<QString(int)>& pathFor,
              qint64 expectedMinBytes, QString* failure, qint64* bytes) {
    int sent = 0;
    int finished = 0;
    bool ok = true;
    QEventLoop loop;
    std::function<void()> sendNext = [&] {
        const int index = sent++;
        QNetworkRequest request(QUrl(benchBackend->baseUrl + pathFor(index)));
        request.setRawHeader("Authorization", "Bearer " + benchBackend->token.toUtf8());
        request.setRawHeader("Accept", "application/json");
        QNetworkReply* reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->readAll();
            if (status != 200 || body.size() < expectedMinBytes) {
                ok = false;
                *failure = QStringLiteral("status %1, %2 bytes").arg(status).arg(body.size());
            }
            *bytes += body.size();
            reply->deleteLater();
            ++finished;
            if (!ok || finished == count) {
                loop.quit();
            } else if (sent < count) {
                sendNext();
            }
        });
    };
    for (int i = 0; i < kInFlight && sent < count; ++i)
        sendNext();
    QTimer::singleShot(kBatchTimeoutMs, &loop, [&] {
        ok = false;
        *failure = QStringLiteral("timed out");
        loop.quit();
    });
    loop.exec();
    return ok && finished == count;
}

void runRequests(benchmark::State& state, int perIteration, const std::function<QString(int)>& pathFor,
                 qint64 expectedMinBytes) {
    if (!benchBackend || benchBackend->baseUrl.isEmpty()) {
        state.SkipWithError(benchBackend ? benchBackend->error.toStdString().c_str() : "no backend");
        return;
    }
    QNetworkAccessManager manager;
    qint64 bytes = 0;
    QString failure;
    // Warm the connections so the figures are of a running client.
    if (!runBatch(manager, kInFlight, pathFor, expectedMinBytes, &failure, &bytes)) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    bytes = 0;
    int offset = 0;
    for (auto _ : state) {
        if (!runBatch(
                manager, perIteration, [&](int i) { return pathFor(offset + i); }, expectedMinBytes, &failure,
                &bytes)) {
            state.SkipWithError(failure.toStdString().c_str());
            return;
        }
        offset += perIteration;
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * perIteration, benchmark::Counter::kIsRate);
    state.counters["reply_bytes"] =
        benchmark::Counter(static_cast<double>(bytes) / (state.iterations() * perIteration));
}

void BM_ListOfThousandRecords(benchmark::State& state) {
    runRequests(
        state, 20, [](int) { return QStringLiteral("/clients?per_page=1000"); }, 200000);
}
BENCHMARK(BM_ListOfThousandRecords)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PageOfTwentyFromThousand(benchmark::State& state) {
    runRequests(
        state, 200,
        [](int i) { return QStringLiteral("/clients?per_page=20&page=%1").arg(1 + i % (kRecordCount / 20)); }, 4000);
}
BENCHMARK(BM_PageOfTwentyFromThousand)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SingleRecordRead(benchmark::State& state) {
    runRequests(
        state, 500,
        [](int i) {
            return QStringLiteral("/clients/%1").arg(benchBackend->recordIds[i % benchBackend->recordIds.size()]);
        },
        200);
}
BENCHMARK(BM_SingleRecordRead)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto backend = std::make_unique<BenchBackend>();
    benchBackend = backend.get();
    if (!startBenchBackend(*backend)) {
        std::fprintf(stderr, "local_backend_bench: %s\n", qPrintable(backend->error));
    }
    benchmark::RunSpecifiedBenchmarks();
    stopBenchBackend(*backend);
    benchBackend = nullptr;
    benchmark::Shutdown();
    return 0;
}
