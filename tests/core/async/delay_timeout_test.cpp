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

INSTANTIATE_TEST_SUITE_P(
    Cases, WithTimeoutTest,
    ::testing::Values(TimeoutCase{"inTime", 50ms, false, 100ms, TimeoutCase::value},
                      TimeoutCase{"late", 200ms, false, 100ms, TimeoutCase::timeout},
                      TimeoutCase{"failsInTime", 10ms, true, 100ms, TimeoutCase::failure},
                      TimeoutCase{"failsLate", 200ms, true, 100ms, TimeoutCase::timeout},
                      TimeoutCase{"synchronous", 0ms, false, 100ms, TimeoutCase::value}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WithTimeout, WorksForTasksWithoutResult) {
    ManualTimerSource timers;
    EXPECT_NO_THROW(runTask(withTimeout(delay(10ms, timers), 20ms, "x", timers), {.fakeTimers = &timers}));
    EXPECT_THROW(runTask(withTimeout(delay(30ms, timers), 20ms, "x", timers), {.fakeTimers = &timers}),
                 TimeoutError);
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
