#pragma once

#include <QCoroTask>

#include <exception>
#include <functional>
#include <string>

namespace calvora {

using ErrorHandler = std::function<void(std::exception_ptr)>;

namespace detail {
void logDetachedFailure(const std::string& what, const std::exception_ptr& error);

template <typename T>
QCoro::Task<> runDetached(QCoro::Task<T> task, std::string what, ErrorHandler onError) {
    try {
        co_await task;
    } catch (...) {
        if (onError) {
            try {
                onError(std::current_exception());
            } catch (...) {
                logDetachedFailure(what, std::current_exception());
            }
        } else {
            logDetachedFailure(what, std::current_exception());
        }
    }
}
}  // namespace detail

// Lets `task` run on without anyone awaiting it ("start X without waiting"). A failure
// goes to `onError`, or is logged with `what` when none is given; it never escapes.
template <typename T>
void detach(QCoro::Task<T> task, std::string what = "detached task", ErrorHandler onError = {}) {
    detail::runDetached<T>(std::move(task), std::move(what), std::move(onError));
}

// The text of an exception for logs and messages ("unknown error" for non-standard ones).
std::string describeError(const std::exception_ptr& error);

}  // namespace calvora
