#pragma once

#include <exception>

namespace calvora {

// The plain value of an asynchronous value of the state container (AsyncValue<T>): its
// error, when it holds one, is rethrown as the very same exception object (even when an
// earlier value is still kept); otherwise its value, which itself throws while it is
// still loading without one.
//
// Works with any type that has hasError(), error() → std::exception_ptr and value().
template <class Async>
decltype(auto) unwrapAsync(const Async& async) {
    if (async.hasError())
        std::rethrow_exception(async.error());
    return async.value();
}

}  // namespace calvora
