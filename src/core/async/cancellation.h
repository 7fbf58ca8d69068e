#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace calvora {

namespace detail {
struct CancelState;
}

// Unregisters a cancellation callback when destroyed (or on reset()).
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { reset(); }

    void reset();

private:
    std::weak_ptr<detail::CancelState> state_;
    std::uint64_t id_ = 0;
};

// The read side of a cancellation: copied freely into coroutines and checked after
// each await. A default-constructed token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool isCancelled() const;
    // Whether a source stands behind this token at all.
    bool canBeCancelled() const { return state_ != nullptr; }
    // Throws OperationCancelled when cancelled.
    void throwIfCancelled() const;
    // Runs callback when the token is cancelled (at once when it already is). The
    // callback is dropped when the registration goes.
    [[nodiscard]] CancellationRegistration onCancelled(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state_;
};

// The owning side: cancel() reaches every token taken from it. Copies share the state.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken token() const { return CancellationToken(state_); }
    // Cancels once; later calls do nothing. Registered callbacks run in order.
    void cancel();
    bool isCancelled() const;

    // A source cancelled when `owner` is destroyed: the usual way for a task started by
    // a widget to notice that the widget is gone.
    static CancellationSource boundTo(QObject* owner);

private:
    std::shared_ptr<detail::CancelState> state_;
};

// Shorthand for CancellationSource::boundTo(owner).token().
CancellationToken lifetimeToken(QObject* owner);

}  // namespace calvora
