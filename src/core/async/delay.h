#pragma once

#include "core/async/cancellation.h"
#include "core/async/timer_source.h"

#include <QCoroTask>

#include <coroutine>
#include <memory>

namespace calvora {

namespace detail {

// Resumes the awaiting coroutine when the timer fires, the token is cancelled or the
// timer source's work ends, whichever comes first.
class DelayAwaiter {
public:
    DelayAwaiter(Milliseconds delay, TimerSource& timers, CancellationToken token)
        : delay_(delay),
          timers_(&timers),
          token_(std::move(token)),
          ending_(timers.cancellation()),
          state_(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return token_.isCancelled() || ending_.isCancelled(); }
    void await_suspend(std::coroutine_handle<> waiter);
    // True when the full delay passed, false when cancelled.
    bool await_resume() const noexcept { return !state_->cancelled && !token_.isCancelled() && !ending_.isCancelled(); }

private:
    struct State {
        std::coroutine_handle<> waiter;
        bool done = false;
        bool cancelled = false;
        TimerHandle timer;
        CancellationRegistration registration;
        CancellationRegistration ending;
        void finish(bool byCancel);
    };
    Milliseconds delay_;
    TimerSource* timers_;
    CancellationToken token_;
    CancellationToken ending_;
    std::shared_ptr<State> state_;
};

}  // namespace detail

// Waits `ms` on the event loop (an awaited timer, never a sleep). Throws
// OperationCancelled when the work `timers` belongs to ends first (TimerScope), so the
// code after the wait does not run for work that is over.
QCoro::Task<> delay(Milliseconds ms, TimerSource& timers = TimerSource::system());

// Waits `ms` or until `token` is cancelled or the work `timers` belongs to ends. True
// when the full time passed.
QCoro::Task<bool> delay(Milliseconds ms, const CancellationToken& token, TimerSource& timers = TimerSource::system());

}  // namespace calvora
