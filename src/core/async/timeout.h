#pragma once

#include "core/async/async_errors.h"
#include "core/async/cancellation.h"
#include "core/async/timer_source.h"

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace calvora {

namespace detail {

template <typename T>
struct RaceState {
    using Slot = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;
    Slot value{};
    std::exception_ptr error;
    bool done = false;
    // The work the wait belonged to ended before the task or the limit.
    bool ended = false;
    std::coroutine_handle<> waiter;
    TimerHandle timer;
    CancellationRegistration ending;

    void finish() {
        done = true;
        timer.cancel();
        ending.reset();
        if (auto handle = std::exchange(waiter, {})) {
            handle.resume();
        }
    }
};

// Awaits the raced task in its own coroutine so that the caller can stop waiting
// without the task being destroyed under its feet.
template <typename T>
QCoro::Task<> driveRace(QCoro::Task<T> task, std::shared_ptr<RaceState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            if (!state->done) {
                state->value = true;
                state->finish();
            }
        } else {
            auto result = co_await task;
            if (!state->done) {
                state->value.emplace(std::move(result));
                state->finish();
            }
        }
    } catch (...) {
        if (!state->done) {
            state->error = std::current_exception();
            state->finish();
        }
    }
}

// Built through a constructor, never as a braced aggregate: GCC 12 destroys a braced
// aggregate temporary of a co_await expression twice.
template <typename T>
struct RaceAwaiter {
    explicit RaceAwaiter(std::shared_ptr<RaceState<T>> s) : state(std::move(s)) {}
    std::shared_ptr<RaceState<T>> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Awaits `task` for at most `limit`. When the limit passes first, throws TimeoutError
// with `message`; the task keeps running on its own and its late result is dropped.
// When the work `timers` belongs to ends first (TimerScope), throws OperationCancelled
// at once, the same way.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, Milliseconds limit, std::string message = "Operation timed out",
                           TimerSource& timers = TimerSource::system()) {
    auto state = std::make_shared<detail::RaceState<T>>();
    const CancellationToken ending = timers.cancellation();
    detail::driveRace<T>(std::move(task), state);
    if (!state->done) {
        std::weak_ptr<detail::RaceState<T>> weak = state;
        state->timer = timers.start(limit, [weak] {
            if (auto s = weak.lock(); s && !s->done) {
                s->finish();
            }
        });
        if (ending.isCancelled()) {
            state->ended = true;
            state->finish();
        } else {
            state->ending = ending.onCancelled([weak] {
                if (auto s = weak.lock(); s && !s->done) {
                    s->ended = true;
                    s->finish();
                }
            });
        }
        co_await detail::RaceAwaiter<T>(state);
    }
    if (state->ended) {
        throw OperationCancelled("The wait ended with the work it belonged to");
    }
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    if constexpr (std::is_void_v<T>) {
        if (!state->value) {
            throw TimeoutError(message);
        }
    } else {
        if (!state->value) {
            throw TimeoutError(message);
        }
        co_return std::move(*state->value);
    }
}

}  // namespace calvora
