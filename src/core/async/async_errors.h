#pragma once

#include <stdexcept>
#include <string>

namespace calvora {

// An awaited operation ran past its time limit. The operation itself is abandoned,
// not stopped: whatever it finishes later changes nothing for the caller.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(const std::string& message) : std::runtime_error(message) {}
};

// An awaited operation was given up through its cancellation token, or the work it
// belonged to was replaced (a provider rebuilt, a widget closed).
class OperationCancelled : public std::runtime_error {
public:
    explicit OperationCancelled(const std::string& message = "Operation cancelled") : std::runtime_error(message) {}
};

}  // namespace calvora
