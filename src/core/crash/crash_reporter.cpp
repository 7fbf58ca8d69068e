#include "core/crash/crash_reporter.h"

#include "core/async/detach.h"
#include "core/crash/crash_noise_rules.h"
#include "core/crash/fatal_signal_report.h"
#include "core/network/http_client.h"
#include "core/network/network_exception.h"
#include "core/storage/storage_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QUuid>

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcCrash, "calvora.crash")

// Coroutines log through these (see services_log.h for why).
void logCrashWarning(const QString& message) {
    qCWarning(lcCrash).noquote() << message;
}

void logCrashDebug(const QString& message) {
    qCDebug(lcCrash).noquote() << message;
}

QString crashClientName() {
    const QString version = QCoreApplication::applicationVersion();
    return QStringLiteral("calvora/") + (version.isEmpty() ? QStringLiteral("0") : version);
}

}  // namespace

struct CrashReporter::State {
    CrashReporterOptions options;
    std::optional<CrashDsn> dsn;
    std::unique_ptr<HttpClient> client;
    // Repeats of an event within the hour, for as long as this reporter lives (the run).
    CrashEventThrottle throttle;
    int inFlight = 0;
    std::vector<std::coroutine_handle<>> flushWaiters;
    // Set when the reporter stops or goes: a send still on its way then touches only
    // this state, never the reporter, which may be gone.
    bool retired = false;

    void finishedOne() {
        --inFlight;
        if (inFlight == 0) {
            auto waiters = std::exchange(flushWaiters, {});
            for (auto waiter : waiters) {
                waiter.resume();
            }
        }
    }
};

namespace detail {

// Awaited inside a coroutine frame, so it may not live in an anonymous namespace.
struct CrashFlushAwaiter {
    explicit CrashFlushAwaiter(std::shared_ptr<CrashReporter::State> s) : state(std::move(s)) {}
    std::shared_ptr<CrashReporter::State> state;
    bool await_ready() const noexcept { return state->inFlight == 0; }
    void await_suspend(std::coroutine_handle<> waiter) { state->flushWaiters.push_back(waiter); }
    void await_resume() const noexcept {}
};

}  // namespace detail

CrashReporter& CrashReporter::instance() {
    // Never destroyed: it may be called while the program shuts down, and its network
    // client must not outlive the application object at exit.
    static CrashReporter* reporter = new CrashReporter;
    return *reporter;
}

CrashReporter::CrashReporter() : d_(std::make_shared<State>()) {
}

CrashReporter::~CrashReporter() {
    d_->retired = true;
}

QString defaultCrashReportDirectory() {
    return QDir(defaultDataDirectory()).filePath(QStringLiteral("crash-reports"));
}

QCoro::Task<> CrashReporter::start(CrashReporterOptions options, std::function<void()> appRunner) {
    std::optional<CrashDsn> dsn = CrashDsn::parse(options.dsn);  // throws for a bad DSN
    if (!dsn) {
        if (appRunner) {
            appRunner();
        }
        co_return;
    }
    if (options.reportDirectory.isEmpty()) {
        options.reportDirectory = defaultCrashReportDirectory();
    }
    d_->options = std::move(options);
    d_->dsn = std::move(dsn);
    HttpClientOptions clientOptions;
    clientOptions.connectTimeout = std::chrono::milliseconds(10000);
    clientOptions.sendTimeout = std::chrono::milliseconds(10000);
    clientOptions.receiveTimeout = std::chrono::milliseconds(10000);
    d_->client = std::make_unique<HttpClient>(clientOptions);
    if (d_->options.installSignalHandlers &&
        !installFatalSignalHandlers(d_->options.reportDirectory, d_->options.release)) {
        logCrashWarning(QStringLiteral("[Crash] Fatal signal reports are off: cannot use ") +
                        d_->options.reportDirectory);
    }
    if (appRunner) {
        appRunner();
    }
    // The reports of an earlier run go out in the background.
    detach(sendPendingReports(), "sending earlier crash reports");
}

bool CrashReporter::isEnabled() const {
    return d_->dsn.has_value();
}

const CrashReporterOptions& CrashReporter::options() const {
    return d_->options;
}

QDateTime CrashReporter::now() const {
    return d_->options.clock ? d_->options.clock() : QDateTime::currentDateTime();
}

void CrashReporter::captureEvent(CrashEvent event) {
    if (!isEnabled()) {
        return;
    }
    detach(send(std::move(event)), "sending a crash event");
}

void CrashReporter::captureMessage(const QString& message, const QMap<QString, QString>& tags,
                                   const std::optional<QString>& context) {
    CrashEvent event;
    event.level = QStringLiteral("error");
    event.message = message;
    event.tags = tags;
    event.context = context;
    captureEvent(std::move(event));
}

QCoro::Task<bool> CrashReporter::send(CrashEvent event) {
    std::shared_ptr<State> state = d_;
    if (!state->dsn || !state->client) {
        co_return false;
    }
    if (!event.timestamp.isValid()) {
        event.timestamp = now();
    }
    std::optional<CrashEvent> kept;
    try {
        if (state->options.beforeSend) {
            kept = state->options.beforeSend(std::move(event));
        } else {
            kept = dropEnvironmentNoise(std::move(event), state->throttle, now());
        }
    } catch (...) {
        logCrashWarning(QStringLiteral("[Crash] The event filter failed; the event is dropped"));
        co_return true;
    }
    if (!kept) {
        // Dropped on purpose: as good as delivered.
        co_return true;
    }
    kept->eventId = QUuid::createUuid().toString(QUuid::Id128);
    kept->environment = state->options.environment;
    if (kept->release.isEmpty()) {
        kept->release = state->options.release;
    }
    RequestArgs args;
    args.data = kept->toJson();
    args.options.headers.set(QStringLiteral("X-Sentry-Auth"), state->dsn->authHeader(crashClientName()));
    args.options.responseType = ResponseType::Bytes;
    const QString endpoint = state->dsn->storeEndpoint.toString();
    ++state->inFlight;
    bool delivered = false;
    try {
        QCoro::Task<Response> posting = state->client->post(endpoint, std::move(args));
        co_await posting;
        delivered = true;
    } catch (const NetworkException& error) {
        logCrashDebug(QStringLiteral("[Crash] Event not delivered: ") + networkErrorKindName(error.kind()) +
                      QStringLiteral(" ") + QString::number(error.statusCode()));
    } catch (...) {
        logCrashDebug(QStringLiteral("[Crash] Event not delivered"));
    }
    state->finishedOne();
    co_return delivered;
}

QCoro::Task<int> CrashReporter::sendPendingReports() {
    std::shared_ptr<State> state = d_;
    if (!state->dsn) {
        co_return 0;
    }
    int delivered = 0;
    const QStringList files = pendingFatalReportFiles(state->options.reportDirectory);
    for (const QString& path : files) {
        QString error;
        std::optional<FatalSignalReport> report = readFatalSignalReport(path, &error);
        if (!report) {
            logCrashWarning(QStringLiteral("[Crash] ") + error);
            QFile::remove(path + QStringLiteral(".bad"));
            QFile::rename(path, path + QStringLiteral(".bad"));
            continue;
        }
        CrashEvent event = crashEventFromFatalReport(*report);
        QCoro::Task<bool> sending = send(std::move(event));
        const bool sent = co_await sending;
        if (state->retired) {
            co_return delivered;  // stopped meanwhile
        }
        if (!sent) {
            // The service cannot be reached now; the rest waits for the next start too.
            break;
        }
        QFile::remove(path);
        ++delivered;
    }
    co_return delivered;
}

QCoro::Task<> CrashReporter::flush() {
    std::shared_ptr<State> state = d_;
    co_await detail::CrashFlushAwaiter(state);
}

void CrashReporter::stop() {
    if (d_->options.installSignalHandlers && d_->dsn) {
        uninstallFatalSignalHandlers();
    }
    d_->retired = true;
    d_ = std::make_shared<State>();
}

}  // namespace calvora
