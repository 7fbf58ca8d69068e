#pragma once

#include "core/async/cancellation.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace calvora {

using Milliseconds = std::chrono::milliseconds;

namespace detail {
struct TimerSlot;
}

// A started one-shot timer. Copies share the timer; cancel() from any copy stops it.
// The handles own the timer: when the last copy goes, the timer is cancelled and freed,
// so a timer never outlives whoever started it (keep a handle for as long as it is due).
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<detail::TimerSlot> slot);

    // Stops the timer; its callback will not run. Safe on an empty or fired handle.
    void cancel();
    // True while the callback is still due.
    bool isActive() const;

private:
    std::shared_ptr<detail::TimerSlot> slot_;
};

// Where waits and time-outs get their time from. Production code uses system() (Qt
// timers on the calling thread's event loop); tests pass a ManualTimerSource so that
// seconds of waiting take no time at all.
class TimerSource {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~TimerSource() = default;

    // Runs callback once, delay from now, on this thread's event loop, unless every
    // handle to it has gone by then.
    [[nodiscard]] virtual TimerHandle start(Milliseconds delay, std::function<void()> callback) = 0;
    virtual TimePoint now() const = 0;
    // The waits on this source (delay, withTimeout) end as cancelled once this token is:
    // a source that belongs to one piece of work ends its waits with that work. A plain
    // source's token is never cancelled.
    virtual CancellationToken cancellation() const { return {}; }

    // The process-wide source backed by QTimer.
    static TimerSource& system();
};

// The timers and waits of one piece of work (a provider's build) on another source, so
// that they end with the work instead of outliving it. stop() silences the timers started
// through it (their callbacks never run, and later ones are never started); end() also
// ends the waits on it: each delay or time-out still waiting resumes its coroutine as
// cancelled, so no frame stays suspended on work that is over. An owner that must not
// resume coroutines where it stands stops the scope first and ends it once that is safe.
// Made by its owner with std::make_shared (its timers see it through a weak reference).
class TimerScope final : public TimerSource, public std::enable_shared_from_this<TimerScope> {
public:
    explicit TimerScope(TimerSource& base) : base_(&base) {}

    [[nodiscard]] TimerHandle start(Milliseconds delay, std::function<void()> callback) override;
    TimePoint now() const override { return base_->now(); }
    CancellationToken cancellation() const override { return ended_.token(); }

    void stop() { stopped_ = true; }
    void end();
    bool isStopped() const { return stopped_; }

private:
    TimerSource* base_;
    bool stopped_ = false;
    CancellationSource ended_;
};

// A timer source whose clock only moves when told. Timers fire from advance() or
// runNext(), in order of their due time (ties in the order they were started), with
// now() set to the due time while each callback runs.
class ManualTimerSource final : public TimerSource {
public:
    ManualTimerSource();
    ~ManualTimerSource() override;

    [[nodiscard]] TimerHandle start(Milliseconds delay, std::function<void()> callback) override;
    TimePoint now() const override { return now_; }

    // Moves the clock forward by `by`, firing every timer that falls due on the way,
    // including timers started by those callbacks.
    void advance(Milliseconds by);
    // Jumps to the earliest pending timer and fires it; false when none is pending.
    bool runNext();
    // Fires timers until none is pending (at most `limit`); returns how many fired.
    int runAll(int limit = 10000);

    int pendingCount() const;
    // Time from now until the earliest pending timer.
    std::optional<Milliseconds> nextDelay() const;
    // The delays of every timer started so far, in start order.
    const std::vector<Milliseconds>& startedDelays() const { return startedDelays_; }
    // Time elapsed since the source was created.
    Milliseconds elapsed() const;

private:
    struct Entry {
        TimePoint due;
        std::uint64_t order;
        std::shared_ptr<detail::TimerSlot> slot;
    };
    bool fireEarliest(std::optional<TimePoint> limit);

    TimePoint origin_;
    TimePoint now_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Entry> entries_;
    std::vector<Milliseconds> startedDelays_;
};

}  // namespace calvora
