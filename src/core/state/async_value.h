#pragma once

#include "core/async/detach.h"

#include <QCoroTask>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace calvora {

// The value type of holders that have nothing to give but completion.
using Unit = std::monostate;

// How when() treats a value that is loading or failed while it still holds an
// earlier result.
struct WhenOptions {
    // Loading again with a previous value or error: show that instead of loading.
    bool skipLoadingOnRefresh = true;
    // Failed with a previous value: show the value instead of the error.
    bool skipError = false;
};

// The state of something loaded asynchronously: loading, data or error. A reload
// keeps the previous value (and error) visible, and an error keeps the previous
// value, so screens need not blank out while they fetch again.
template <typename T>
class AsyncValue {
public:
    using ValueType = T;

    // Loading with nothing to show yet.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.loading_ = false;
        v.value_.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(std::exception_ptr error) {
        AsyncValue v;
        v.loading_ = false;
        v.error_ = std::move(error);
        return v;
    }
    template <typename E>
    requires(!std::same_as<std::decay_t<E>, std::exception_ptr>) static AsyncValue error(E&& exception) {
        return error(std::make_exception_ptr(std::forward<E>(exception)));
    }

    // Runs `operation` and captures its outcome: data, or the error it threw. The
    // operation is kept until it ends, so a capturing lambda coroutine is safe here.
    static QCoro::Task<AsyncValue> guard(std::function<QCoro::Task<T>()> operation) {
        try {
            co_return data(co_await operation());
        } catch (...) {
            co_return error(std::current_exception());
        }
    }

    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }
    // Loading again while an earlier value or error is still shown.
    bool isRefreshing() const { return loading_ && (hasValue() || hasError()); }

    // The value (also the previous one while loading or after an error), or null.
    const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
    // The value; rethrows the error when there is none, or throws std::logic_error
    // while loading without a previous value.
    const T& value() const {
        if (value_) {
            return *value_;
        }
        if (error_) {
            std::rethrow_exception(error_);
        }
        throw std::logic_error("AsyncValue has no value yet");
    }
    std::exception_ptr error() const { return error_; }
    // The error's message, empty without an error.
    QString errorText() const { return QString::fromStdString(describeError(error_)); }

    // This state with what `previous` still has to show: a loading state takes the
    // previous value and error; an error takes the previous value. Data stays as is.
    AsyncValue copyWithPrevious(const AsyncValue& previous) const {
        AsyncValue v = *this;
        if (loading_) {
            if (!v.value_ && previous.value_) {
                v.value_ = previous.value_;
            }
            if (!v.error_) {
                v.error_ = previous.error_;
            }
        } else if (error_ && !v.value_ && previous.value_) {
            v.value_ = previous.value_;
        }
        return v;
    }

    // Picks the branch to show. data(const T&), error(std::exception_ptr), loading().
    template <typename Data, typename Error, typename Loading>
    auto when(Data&& onData, Error&& onError, Loading&& onLoading, WhenOptions options = {}) const
        -> std::invoke_result_t<Data, const T&> {
        if (loading_) {
            const bool skip = isRefreshing() && options.skipLoadingOnRefresh;
            if (!skip) {
                return onLoading();
            }
        }
        if (error_ && (!value_ || !options.skipError)) {
            return onError(error_);
        }
        if (value_) {
            return onData(*value_);
        }
        return onLoading();
    }

    // The same state with the value mapped; loading and error carry over.
    template <typename F>
    auto whenData(F&& map) const -> AsyncValue<std::decay_t<std::invoke_result_t<F, const T&>>> {
        using R = std::decay_t<std::invoke_result_t<F, const T&>>;
        AsyncValue<R> out;
        out.loading_ = loading_;
        out.error_ = error_;
        if (value_) {
            try {
                out.value_.emplace(map(*value_));
            } catch (...) {
                out.value_.reset();
                out.error_ = std::current_exception();
            }
        }
        return out;
    }

    bool operator==(const AsyncValue& other) const requires std::equality_comparable<T> {
        return loading_ == other.loading_ && error_ == other.error_ && value_ == other.value_;
    }

private:
    template <typename U>
    friend class AsyncValue;

    bool loading_ = true;
    std::optional<T> value_;
    std::exception_ptr error_;
};

}  // namespace calvora
