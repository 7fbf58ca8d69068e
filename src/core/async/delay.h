#pragma once

#include "core/async/cancellation.h"
#include "core/async/timer_source.h"

#include <QCoroTask>

#include <coroutine>
#include <memory>

namespace calvora {

namespace detail {

// Resumes the awaiting coroutine when the timer fires or the token is cancelled,
// whichever comes first.
class DelayAwaiter {
public:
    DelayAwaiter(Milliseconds delay, TimerSource& timers, CancellationToken token)
        : delay_(delay), timers_(&timers), token_(std::move(token)), state_(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return token_.isCancelled(); }
    void await_suspend(std::coroutine_handle<> waiter);
    // True when the full delay passed, false when cancelled.
    bool await_resume() const noexcept { return !token_.isCancelled() && !state_->cancelled; }

private:
    struct State {
        std::coroutine_handle<> waiter;
        bool done = false;
        bool cancelled = false;
        TimerHandle timer;
        CancellationRegistration registration;
        void finish(bool byCancel);
    };
    Milliseconds delay_;
    TimerSource* timers_;
    CancellationToken token_;
    std::shared_ptr<State> state_;
};

}  // namespace detail

// Waits `ms` on the event loop (an awaited timer, never a sleep).
QCoro::Task<> delay(Milliseconds ms, TimerSource& timers = TimerSource::system());

// Waits `ms` or until `token` is cancelled. True when the full time passed.
QCoro::Task<bool> delay(Milliseconds ms, const CancellationToken& token,
                        TimerSource& timers = TimerSource::system());

}  // namespace calvora
