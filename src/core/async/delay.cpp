#include "core/async/delay.h"

#include "core/async/async_errors.h"

namespace calvora {

namespace detail {

void DelayAwaiter::State::finish(bool byCancel) {
    if (done) {
        return;
    }
    done = true;
    cancelled = byCancel;
    timer.cancel();
    registration.reset();
    ending.reset();
    if (auto handle = std::exchange(waiter, {})) {
        handle.resume();
    }
}

void DelayAwaiter::await_suspend(std::coroutine_handle<> waiter) {
    state_->waiter = waiter;
    // The callbacks hold the state, not the awaiter, which lives in the coroutine frame.
    std::weak_ptr<State> weak = state_;
    state_->timer = timers_->start(delay_, [weak] {
        if (auto state = weak.lock()) {
            state->finish(false);
        }
    });
    // A cancelled wait resumes from the event loop, not from inside cancel(): a
    // lifetime token is cancelled while its widget is still being destroyed, and the
    // coroutine must find its QPointer already cleared when it runs on.
    TimerSource* timers = timers_;
    state_->registration = token_.onCancelled([weak, timers] {
        if (auto state = weak.lock(); state && !state->done) {
            state->timer.cancel();
            state->timer = timers->start(Milliseconds(0), [weak] {
                if (auto s = weak.lock()) {
                    s->finish(true);
                }
            });
        }
    });
    // The end of the source's work resumes at once: its owner ends it where that is safe,
    // and there may be no later turn of the event loop (the program is ending).
    state_->ending = ending_.onCancelled([weak] {
        if (auto state = weak.lock()) {
            state->finish(true);
        }
    });
}

}  // namespace detail

QCoro::Task<> delay(Milliseconds ms, TimerSource& timers) {
    const bool elapsed = co_await detail::DelayAwaiter(ms, timers, CancellationToken());
    if (!elapsed) {
        throw OperationCancelled("The wait ended with the work it belonged to");
    }
}

QCoro::Task<bool> delay(Milliseconds ms, const CancellationToken& token, TimerSource& timers) {
    const CancellationToken kept = token;
    co_return co_await detail::DelayAwaiter(ms, timers, kept);
}

}  // namespace calvora
