#pragma once

// How a notifier's own coroutines keep it alive. A notifier is replaced at each build of
// its provider and the container lets the old one go; a member coroutine of the old one
// that is still suspended at an await must find it in place when it resumes (to see
// mounted() false and stop). Every member function of a notifier that returns a
// QCoro::Task therefore runs with a promise that holds a strong reference to its notifier
// for as long as the coroutine lives, and otherwise behaves as QCoro's own: it starts at
// once, awaits what a QCoro::Task awaits, and is handed to the caller as a QCoro::Task.
// Internal to core/state; notifier.h turns it on.

#include <QCoroTask>

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace calvora::detail {

class NotifierBase;

// A strong reference to `notifier` when the container owns it (none before it is attached).
std::shared_ptr<const NotifierBase> holdNotifier(const NotifierBase& notifier);

class NotifierTaskPromiseBase : public QCoro::detail::TaskPromiseBase {
public:
    NotifierTaskPromiseBase() = default;
    // Called with the notifier (`*this` of the member function) and its arguments. Its
    // own type is taken as it comes: GCC 12 does not convert it to a base here (and
    // deduces Self as a reference).
    template <typename Self, typename... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, NotifierBase>
    explicit NotifierTaskPromiseBase(Self& notifier, Args&...) : holder_(holdNotifier(notifier)) {}

private:
    std::shared_ptr<const NotifierBase> holder_;
};

// Waits for the notifier's coroutine from the QCoro::Task handed to the caller.
template <typename Promise>
struct NotifierTaskAwaiter {
    std::coroutine_handle<Promise> inner;
    // Made before the inner coroutine starts, so it cannot be done yet.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) { inner.promise().addAwaitingCoroutine(awaiting); }
    void await_resume() const noexcept {}
};

// The inner frame is freed by whichever of its end and ours comes second, as QCoro's
// own tasks do.
template <typename Promise>
struct NotifierTaskOwner {
    explicit NotifierTaskOwner(std::coroutine_handle<Promise> h) : inner(h) {}
    NotifierTaskOwner(const NotifierTaskOwner&) = delete;
    NotifierTaskOwner& operator=(const NotifierTaskOwner&) = delete;
    ~NotifierTaskOwner() {
        if (inner.promise().setDestroyHandle()) {
            inner.destroy();
        }
    }
    std::coroutine_handle<Promise> inner;
};

template <typename T, typename Promise>
QCoro::Task<T> forwardNotifierTask(std::coroutine_handle<Promise> inner) {
    NotifierTaskOwner<Promise> owner(inner);
    co_await NotifierTaskAwaiter<Promise>{inner};
    if constexpr (std::is_void_v<T>) {
        inner.promise().result();
    } else {
        co_return inner.promise().takeResult();
    }
}

template <typename T>
class NotifierTaskPromise final : public NotifierTaskPromiseBase {
public:
    using NotifierTaskPromiseBase::NotifierTaskPromiseBase;

    QCoro::Task<T> get_return_object() {
        return forwardNotifierTask<T>(std::coroutine_handle<NotifierTaskPromise>::from_promise(*this));
    }
    void unhandled_exception() { result_.template emplace<2>(std::current_exception()); }
    template <typename U = T>
    requires std::is_constructible_v<T, U&&>
    void return_value(U&& value) { result_.template emplace<1>(std::forward<U>(value)); }
    T takeResult() {
        if (result_.index() == 2) {
            std::rethrow_exception(std::get<2>(result_));
        }
        return std::move(std::get<1>(result_));
    }

private:
    std::variant<std::monostate, T, std::exception_ptr> result_;
};

template <>
class NotifierTaskPromise<void> final : public NotifierTaskPromiseBase {
public:
    using NotifierTaskPromiseBase::NotifierTaskPromiseBase;

    QCoro::Task<> get_return_object() {
        return forwardNotifierTask<void>(std::coroutine_handle<NotifierTaskPromise>::from_promise(*this));
    }
    void unhandled_exception() { error_ = std::current_exception(); }
    void return_void() noexcept {}
    void result() {
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

private:
    std::exception_ptr error_;
};

}  // namespace calvora::detail
