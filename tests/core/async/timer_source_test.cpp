#include "core/async/timer_source.h"

#include "core/async/run_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;

TEST(ManualTimerSource, FiresInDueOrderWithTiesInStartOrder) {
    ManualTimerSource timers;
    std::vector<std::string> fired;
    timers.start(30ms, [&] { fired.push_back("c30"); });
    timers.start(10ms, [&] { fired.push_back("a10"); });
    timers.start(10ms, [&] { fired.push_back("b10"); });
    auto cancelled = timers.start(20ms, [&] { fired.push_back("cancelled"); });
    cancelled.cancel();

    timers.advance(15ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"a10", "b10"}));
    EXPECT_EQ(timers.elapsed(), 15ms);
    EXPECT_EQ(timers.nextDelay(), 15ms);

    timers.advance(100ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"a10", "b10", "c30"}));
    EXPECT_EQ(timers.pendingCount(), 0);
    EXPECT_FALSE(cancelled.isActive());
}

TEST(ManualTimerSource, TimersStartedByCallbacksFireWithinTheSameAdvance) {
    ManualTimerSource timers;
    std::vector<long> firedAt;
    timers.start(10ms, [&] {
        firedAt.push_back(timers.elapsed().count());
        timers.start(10ms, [&] { firedAt.push_back(timers.elapsed().count()); });
    });
    timers.advance(25ms);
    EXPECT_EQ(firedAt, (std::vector<long>{10, 20}));
    EXPECT_EQ(timers.startedDelays(), (std::vector<Milliseconds>{10ms, 10ms}));
}

TEST(SystemTimerSource, FiresOnTheEventLoopAndCanBeCancelled) {
    bool fired = false;
    bool cancelledFired = false;
    auto cancelled = TimerSource::system().start(1ms, [&] { cancelledFired = true; });
    cancelled.cancel();
    auto handle = TimerSource::system().start(5ms, [&] { fired = true; });
    EXPECT_TRUE(handle.isActive());
    ASSERT_TRUE(runUntil([&] { return fired; }));
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(cancelledFired);
}

}  // namespace
}  // namespace calvora
