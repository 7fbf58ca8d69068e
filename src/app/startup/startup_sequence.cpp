#include "app/startup/startup_sequence.h"

#include "core/async/detach.h"
#include "core/async/timeout.h"
#include "app/startup/startup_log.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace calvora {

namespace detail {

// Lives in coroutine frames, so it may not be in an anonymous namespace.
struct StartOnce {
    std::function<void()> runRoot;
    bool started = false;

    void startApp() {
        if (started) {
            return;
        }
        started = true;
        if (runRoot) {
            runRoot();
        }
    }
};

}  // namespace detail

using detail::StartOnce;

namespace {

QString startupErrorText(const std::exception_ptr& error) {
    return QString::fromStdString(describeError(error));
}

void note(const StartupLogSink& log, const QString& line) {
    logStartup(line);
    if (log) {
        log(line);
    }
}

void warn(const StartupLogSink& log, const QString& message) {
    logStartupWarning(message);
    if (log) {
        log(startupWarningSign() + u' ' + message);
    }
}

QCoro::Task<> runOneStartupStep(ParallelStartupStep step, TimerSource& timers, StartupLogSink log) {
    try {
        if (!step.run) {
            throw std::logic_error("the step has nothing to run");
        }
        QCoro::Task<> running = step.run();
        if (step.limit) {
            QCoro::Task<> limited = withTimeout(std::move(running), *step.limit, "startup step timed out", timers);
            co_await limited;
        } else {
            co_await running;
        }
    } catch (const TimeoutError&) {
        warn(log, step.timeoutLine);
    } catch (...) {
        warn(log, step.errorPrefix + startupErrorText(std::current_exception()));
        co_return;
    }
    note(log, step.successLine);
}

// Runs a plain step of the sequence; its failure is logged, never passed on.
void runGuarded(const std::function<void()>& step, const char* what, const StartupLogSink& log) {
    if (!step) {
        return;
    }
    try {
        step();
    } catch (...) {
        warn(log, QStringLiteral("[Startup] ") + QString::fromLatin1(what) + QStringLiteral(" failed: ") +
                      startupErrorText(std::current_exception()));
    }
}

QCoro::Task<> detectTimezoneInBackground(std::function<QCoro::Task<QString>()> detect,
                                         std::function<void(const QString&)> use) {
    try {
        QCoro::Task<QString> detecting = detect();
        const QString zone = co_await detecting;
        if (use) {
            use(zone);
        }
    } catch (...) {
        // The header then stays unset.
    }
}

// The "started" flag of the sequence: whoever comes first runs the view, once.

}  // namespace

QCoro::Task<> runParallelStartup(QList<ParallelStartupStep> steps, TimerSource& timers, StartupLogSink log) {
    note(log, QStringLiteral("[Startup] Parallel init (firebase=true)..."));
    std::vector<QCoro::Task<>> running;
    running.reserve(std::size_t(steps.size()));
    for (ParallelStartupStep& step : steps) {
        running.push_back(runOneStartupStep(std::move(step), timers, log));
    }
    for (QCoro::Task<>& task : running) {
        co_await task;
    }
}

QCoro::Task<> runStartupSequence(StartupSequence sequence) {
    TimerSource& timers = sequence.timers ? *sequence.timers : TimerSource::system();
    runGuarded(sequence.initializeBinding, "binding", sequence.log);
    runGuarded(sequence.keepNativeSplash, "native splash", sequence.log);
    runGuarded(sequence.initializeTimezones, "time-zone database", sequence.log);
    if (sequence.detectTimezone) {
        detach(detectTimezoneInBackground(sequence.detectTimezone, sequence.useTimezone), "time-zone detection",
               [](std::exception_ptr) {});
    }
    runGuarded(sequence.openKeyValueStore, "key-value store", sequence.log);

    QCoro::Task<> parallel = runParallelStartup(std::move(sequence.parallelSteps), timers, sequence.log);
    co_await parallel;

    runGuarded(sequence.createRoot, "root view", sequence.log);
    auto once = std::make_shared<StartOnce>();
    once->runRoot = std::move(sequence.runRoot);

    if (!sequence.crashReporting || !sequence.startCrashReporter) {
        once->startApp();
        co_return;
    }
    try {
        QCoro::Task<> starting = sequence.startCrashReporter([once] { once->startApp(); });
        QCoro::Task<> limited =
            withTimeout(std::move(starting), sequence.crashReporterLimit, "crash reporter start timed out", timers);
        co_await limited;
    } catch (const TimeoutError&) {
        warn(sequence.log, QStringLiteral("[Startup] Crash reporter start timed out - starting without waiting"));
        once->startApp();
        co_return;
    } catch (...) {
        warn(sequence.log,
             QStringLiteral("[Startup] Crash reporter failed to start: ") + startupErrorText(std::current_exception()));
    }
    once->startApp();
}

}  // namespace calvora
