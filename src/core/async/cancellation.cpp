#include "core/async/cancellation.h"

#include "core/async/async_errors.h"

#include <QObject>

#include <utility>
#include <vector>

namespace calvora {

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationRegistration::reset() {
    if (auto state = state_.lock(); state && id_ != 0) {
        std::erase_if(state->callbacks, [this](const auto& entry) { return entry.first == id_; });
    }
    state_.reset();
    id_ = 0;
}

bool CancellationToken::isCancelled() const {
    return state_ && state_->cancelled;
}

void CancellationToken::throwIfCancelled() const {
    if (isCancelled()) {
        throw OperationCancelled();
    }
}

CancellationRegistration CancellationToken::onCancelled(std::function<void()> callback) const {
    if (!state_ || !callback) {
        return {};
    }
    if (state_->cancelled) {
        callback();
        return {};
    }
    const auto id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(state_, id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancelState>()) {
}

void CancellationSource::cancel() {
    if (state_->cancelled) {
        return;
    }
    state_->cancelled = true;
    // Callbacks may unregister others or themselves while we run them.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    auto keep = state_;
    for (auto& entry : callbacks) {
        if (entry.second) {
            entry.second();
        }
    }
}

bool CancellationSource::isCancelled() const {
    return state_->cancelled;
}

CancellationSource CancellationSource::boundTo(QObject* owner) {
    CancellationSource source;
    if (!owner) {
        source.cancel();
        return source;
    }
    QObject::connect(owner, &QObject::destroyed, [source]() mutable { source.cancel(); });
    return source;
}

CancellationToken lifetimeToken(QObject* owner) {
    return CancellationSource::boundTo(owner).token();
}

}  // namespace calvora
