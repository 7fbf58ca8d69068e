#include "core/async/delay.h"
#include "core/async/detach.h"
#include "core/async/run_task.h"
#include "core/async/timeout.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;

QCoro::Task<int> valueAfter(Milliseconds wait, int value, TimerSource& timers) {
    co_await delay(wait, timers);
    co_return value;
}

QCoro::Task<int> failAfter(Milliseconds wait, TimerSource& timers) {
    co_await delay(wait, timers);
    throw std::runtime_error("backend unreachable");
}

TEST(Delay, ResumesWhenTheTimerFiresAndNotBefore) {
    ManualTimerSource timers;
    std::vector<std::string> log;
    auto record = [&](Milliseconds wait, std::string name) -> QCoro::Task<> {
        co_await delay(wait, timers);
        log.push_back(name);
    };
    auto slow = record(300ms, "slow");
    auto fast = record(100ms, "fast");
    timers.advance(99ms);
    EXPECT_TRUE(log.empty());
    timers.advance(1ms);
    EXPECT_EQ(log, (std::vector<std::string>{"fast"}));
    timers.advance(200ms);
    EXPECT_EQ(log, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_TRUE(slow.isReady());
}

TEST(Delay, CancellationEndsTheWaitEarlyAndStopsTheTimer) {
    ManualTimerSource timers;
    CancellationSource source;
    std::optional<bool> completed;
    auto waiter = [&]() -> QCoro::Task<> { completed = co_await delay(5000ms, source.token(), timers); };
    auto task = waiter();
    timers.advance(1000ms);
    EXPECT_FALSE(completed.has_value());
    source.cancel();
    timers.runNext();
    EXPECT_EQ(timers.elapsed(), 1000ms);
    ASSERT_TRUE(completed.has_value());
    EXPECT_FALSE(*completed);
    EXPECT_EQ(timers.pendingCount(), 0);

    // An already cancelled token does not wait at all; an untouched one waits it out.
    EXPECT_FALSE(runTask(delay(5000ms, source.token(), timers)));
    CancellationSource untouched;
    EXPECT_TRUE(runTask(delay(5000ms, untouched.token(), timers), {.fakeTimers = &timers}));
}

TEST(Delay, RealTimerWaitsOnTheEventLoop) {
    QElapsedTimer clock;
    clock.start();
    runTask(delay(20ms));
    EXPECT_GE(clock.elapsed(), 19);
}

struct TimeoutCase {
    const char* name;
    Milliseconds taskTime;
    bool taskFails;
    Milliseconds limit;
    enum { value, timeout, failure } expected;
};

void PrintTo(const TimeoutCase& c, std::ostream* os) {
    *os << c.name;
}

class WithTimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(WithTimeoutTest, GivesTheValueTheTimeOutOrTheFailure) {
    const auto& c = GetParam();
    ManualTimerSource timers;
    auto inner = c.taskFails ? failAfter(c.taskTime, timers) : valueAfter(c.taskTime, 42, timers);
    auto raced = withTimeout(std::move(inner), c.limit, "Auth token read timed out", timers);
    switch (c.expected) {
        case TimeoutCase::value:
            EXPECT_EQ(runTask(std::move(raced), {.fakeTimers = &timers}), 42);
            break;
        case TimeoutCase::timeout:
            try {
                runTask(std::move(raced), {.fakeTimers = &timers});
                ADD_FAILURE() << "no time-out";
            } catch (const TimeoutError& e) {
                EXPECT_STREQ(e.what(), "Auth token read timed out");
                EXPECT_EQ(timers.elapsed(), c.limit);
            }
            break;
        case TimeoutCase::failure:
            EXPECT_THROW(runTask(std::move(raced), {.fakeTimers = &timers}), std::runtime_error);
            break;
    }
    // The abandoned task still finishes on its own without touching anything.
    timers.runAll();
    EXPECT_EQ(timers.pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithTimeoutTest,
                         ::testing::Values(TimeoutCase{"inTime", 50ms, false, 100ms, TimeoutCase::value},
                                           TimeoutCase{"late", 200ms, false, 100ms, TimeoutCase::timeout},
                                           TimeoutCase{"failsInTime", 10ms, true, 100ms, TimeoutCase::failure},
                                           TimeoutCase{"failsLate", 200ms, true, 100ms, TimeoutCase::timeout},
                                           TimeoutCase{"synchronous", 0ms, false, 100ms, TimeoutCase::value}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WithTimeout, WorksForTasksWithoutResult) {
    ManualTimerSource timers;
    EXPECT_NO_THROW(runTask(withTimeout(delay(10ms, timers), 20ms, "x", timers), {.fakeTimers = &timers}));
    EXPECT_THROW(runTask(withTimeout(delay(30ms, timers), 20ms, "x", timers), {.fakeTimers = &timers}), TimeoutError);
    timers.runAll();  // lets the abandoned wait end
}

TEST(RunTask, RethrowsAndGivesUpOnAHungTask) {
    ManualTimerSource neverAdvanced;
    EXPECT_THROW(runTask(failAfter(0ms, neverAdvanced), {.fakeTimers = &neverAdvanced}), std::runtime_error);
    EXPECT_THROW(runTask(valueAfter(10ms, 1, neverAdvanced), {.timeLimit = 30ms}), TimeoutError);
    neverAdvanced.runAll();  // lets the abandoned task end
}

TEST(WidgetGuard, ATaskThatOutlivesItsWidgetDoesNotTouchIt) {
    ManualTimerSource timers;
    auto* label = new QLabel("before");
    int touched = 0;
    bool sawGone = false;
    auto refresh = [&](QLabel* target) -> QCoro::Task<> {
        QPointer<QLabel> self(target);
        const bool waited = co_await delay(1000ms, lifetimeToken(target), timers);
        if (!self) {
            sawGone = !waited;
            co_return;
        }
        self->setText("after");
        ++touched;
    };
    auto task = refresh(label);
    delete label;
    // The lifetime token ends the wait as soon as the widget is gone.
    runUntil([&] { return task.isReady(); }, {.fakeTimers = &timers});
    EXPECT_EQ(timers.elapsed(), 0ms);
    EXPECT_TRUE(sawGone);
    EXPECT_EQ(touched, 0);

    auto* kept = new QLabel("before");
    auto second = refresh(kept);
    timers.advance(1000ms);
    EXPECT_EQ(kept->text(), "after");
    delete kept;
}

// A scope's timers fall silent when it stops; its waits end, resumed as cancelled, when it
// ends (a wait started on an ended scope does not wait at all). Each case counts its
// coroutine frames with a probe, and whether the code after the wait ran.
enum class ScopedWait { delay, delayWithToken, timeout };

struct ScopeCase {
    const char* name;
    ScopedWait wait;
    bool startAfterEnd;
};

void PrintTo(const ScopeCase& c, std::ostream* os) {
    *os << c.name;
}

struct ScopeProbe {
    explicit ScopeProbe(int& live) : live_(live) { ++live_; }
    ~ScopeProbe() { --live_; }
    ScopeProbe(const ScopeProbe&) = delete;
    ScopeProbe& operator=(const ScopeProbe&) = delete;
    int& live_;
};

// "elapsed", "cancelled" (thrown) or "stopped" (false from the wait).
QCoro::Task<> waitOnScope(ScopedWait wait, TimerSource& scope, TimerSource& elsewhere, int& live,
                          std::string& outcome) {
    ScopeProbe probe(live);
    try {
        switch (wait) {
            case ScopedWait::delay:
                co_await delay(1000ms, scope);
                break;
            case ScopedWait::delayWithToken:
                if (!co_await delay(1000ms, CancellationToken(), scope)) {
                    outcome = "stopped";
                    co_return;
                }
                break;
            case ScopedWait::timeout:
                co_await withTimeout(delay(5000ms, elsewhere), 1000ms, "late", scope);
                break;
        }
        outcome = "elapsed";
    } catch (const OperationCancelled&) {
        outcome = "cancelled";
    }
}

class TimerScopeTest : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(TimerScopeTest, EndingResumesTheWaitsAsCancelled) {
    const auto& c = GetParam();
    ManualTimerSource timers;
    ManualTimerSource elsewhere;
    auto scope = std::make_shared<TimerScope>(timers);
    int live = 0;
    std::string outcome;
    if (c.startAfterEnd) {
        scope->end();
    }
    auto task = waitOnScope(c.wait, *scope, elsewhere, live, outcome);
    if (!c.startAfterEnd) {
        scope->stop();
        timers.advance(2000ms);  // the timer was due: stopped, it does not resume the wait
        EXPECT_EQ(live, 1);
        EXPECT_EQ(outcome, "");
        scope->end();
    }
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(outcome, c.wait == ScopedWait::delayWithToken ? "stopped" : "cancelled");
    EXPECT_EQ(timers.pendingCount(), 0);
    elsewhere.runAll();  // the raced task ends on its own clock
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerScopeTest,
                         ::testing::Values(ScopeCase{"delay", ScopedWait::delay, false},
                                           ScopeCase{"delayWithToken", ScopedWait::delayWithToken, false},
                                           ScopeCase{"timeout", ScopedWait::timeout, false},
                                           ScopeCase{"delayAfterEnd", ScopedWait::delay, true},
                                           ScopeCase{"delayWithTokenAfterEnd", ScopedWait::delayWithToken, true},
                                           ScopeCase{"timeoutAfterEnd", ScopedWait::timeout, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TimerScope, RunsItsTimersAndWaitsUntilStoppedAndStartsNoneAfter) {
    ManualTimerSource timers;
    auto scope = std::make_shared<TimerScope>(timers);
    int fired = 0;
    TimerHandle first = scope->start(100ms, [&fired] { ++fired; });
    TimerHandle second = scope->start(300ms, [&fired] { ++fired; });
    EXPECT_TRUE(runTask(delay(50ms, CancellationToken(), *scope), {.fakeTimers = &timers}));
    timers.advance(50ms);
    EXPECT_EQ(fired, 1);
    scope->stop();
    TimerHandle late = scope->start(10ms, [&fired] { ++fired; });
    EXPECT_FALSE(late.isActive());
    timers.runAll();
    EXPECT_EQ(fired, 1);
}

TEST(Detach, FailuresReachTheHandlerAndNeverEscape) {
    ManualTimerSource timers;
    std::string seen;
    detach(failAfter(10ms, timers), "refresh", [&](std::exception_ptr e) { seen = describeError(e); });
    detach(failAfter(10ms, timers), "logged only");
    timers.advance(10ms);
    EXPECT_EQ(seen, "backend unreachable");
}

}  // namespace
}  // namespace calvora
