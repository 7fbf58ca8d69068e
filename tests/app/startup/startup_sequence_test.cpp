#include "app/startup/startup_sequence.h"

#include "core/async/async_errors.h"
#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "app/startup/startup_log.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "support/qt_printers.h"

namespace calvora {
namespace {

using namespace std::chrono_literals;

// A task that completes only when told.
struct Gate {
    bool open = false;
    std::function<void()> resume;
};

class GateAwaiter {
public:
    explicit GateAwaiter(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    bool await_ready() const { return gate_->open; }
    void await_suspend(std::coroutine_handle<> handle) {
        gate_->resume = [handle] { handle.resume(); };
    }
    void await_resume() const {}

private:
    std::shared_ptr<Gate> gate_;
};

QCoro::Task<> waitForGate(std::shared_ptr<Gate> gate) {
    co_await GateAwaiter(gate);
}

enum class Reporter { starts, hangsTenSeconds, throws, off };

// The crash reporter's start as each case has it. A free coroutine: its arguments live in
// its own frame, so it may outlive the sequence that gave up on it.
QCoro::Task<> fakeReporterStart(Reporter kind, ManualTimerSource* clock, std::function<void()> runner) {
    switch (kind) {
        case Reporter::starts:
            runner();
            break;
        case Reporter::hangsTenSeconds: {
            QCoro::Task<> waiting = delay(Milliseconds(10000), *clock);
            co_await waiting;
            runner();  // the reporter finally calls its app runner
            break;
        }
        case Reporter::throws:
            throw std::runtime_error("no reporting service");
        case Reporter::off:
            break;
    }
}

class StartupSequenceTest : public ::testing::Test {
protected:
    StartupLogSink sink() {
        return [this](const QString& line) { log.append(line); };
    }

    // A sequence that writes each step's name into `order`.
    StartupSequence recordingSequence() {
        StartupSequence sequence;
        sequence.timers = &timers;
        sequence.log = sink();
        sequence.initializeBinding = [this] { order.append(QStringLiteral("binding")); };
        sequence.keepNativeSplash = [this] { order.append(QStringLiteral("splash kept")); };
        sequence.initializeTimezones = [this] { order.append(QStringLiteral("time zones")); };
        sequence.detectTimezone = [this]() -> QCoro::Task<QString> {
            order.append(QStringLiteral("zone detection"));
            co_await waitForGate(zoneGate);
            co_return QStringLiteral("America/Sao_Paulo");
        };
        sequence.useTimezone = [this](const QString& zone) { order.append(QStringLiteral("zone ") + zone); };
        sequence.openKeyValueStore = [this] { order.append(QStringLiteral("store")); };
        sequence.parallelSteps = {
            {.run = [this]() -> QCoro::Task<> {
                 order.append(QStringLiteral("step a"));
                 co_return;
             },
             .limit = std::nullopt,
             .successLine = QStringLiteral("a OK"),
             .timeoutLine = {},
             .errorPrefix = QStringLiteral("a error: ")},
        };
        sequence.createRoot = [this] { order.append(QStringLiteral("root made")); };
        sequence.runRoot = [this] {
            order.append(QStringLiteral("root runs"));
            ++runs;
        };
        return sequence;
    }

    ManualTimerSource timers;
    QStringList order;
    QStringList log;
    int runs = 0;
    std::shared_ptr<Gate> zoneGate = std::make_shared<Gate>();
};

TEST_F(StartupSequenceTest, StepsRunInTheirOrderAndTheZoneDetectionDoesNotHoldThemUp) {
    StartupSequence sequence = recordingSequence();
    sequence.startCrashReporter = [this](std::function<void()> runner) -> QCoro::Task<> {
        order.append(QStringLiteral("crash reporter"));
        runner();
        co_return;
    };
    runTask(runStartupSequence(std::move(sequence)), {.fakeTimers = &timers});
    EXPECT_EQ(order, (QStringList{"binding", "splash kept", "time zones", "zone detection", "store", "step a",
                                  "root made", "crash reporter", "root runs"}));
    EXPECT_EQ(runs, 1);
    // The zone arrives later and only then reaches the header.
    zoneGate->open = true;
    zoneGate->resume();
    EXPECT_EQ(order.last(), QStringLiteral("zone America/Sao_Paulo"));
    EXPECT_EQ(log.first(), QStringLiteral("[Startup] Parallel init (firebase=true)..."));
}

TEST_F(StartupSequenceTest, TheViewRunsExactlyOnceWhateverTheCrashReporterDoes) {
    const struct {
        Reporter reporter;
        Milliseconds viewAfter;
    } cases[] = {
        {Reporter::starts, 0ms},
        {Reporter::hangsTenSeconds, 8000ms},
        {Reporter::throws, 0ms},
        {Reporter::off, 0ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reporter));
        ManualTimerSource clock;
        int viewRuns = 0;
        std::optional<Milliseconds> ranAt;
        StartupSequence sequence;
        sequence.timers = &clock;
        sequence.runRoot = [&] {
            ++viewRuns;
            ranAt = clock.elapsed();
        };
        sequence.crashReporting = c.reporter != Reporter::off;
        sequence.startCrashReporter = [&clock, kind = c.reporter](std::function<void()> runner) {
            return fakeReporterStart(kind, &clock, std::move(runner));
        };
        runTask(runStartupSequence(std::move(sequence)), {.fakeTimers = &clock});
        EXPECT_EQ(viewRuns, 1);
        ASSERT_TRUE(ranAt);
        EXPECT_EQ(*ranAt, c.viewAfter);
        // Whatever arrives late changes nothing.
        clock.runAll();
        EXPECT_EQ(viewRuns, 1);
    }
}

TEST_F(StartupSequenceTest, ParallelStepsLogTheirOutcomeAndNeverFailTheGroup) {
    auto neverCompletes = std::make_shared<Gate>();
    QList<ParallelStartupStep> steps{
        {.run = []() -> QCoro::Task<> { co_return; },
         .limit = std::nullopt,
         .successLine = QStringLiteral("[Startup] AppInfo OK"),
         .timeoutLine = {},
         .errorPrefix = QStringLiteral("AppInfo error: ")},
        {.run = [neverCompletes]() -> QCoro::Task<> { co_await waitForGate(neverCompletes); },
         .limit = 5000ms,
         .successLine = QStringLiteral("[Startup] PreloadTheme OK"),
         .timeoutLine = QStringLiteral("PreloadTheme timeout - continuing startup"),
         .errorPrefix = QStringLiteral("PreloadTheme error: ")},
        {.run = []() -> QCoro::Task<> {
             throw std::runtime_error("bus gone");
             co_return;
         },
         .limit = std::nullopt,
         .successLine = QStringLiteral("[Startup] BadgeService OK"),
         .timeoutLine = {},
         .errorPrefix = QStringLiteral("Badge service initialization error: ")},
    };
    runTask(runParallelStartup(std::move(steps), timers, sink()), {.fakeTimers = &timers});
    const QString warning = startupWarningSign() + u' ';
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("[Startup] Parallel init (firebase=true)..."),
                       QStringLiteral("[Startup] AppInfo OK"),
                       warning + QStringLiteral("Badge service initialization error: bus gone"),
                       warning + QStringLiteral("PreloadTheme timeout - continuing startup"),
                       QStringLiteral("[Startup] PreloadTheme OK"),
                   }));
    EXPECT_EQ(timers.elapsed(), 5000ms) << "the group waits for the slowest step's limit only";
    // The abandoned step ends late (nothing else could end it) and changes nothing.
    ASSERT_TRUE(neverCompletes->resume);
    const QStringList logged = log;
    neverCompletes->open = true;
    std::exchange(neverCompletes->resume, {})();
    EXPECT_EQ(log, logged);
}

}  // namespace
}  // namespace calvora
