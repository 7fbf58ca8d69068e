#pragma once

#include "core/async/async_errors.h"
#include "core/async/cancellation.h"
#include "core/state/element.h"
#include "core/state/provider_container.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <utility>

namespace calvora {

// What a provider's body (or a notifier) uses to reach other providers. Taken by
// value: a coroutine body keeps its provider's bookkeeping alive through its Ref, so
// it may run on after an await even when the provider was disposed meanwhile.
//
// A Ref belongs to one build. Once the provider is rebuilt or disposed, mounted() is
// false and watch/read/listen throw OperationCancelled (or ProviderDisposedError),
// which ends a stale coroutine body at its next use of the Ref.
class Ref {
public:
    Ref(std::shared_ptr<detail::ElementBase> element, std::uint64_t generation)
        : element_(std::move(element)), generation_(generation) {}

    // The value of `provider`; this provider is rebuilt when it changes. With a
    // selection (provider.select(f)) only when the selected part changes. A failed
    // synchronous provider throws DependencyFailure (this provider then shows the
    // original error and is not retried itself). Meant for bodies and build(): in a
    // notifier's operations use read(), or the notifier is rebuilt on each change.
    // The value is a copy, unaffected by later changes.
    template <typename P>
    auto watch(const P& provider);

    // The value of `provider` without depending on it (a copy).
    template <typename P>
    auto read(const P& provider);

    // Awaits the data of an asynchronous provider; this provider is rebuilt when that
    // one starts a new build (not on its loading/data transitions).
    template <typename P>
    QCoro::Task<typename P::Value> future(const P& provider);

    // The notifier of a notifier provider, without depending on it.
    template <typename P>
    auto& notifier(const P& provider);

    // onChange(previous, next) on each change of `provider` until this build ends.
    template <typename P, typename F>
    void listen(const P& provider, F&& onChange, ListenOptions options = {});

    template <typename P>
    void invalidate(const P& provider);
    // Rebuilds this provider (at once when watched).
    void invalidateSelf();
    template <typename P>
    auto refresh(const P& provider);

    // Runs when this build is replaced or the provider is disposed. Registered on a
    // build that has already ended, it runs at once.
    void onDispose(std::function<void()> callback);
    // Runs when the last listener or dependent goes / when one comes back after that.
    void onCancel(std::function<void()> callback);
    void onResume(std::function<void()> callback);
    // Keeps an auto-dispose provider alive without listeners until the link is closed.
    KeepAliveLink keepAlive();

    // False once this build was replaced or the provider disposed.
    bool mounted() const { return element_ && !element_->isDisposed() && element_->generation() == generation_; }
    // Cancelled when this build is replaced or the provider disposed.
    CancellationToken cancellation() const;
    // The timers of this build, for the waits it starts (delay, withTimeout) and its own
    // timers: when the build is replaced or the provider invalidated or disposed, they
    // stop, and a wait still pending resumes as cancelled (OperationCancelled) instead
    // of leaving its coroutine suspended. Valid as long as this Ref.
    TimerSource& timers();
    // The same timers, shared: for what this build makes that waits on them and may
    // outlive this Ref (a part of the provider's value).
    std::shared_ptr<TimerSource> sharedTimers();
    ProviderContainer& container() const;

private:
    void checkCurrent() const;

    std::shared_ptr<detail::ElementBase> element_;
    std::uint64_t generation_;
    std::shared_ptr<TimerScope> timers_;
};

// ---------------------------------------------------------------------------------

inline void Ref::checkCurrent() const {
    if (!element_ || element_->isDisposed()) {
        throw ProviderDisposedError(element_ ? element_->name() : "unknown provider");
    }
    if (element_->generation() != generation_) {
        throw OperationCancelled(std::string("Provider rebuilt: ") + element_->name());
    }
}

inline ProviderContainer& Ref::container() const {
    checkCurrent();
    return element_->container();
}

inline CancellationToken Ref::cancellation() const {
    if (!mounted()) {
        CancellationSource done;
        done.cancel();
        return done.token();
    }
    return element_->buildCancellation();
}

inline TimerSource& Ref::timers() {
    if (!timers_) {
        checkCurrent();
        timers_ = element_->buildTimers();
    }
    return *timers_;
}

inline std::shared_ptr<TimerSource> Ref::sharedTimers() {
    timers();
    return timers_;
}

template <typename P>
auto Ref::watch(const P& provider) {
    checkCurrent();
    detail::ContainerBatch batch(element_->container());
    if constexpr (detail::SelectionLike<P>) {
        auto& source = provider.source().element(element_->container());
        source.ensureFresh();
        if (source.currentError()) {
            // Any change of a failed provider may bring the part back.
            element_->recordDependency(source, detail::EdgeKind::value);
            throw DependencyFailure(source.currentError());
        }
        auto selected = provider.apply(source.current());
        element_->recordDependency(source, detail::EdgeKind::selection, provider.makeChangeCheck(source, selected));
        return selected;
    } else {
        auto& dependency = provider.element(element_->container());
        dependency.ensureFresh();
        element_->recordDependency(dependency, detail::EdgeKind::value);
        if (dependency.currentError()) {
            throw DependencyFailure(dependency.currentError());
        }
        return dependency.current();
    }
}

template <typename P>
auto Ref::read(const P& provider) {
    checkCurrent();
    detail::ContainerBatch batch(element_->container());
    if constexpr (detail::SelectionLike<P>) {
        auto& source = provider.source().element(element_->container());
        source.ensureFresh();
        if (source.currentError()) {
            throw DependencyFailure(source.currentError());
        }
        return provider.apply(source.current());
    } else {
        auto& dependency = provider.element(element_->container());
        dependency.ensureFresh();
        if (dependency.currentError()) {
            throw DependencyFailure(dependency.currentError());
        }
        return dependency.current();
    }
}

template <typename P>
QCoro::Task<typename P::Value> Ref::future(const P& provider) {
    checkCurrent();
    Ref self = *this;
    std::shared_ptr<detail::ElementBase> holder;
    QCoro::Task<typename P::Value> pending;
    {
        detail::ContainerBatch batch(element_->container());
        auto& dependency = provider.element(element_->container());
        dependency.ensureFresh();
        element_->recordDependency(dependency, detail::EdgeKind::future);
        holder = dependency.shared_from_this();
        pending = dependency.awaitSettled();
    }
    std::exception_ptr failure;
    std::optional<typename P::Value> result;
    try {
        result.emplace(co_await pending);
    } catch (...) {
        failure = std::current_exception();
    }
    self.checkCurrent();
    if (failure) {
        throw DependencyFailure(failure);
    }
    co_return std::move(*result);
}

template <typename P>
auto& Ref::notifier(const P& provider) {
    checkCurrent();
    return element_->container().notifier(provider);
}

template <typename P, typename F>
void Ref::listen(const P& provider, F&& onChange, ListenOptions options) {
    checkCurrent();
    element_->adoptSubscription(element_->container().listen(provider, std::forward<F>(onChange), std::move(options)));
}

template <typename P>
void Ref::invalidate(const P& provider) {
    checkCurrent();
    element_->container().invalidate(provider);
}

inline void Ref::invalidateSelf() {
    checkCurrent();
    element_->invalidate(false);
}

template <typename P>
auto Ref::refresh(const P& provider) {
    checkCurrent();
    return element_->container().refresh(provider);
}

inline void Ref::onDispose(std::function<void()> callback) {
    if (!mounted()) {
        if (callback) {
            callback();
        }
        return;
    }
    element_->addOnDispose(std::move(callback));
}

inline void Ref::onCancel(std::function<void()> callback) {
    if (mounted()) {
        element_->addOnCancel(std::move(callback));
    }
}

inline void Ref::onResume(std::function<void()> callback) {
    if (mounted()) {
        element_->addOnResume(std::move(callback));
    }
}

inline KeepAliveLink Ref::keepAlive() {
    checkCurrent();
    return element_->openKeepAlive();
}

}  // namespace calvora
