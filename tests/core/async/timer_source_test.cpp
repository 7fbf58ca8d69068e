#include "core/async/timer_source.h"

#include "core/async/run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;

TEST(ManualTimerSource, FiresInDueOrderWithTiesInStartOrder) {
    ManualTimerSource timers;
    std::vector<std::string> fired;
    auto c30 = timers.start(30ms, [&] { fired.push_back("c30"); });
    auto a10 = timers.start(10ms, [&] { fired.push_back("a10"); });
    auto b10 = timers.start(10ms, [&] { fired.push_back("b10"); });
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
    TimerHandle second;
    auto first = timers.start(10ms, [&] {
        firedAt.push_back(timers.elapsed().count());
        second = timers.start(10ms, [&] { firedAt.push_back(timers.elapsed().count()); });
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

// Whoever started a timer owns it through its handles: the timer stays due while any copy
// is kept and is cancelled when the last one goes, and the callback (with what it holds) is
// released then rather than at exit.
struct HandleDropCase {
    const char* name;
    bool keepCopy;  // a copy of the handle outlives the dropped one
    bool expectFired;
};

class TimerHandleOwnership : public ::testing::TestWithParam<HandleDropCase> {};

TEST_P(TimerHandleOwnership, ManualTimerDueWhileACopyIsKept) {
    const HandleDropCase& c = GetParam();
    ManualTimerSource timers;
    bool fired = false;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    TimerHandle copy;
    {
        TimerHandle handle = timers.start(10ms, [&fired, held = std::move(held)] { fired = true; });
        if (c.keepCopy) {
            copy = handle;
        }
    }
    EXPECT_EQ(copy.isActive(), c.keepCopy);
    EXPECT_EQ(timers.pendingCount(), c.keepCopy ? 1 : 0);
    EXPECT_EQ(watch.expired(), !c.keepCopy);  // a dropped timer lets go of its callback
    timers.advance(20ms);
    EXPECT_EQ(fired, c.expectFired);
    EXPECT_TRUE(watch.expired());
}

TEST_P(TimerHandleOwnership, SystemTimerDueWhileACopyIsKept) {
    const HandleDropCase& c = GetParam();
    bool fired = false;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    TimerHandle copy;
    {
        TimerHandle handle = TimerSource::system().start(1ms, [&fired, held = std::move(held)] { fired = true; });
        if (c.keepCopy) {
            copy = handle;
        }
    }
    EXPECT_EQ(watch.expired(), !c.keepCopy);
    // A later timer that fires shows the earlier one had its chance.
    bool later = false;
    auto laterHandle = TimerSource::system().start(20ms, [&] { later = true; });
    ASSERT_TRUE(runUntil([&] { return later; }));
    EXPECT_EQ(fired, c.expectFired);
    EXPECT_TRUE(watch.expired());
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerHandleOwnership,
                         ::testing::Values(HandleDropCase{"LastHandleDropped", false, false},
                                           HandleDropCase{"CopyKept", true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SystemTimerSource, DroppingTheHandleFromItsOwnCallbackIsSafe) {
    int fired = 0;
    auto handle = std::make_unique<TimerHandle>();
    *handle = TimerSource::system().start(1ms, [&] {
        ++fired;
        handle.reset();
    });
    ASSERT_TRUE(runUntil([&] { return fired > 0; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(handle, nullptr);
}

}  // namespace
}  // namespace calvora
