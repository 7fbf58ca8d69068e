#pragma once

#include "core/async/detach.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace calvora {

// A provider, or a reference of one of its builds, was used after the provider was
// disposed (its last listener went, or the container was destroyed).
class ProviderDisposedError : public std::runtime_error {
public:
    explicit ProviderDisposedError(const std::string& provider)
        : std::runtime_error("Provider used after disposal: " + provider) {}
};

// Providers that watch each other in a circle: a programming error.
class CircularDependencyError : public std::logic_error {
public:
    explicit CircularDependencyError(const std::string& provider)
        : std::logic_error("Provider depends on itself: " + provider) {}
};

// Thrown inside a provider that reads another provider which failed. The dependent
// shows the original error, and is not retried itself: the failed provider is, and
// its recovery rebuilds the dependent.
class DependencyFailure : public std::exception {
public:
    explicit DependencyFailure(std::exception_ptr original)
        : original_(std::move(original)), message_(describeError(original_)) {}

    const std::exception_ptr& original() const { return original_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::exception_ptr original_;
    std::string message_;
};

// True for a DependencyFailure.
bool isDependencyFailure(const std::exception_ptr& error);
// The original error of a DependencyFailure (however deeply wrapped); the error itself otherwise.
std::exception_ptr unwrapDependencyFailure(const std::exception_ptr& error);

}  // namespace calvora
