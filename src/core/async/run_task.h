#pragma once

#include "core/async/async_errors.h"
#include "core/async/timer_source.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace calvora {

// For tests: drives the event loop until a task is done.
struct RunTaskOptions {
    // Real time allowed before giving up with TimeoutError (a hung task fails the
    // test instead of hanging it).
    Milliseconds timeLimit{5000};
    // When set, its timers are fired in due order whenever the event loop has nothing
    // else to do, so awaited delays on it take no real time.
    ManualTimerSource* fakeTimers = nullptr;
};

namespace detail {
// Pumps events until done() holds or the time limit passes; false on time-out.
bool pumpUntil(const std::function<bool()>& done, const RunTaskOptions& options);

template <typename T>
struct RunSlot {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

template <typename T>
QCoro::Task<> driveToSlot(QCoro::Task<T> task, std::shared_ptr<RunSlot<T>> slot) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            slot->value = true;
        } else {
            slot->value.emplace(co_await task);
        }
    } catch (...) {
        slot->error = std::current_exception();
    }
    slot->done = true;
}
}  // namespace detail

// Runs `task` to completion on the event loop and returns its result; rethrows its
// exception. Throws TimeoutError when it does not finish within the time limit.
template <typename T>
T runTask(QCoro::Task<T> task, RunTaskOptions options = {}) {
    auto slot = std::make_shared<detail::RunSlot<T>>();
    detail::driveToSlot<T>(std::move(task), slot);
    if (!detail::pumpUntil([slot] { return slot->done; }, options)) {
        throw TimeoutError("Task did not finish within the time limit");
    }
    if (slot->error) {
        std::rethrow_exception(slot->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*slot->value);
    }
}

// Pumps the event loop (and fake timers) until `condition` holds; false on time-out.
bool runUntil(const std::function<bool()>& condition, RunTaskOptions options = {});

}  // namespace calvora
