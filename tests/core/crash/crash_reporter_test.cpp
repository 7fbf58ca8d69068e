#include "core/crash/crash_reporter.h"

#include "core/async/run_task.h"
#include "core/crash/crash_noise_rules.h"
#include "core/crash/fatal_signal_report.h"
#include "core/json/json_io.h"
#include "core/network/scripted_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "support/qt_printers.h"

namespace calvora {
namespace {

using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

// The directory the dying child writes to: the parent picks it and hands it down through
// the environment, since the death test runs this test again in a new process.
class FatalReportDirectory {
public:
    FatalReportDirectory() {
        path_ = qEnvironmentVariable(kVariable);
        if (path_.isEmpty()) {
            owned_.emplace();
            path_ = owned_->path();
            qputenv(kVariable, path_.toUtf8());
        }
    }
    ~FatalReportDirectory() {
        if (owned_) {
            qunsetenv(kVariable);
        }
    }
    const QString& path() const { return path_; }

private:
    static constexpr const char* kVariable = "CALVORA_TEST_FATAL_REPORT_DIR";
    std::optional<QTemporaryDir> owned_;
    QString path_;
};

QString storeDsn(const ScriptedHttpServer& server) {
    return QStringLiteral("http://public-key@127.0.0.1:%1/42").arg(server.port());
}

void pumpUntil(const std::function<bool()>& done) {
    EXPECT_TRUE(QTest::qWaitFor(done, 5000));
}

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { reporter.stop(); }
    CrashReporter reporter;
};

TEST_F(CrashReporterTest, FatalSignalReportIsWrittenThenSentAtTheNextStartAndRemoved) {
    FatalReportDirectory directory;
    EXPECT_EXIT(
        {
            installFatalSignalHandlers(directory.path(), QStringLiteral("0.1.0+1"));
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const QStringList reports = pendingFatalReportFiles(directory.path());
    ASSERT_EQ(reports.size(), 1);
    const std::optional<FatalSignalReport> report = readFatalSignalReport(reports.first());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signalName, QStringLiteral("SIGSEGV"));
    EXPECT_EQ(report->release, QStringLiteral("0.1.0+1"));
    EXPECT_FALSE(report->frames.isEmpty());

    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(200, Json{{"id", "1"}}); });
    bool ran = false;
    runTask(reporter.start({.dsn = storeDsn(server),
                            .release = QStringLiteral("0.1.0+1"),
                            .reportDirectory = directory.path(),
                            .installSignalHandlers = false},
                           [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(reporter.isEnabled());
    pumpUntil([&] { return pendingFatalReportFiles(directory.path()).isEmpty() && !server.requests().isEmpty(); });
    ASSERT_EQ(server.requests().size(), 1);
    const ReceivedRequest& sent = server.requests().first();
    EXPECT_EQ(sent.path(), QStringLiteral("/api/42/store/"));
    EXPECT_TRUE(QString::fromUtf8(sent.header("X-Sentry-Auth")).contains(QStringLiteral("sentry_key=public-key")));
    const Json body = parseJson(QByteArrayView(sent.body)).valueOr(Json());
    EXPECT_EQ(body["level"], "fatal");
    EXPECT_EQ(body["environment"], "production");
    EXPECT_EQ(body["exception"]["values"][0]["type"], "SIGSEGV");
    EXPECT_TRUE(pendingFatalReportFiles(directory.path()).isEmpty());
}

TEST_F(CrashReporterTest, AnUncaughtExceptionIsNamedInTheReport) {
    FatalReportDirectory directory;
    EXPECT_EXIT(
        {
            installFatalSignalHandlers(directory.path(), QStringLiteral("r"));
            const auto thrower = [] { throw std::runtime_error("drawing lost its areas"); };
            [&]() noexcept { thrower(); }();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const QStringList reports = pendingFatalReportFiles(directory.path());
    ASSERT_EQ(reports.size(), 1);
    const std::optional<FatalSignalReport> report = readFatalSignalReport(reports.first());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signalName, QStringLiteral("SIGABRT"));
    EXPECT_TRUE(report->terminateMessage.contains(QStringLiteral("drawing lost its areas")))
        << report->terminateMessage.toStdString();
    const CrashEvent event = crashEventFromFatalReport(*report);
    ASSERT_EQ(event.exceptions.size(), 1);
    EXPECT_TRUE(event.exceptions.first().value.contains(QStringLiteral("drawing lost its areas")));
}

TEST(FatalReportFramesTest, FramesOfTheProgramAndItsOwnLibrariesCountAsTheApplications) {
    struct Case {
        const char* line;
        bool inApp;
    };
    const Case cases[] = {
        {"/opt/calvora/data/app.so(calvoraEngineApi+0x12) [0x7f01]", true},
        {"/opt/calvora/tovrel_app(main+0x40) [0x5501]", true},
        {"/home/me/calvora/build/lib/libcalvora_core_state.so(_ZN7calvora1fEv+0x8) [0x7f02]", true},
        {"/home/me/calvora/build/lib/libcalvora_core_state.so.debug(f+0x8) [0x7f02]", false},
        {"/usr/lib/x86_64-linux-gnu/libQt6Core.so.6(_ZN7QObject5eventEP6QEvent+0x1) [0x7f03]", false},
        {"/usr/lib/x86_64-linux-gnu/libcalvora.so(f+0x1) [0x7f04]", false},
        {"/lib/x86_64-linux-gnu/libc.so.6(abort+0x1) [0x7f05]", false},
    };
    FatalSignalReport report;
    report.signal = SIGSEGV;
    report.signalName = QStringLiteral("SIGSEGV");
    for (const Case& c : cases) {
        report.frames.append(QString::fromUtf8(c.line));
    }
    const CrashEvent event = crashEventFromFatalReport(report);
    ASSERT_EQ(event.exceptions.size(), 1);
    const QList<CrashFrame>& frames = event.exceptions.first().frames;
    ASSERT_EQ(frames.size(), qsizetype(std::size(cases)));
    // The event lists the frames oldest first, the report innermost first.
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const Case& c = cases[std::size(cases) - 1 - size_t(i)];
        EXPECT_EQ(frames[i].inApp, c.inApp) << c.line;
    }
}

TEST_F(CrashReporterTest, AReportTheServiceRefusedWaitsForTheNextStartAndJunkIsSetAside) {
    QTemporaryDir directory;
    QFile report(QDir(directory.path()).filePath(QStringLiteral("fatal-100-1.report")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(
        "calvora-fatal-report 1\nsignal=11\ntime=100\nrelease=r\nterminate=\nframes:\n/x/app.so(f+0x1) [0x1]\n");
    report.close();
    QFile junk(QDir(directory.path()).filePath(QStringLiteral("fatal-099-1.report")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a report");
    junk.close();

    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(500, Json::object()); });
    runTask(reporter.start(
        {.dsn = storeDsn(server), .reportDirectory = directory.path(), .installSignalHandlers = false}, [] {}));
    pumpUntil([&] { return !server.requests().isEmpty() && QFile::exists(junk.fileName() + QStringLiteral(".bad")); });
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(QFile::exists(report.fileName())) << "kept for the next start";
    EXPECT_FALSE(QFile::exists(junk.fileName()));
    EXPECT_TRUE(QFile::exists(junk.fileName() + QStringLiteral(".bad")));
}

TEST_F(CrashReporterTest, WithoutADsnItStaysOffAndABadDsnFailsTheStart) {
    bool ran = false;
    runTask(reporter.start({.dsn = QString()}, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(reporter.isEnabled());
    reporter.captureMessage(QStringLiteral("nobody hears this"));

    bool ranAgain = false;
    EXPECT_THROW(runTask(reporter.start({.dsn = QStringLiteral("ftp://host/1")}, [&] { ranAgain = true; })),
                 std::invalid_argument);
    EXPECT_THROW(runTask(reporter.start({.dsn = QStringLiteral("https://host.example/1")}, [] {})),
                 std::invalid_argument);
    EXPECT_FALSE(ranAgain) << "the caller runs the program itself after a failed start";
}

TEST_F(CrashReporterTest, CapturedEventsPassTheFilterAndTheThrottle) {
    QTemporaryDir directory;
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(200, Json::object()); });
    CrashEventThrottle throttle;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    runTask(
        reporter.start({.dsn = storeDsn(server),
                        .beforeSend = [&](CrashEvent e) { return dropEnvironmentNoise(std::move(e), throttle, now); },
                        .reportDirectory = directory.path(),
                        .installSignalHandlers = false},
                       [] {}));
    reporter.captureMessage(QStringLiteral("Route not found: /nowhere"),
                            {{QStringLiteral("route_failure"), QStringLiteral("no_match")}},
                            QStringLiteral("no route for /nowhere"));
    reporter.captureMessage(QStringLiteral("Route not found: /nowhere"));
    reporter.captureMessage(QStringLiteral("unauthenticated request"));
    runTask(reporter.flush());
    ASSERT_EQ(server.requests().size(), 1);
    const Json body = parseJson(QByteArrayView(server.requests().first().body)).valueOr(Json());
    EXPECT_EQ(body["message"]["formatted"], "Route not found: /nowhere");
    EXPECT_EQ(body["tags"]["route_failure"], "no_match");
    EXPECT_EQ(body["extra"]["context"], "no route for /nowhere");
}

// Each reporter drops its own repeats: another reporter's events do not count against it.
TEST_F(CrashReporterTest, RepeatsAreCountedPerReporter) {
    QTemporaryDir directory;
    ScriptedHttpServer server([](const ReceivedRequest&) { return ScriptedReply::json(200, Json::object()); });
    const CrashReporterOptions options{
        .dsn = storeDsn(server), .reportDirectory = directory.path(), .installSignalHandlers = false};
    runTask(reporter.start(options, [] {}));
    reporter.captureMessage(QStringLiteral("disk full at block 1234"));
    reporter.captureMessage(QStringLiteral("disk full at block 5678"));  // the same but for its address
    runTask(reporter.flush());
    EXPECT_EQ(server.requests().size(), 1);

    CrashReporter another;
    runTask(another.start(options, [] {}));
    another.captureMessage(QStringLiteral("disk full at block 1234"));
    runTask(another.flush());
    another.stop();
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(CrashDsnTest, StoreEndpointAndKeyFromTheDsn) {
    const std::optional<CrashDsn> dsn = CrashDsn::parse(QStringLiteral(" https://abc@errors.example.com:8443/base/7 "));
    ASSERT_TRUE(dsn);
    EXPECT_EQ(dsn->storeEndpoint.toString(), QStringLiteral("https://errors.example.com:8443/base/api/7/store/"));
    EXPECT_EQ(dsn->publicKey, QStringLiteral("abc"));
    EXPECT_FALSE(CrashDsn::parse(QString()));
    try {
        CrashDsn::parse(QStringLiteral("https://secretkey@host.example/"));
        FAIL() << "a DSN without a project";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()).indexOf(QStringLiteral("secretkey")), -1) << "never names the key";
    }
}

}  // namespace
}  // namespace calvora
