#pragma once

// The element of each kind of provider: how its body runs and how its result
// becomes visible. Internal to core/state; declare providers with providers.h.

#include "core/state/async_value.h"
#include "core/state/element.h"
#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace calvora {

template <typename T>
class StreamSink;

namespace detail {

// The family key a member was made for (nothing for a plain provider).
template <typename Arg>
struct ArgSlot {
    Arg value;
};
template <>
struct ArgSlot<void> {};

// Bodies: `R(Ref)` for a plain provider, `R(Ref, const Arg&)` for a family member.
template <typename R, typename Arg>
struct BodyOf {
    using type = std::function<R(Ref, const Arg&)>;
};
template <typename R>
struct BodyOf<R, void> {
    using type = std::function<R(Ref)>;
};

template <typename R, typename Arg>
R callBody(const typename BodyOf<R, Arg>::type& body, Ref ref, const ArgSlot<Arg>& arg) {
    if constexpr (std::is_void_v<Arg>) {
        return body(std::move(ref));
    } else {
        return body(std::move(ref), arg.value);
    }
}

// ---------------------------------------------------------------------------------
// Plain providers: a value computed from other providers.

template <typename T, typename Arg>
class PlainElement final : public ValueElement<T> {
public:
    using Body = typename BodyOf<T, Arg>::type;

    PlainElement(ProviderContainer& container, const char* name, const ProviderOptions& options,
                 const void* declaration, const Body& body, ArgSlot<Arg> arg)
        : ValueElement<T>(container, name, options, declaration), body_(&body), arg_(std::move(arg)) {}

protected:
    void runBuild() override {
        staged_.reset();
        stagedError_ = nullptr;
        try {
            staged_.emplace(callBody<T, Arg>(*body_, Ref(this->shared_from_this(), this->generation()), arg_));
        } catch (...) {
            stagedError_ = std::current_exception();
        }
    }

    void commitBuild() override {
        if (stagedError_) {
            auto failure = std::exchange(stagedError_, nullptr);
            this->commitError(unwrapDependencyFailure(failure));
            this->handleFailure(failure);
        } else if (staged_) {
            auto value = std::move(*staged_);
            staged_.reset();
            this->commitValue(std::move(value), NotifyRule::whenDifferent);
        }
    }

private:
    const Body* body_;
    ArgSlot<Arg> arg_;
    std::optional<T> staged_;
    std::exception_ptr stagedError_;
};

// ---------------------------------------------------------------------------------
// Asynchronous providers: the state is an AsyncValue<T>.

template <typename T>
class AsyncElement : public ValueElement<AsyncValue<T>> {
public:
    using Value = T;
    using ValueElement<AsyncValue<T>>::ValueElement;

    // The data of the current build (or of the state a notifier set); throws its error.
    QCoro::Task<T> awaitSettled() {
        auto self = std::static_pointer_cast<AsyncElement>(this->shared_from_this());
        return awaitSettledOf(std::move(self));
    }

    // A notifier assigns the state: a result still on its way is dropped.
    void assignFromNotifier(AsyncValue<T> next) {
        ContainerBatch batch(this->container());
        ++ticket_;
        staged_.reset();
        stagedFailure_ = nullptr;
        this->cancelRetry();
        this->futureChanged();
        if (const auto& previous = this->storedValue()) {
            next = next.copyWithPrevious(*previous);
        }
        this->commitValue(std::move(next), NotifyRule::always);
        resolveWaiters();
    }

    // Results from the build's task or stream; dropped unless they belong to the
    // current build (ticket) and the provider was not invalidated since (generation).
    void deliverData(std::uint64_t ticket, std::uint64_t generation, T value) {
        if (!accepts(ticket, generation)) {
            return;
        }
        if (this->isBuilding()) {
            staged_.emplace(AsyncValue<T>::data(std::move(value)));
            return;
        }
        ContainerBatch batch(this->container());
        this->commitValue(AsyncValue<T>::data(std::move(value)), NotifyRule::always);
        resolveWaiters();
    }

    void deliverError(std::uint64_t ticket, std::uint64_t generation, std::exception_ptr failure, bool mayRetry) {
        if (!accepts(ticket, generation)) {
            return;
        }
        auto next = AsyncValue<T>::error(unwrapDependencyFailure(failure));
        if (const auto& previous = previousForBuild()) {
            next = next.copyWithPrevious(*previous);
        }
        if (this->isBuilding()) {
            staged_.emplace(std::move(next));
            stagedFailure_ = mayRetry ? failure : nullptr;
            return;
        }
        ContainerBatch batch(this->container());
        this->commitValue(std::move(next), NotifyRule::always);
        resolveWaiters();
        if (mayRetry) {
            this->handleFailure(failure);
        }
    }

protected:
    // Starts a build's wait for its result; returns its ticket.
    std::uint64_t beginResult() {
        staged_.reset();
        stagedFailure_ = nullptr;
        this->futureChanged();
        return ++ticket_;
    }

    void awaitTask(QCoro::Task<T> task) {
        const auto ticket = beginResult();
        drive(std::move(task), this->weak_from_this(), ticket, this->generation());
    }

    // After the build: the result if it came at once, else loading (with the
    // previous value unless the invalidation dropped it).
    void commitOutcome() {
        if (staged_) {
            auto next = std::move(*staged_);
            staged_.reset();
            auto failure = std::exchange(stagedFailure_, nullptr);
            this->commitValue(std::move(next), NotifyRule::always);
            resolveWaiters();
            if (failure) {
                this->handleFailure(failure);
            }
            return;
        }
        auto loading = AsyncValue<T>::loading();
        if (const auto& previous = previousForBuild()) {
            loading = loading.copyWithPrevious(*previous);
        }
        // Loading again from loading (an invalidation before the first result) is no news.
        this->commitValue(std::move(loading), NotifyRule::whenDifferent);
    }

    void failWaiters() override {
        if (this->container().isTearingDown()) {
            // No later turn comes for those whose result was already settled.
            resumeTimer_.cancel();
            resumePending();
        }
        auto waiters = std::move(waiters_);
        waiters_.clear();
        const auto error = std::make_exception_ptr(ProviderDisposedError(this->name()));
        for (auto& waiter : waiters) {
            waiter->error = error;
            finish(waiter);
        }
    }

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
    };
    // Built through a constructor, never as a braced aggregate: GCC 12 destroys a
    // braced aggregate temporary of a co_await expression twice.
    struct WaiterAwaiter {
        explicit WaiterAwaiter(std::shared_ptr<Waiter> w) : waiter(std::move(w)) {}
        // A waiting coroutine destroyed before its turn is not resumed.
        ~WaiterAwaiter() {
            if (suspended && waiter && waiter->handle == suspended) {
                waiter->handle = {};
            }
        }
        std::shared_ptr<Waiter> waiter;
        std::coroutine_handle<> suspended;
        bool await_ready() const noexcept { return waiter->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept {
            suspended = h;
            waiter->handle = h;
        }
        void await_resume() const noexcept {}
    };

    // The result is settled while a change is still being delivered (the batch is
    // open, dependents not yet rebuilt): the waiter goes on from the event loop, where
    // the container is consistent, like a network reply's. When the container ends
    // there is no later turn for it: it goes on at once, finding the provider disposed.
    void finish(const std::shared_ptr<Waiter>& waiter) {
        waiter->done = true;
        if (!waiter->handle) {
            return;
        }
        if (this->container().isTearingDown()) {
            resumeWaiter(waiter);
            return;
        }
        // The element keeps the timer: a dropped handle would cancel it.
        resuming_.push_back(waiter);
        if (!resumeTimer_.isActive()) {
            const std::weak_ptr<ElementBase> weak = this->weak_from_this();
            resumeTimer_ = this->container().timers().start(Milliseconds(0), [weak] {
                if (const auto element = weak.lock()) {
                    static_cast<AsyncElement&>(*element).resumePending();
                }
            });
        }
    }
    void resumePending() {
        auto pending = std::move(resuming_);
        resuming_.clear();
        for (auto& waiter : pending) {
            resumeWaiter(waiter);
        }
    }
    static void resumeWaiter(const std::shared_ptr<Waiter>& waiter) {
        if (auto handle = std::exchange(waiter->handle, {})) {
            handle.resume();
        }
    }

    bool accepts(std::uint64_t ticket, std::uint64_t generation) const {
        return ticket == ticket_ && generation == this->generation() && !this->isDisposed();
    }

    const std::optional<AsyncValue<T>>& previousForBuild() const {
        static const std::optional<AsyncValue<T>> none;
        return this->dropPrevious() ? none : this->storedValue();
    }

    void resolveWaiters() {
        const auto& state = this->storedValue();
        if (!state || state->isLoading() || waiters_.empty()) {
            return;
        }
        auto waiters = std::move(waiters_);
        waiters_.clear();
        for (auto& waiter : waiters) {
            if (state->hasError()) {
                waiter->error = state->error();
            } else if (const T* value = state->valueOrNull()) {
                waiter->value.emplace(*value);
            } else {
                waiter->error = std::make_exception_ptr(std::logic_error("no value"));
            }
        }
        for (auto& waiter : waiters) {
            finish(waiter);
        }
    }

    static QCoro::Task<T> awaitSettledOf(std::shared_ptr<AsyncElement> self) {
        const auto& state = self->storedValue();
        if (state && !state->isLoading()) {
            if (state->hasError()) {
                std::rethrow_exception(state->error());
            }
            co_return *state->valueOrNull();
        }
        if (self->isDisposed()) {
            throw ProviderDisposedError(self->name());
        }
        auto waiter = std::make_shared<Waiter>();
        self->waiters_.push_back(waiter);
        self->holdForWaiter();
        co_await WaiterAwaiter(waiter);
        self->releaseWaiter();
        if (waiter->error) {
            std::rethrow_exception(waiter->error);
        }
        co_return std::move(*waiter->value);
    }

    static QCoro::Task<> drive(QCoro::Task<T> task, std::weak_ptr<ElementBase> weak, std::uint64_t ticket,
                               std::uint64_t generation) {
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            value.emplace(co_await task);
        } catch (...) {
            failure = std::current_exception();
        }
        auto element = weak.lock();
        if (!element) {
            co_return;
        }
        auto& self = static_cast<AsyncElement&>(*element);
        if (failure) {
            self.deliverError(ticket, generation, failure, true);
        } else {
            self.deliverData(ticket, generation, std::move(*value));
        }
    }

    std::uint64_t ticket_ = 0;
    std::optional<AsyncValue<T>> staged_;
    std::exception_ptr stagedFailure_;
    std::vector<std::shared_ptr<Waiter>> waiters_;
    // Settled waiters that go on at the next turn of the event loop.
    std::vector<std::shared_ptr<Waiter>> resuming_;
    TimerHandle resumeTimer_;
};

template <typename T, typename Arg>
class FutureElement final : public AsyncElement<T> {
public:
    using Body = typename BodyOf<QCoro::Task<T>, Arg>::type;

    FutureElement(ProviderContainer& container, const char* name, const ProviderOptions& options,
                  const void* declaration, const Body& body, ArgSlot<Arg> arg)
        : AsyncElement<T>(container, name, options, declaration), body_(&body), arg_(std::move(arg)) {}

protected:
    void runBuild() override {
        QCoro::Task<T> task;
        try {
            task = callBody<QCoro::Task<T>, Arg>(*body_, Ref(this->shared_from_this(), this->generation()), arg_);
        } catch (...) {
            const auto ticket = this->beginResult();
            this->deliverError(ticket, this->generation(), std::current_exception(), true);
            return;
        }
        this->awaitTask(std::move(task));
    }
    void commitBuild() override { this->commitOutcome(); }

private:
    const Body* body_;
    ArgSlot<Arg> arg_;
};

}  // namespace detail

// Where a stream provider's body puts its values. Copies share the stream; values
// put after the provider was rebuilt or disposed are dropped.
template <typename T>
class StreamSink {
public:
    StreamSink(std::weak_ptr<detail::ElementBase> element, std::uint64_t ticket, std::uint64_t generation)
        : element_(std::move(element)), ticket_(ticket), generation_(generation) {}

    void add(T value) const {
        if (auto element = element_.lock()) {
            static_cast<detail::AsyncElement<T>&>(*element).deliverData(ticket_, generation_, std::move(value));
        }
    }
    // An error in the stream: shown by the provider, which is not rebuilt for it.
    void addError(std::exception_ptr error) const {
        if (auto element = element_.lock()) {
            static_cast<detail::AsyncElement<T>&>(*element).deliverError(ticket_, generation_, std::move(error), false);
        }
    }
    // Whether values put now still reach the provider.
    bool isActive() const {
        auto element = element_.lock();
        return element && !element->isDisposed() && element->generation() == generation_;
    }

private:
    std::weak_ptr<detail::ElementBase> element_;
    std::uint64_t ticket_;
    std::uint64_t generation_;
};

namespace detail {

template <typename T, typename Arg>
struct StreamBodyOf {
    using type = std::function<void(Ref, const Arg&, StreamSink<T>)>;
};
template <typename T>
struct StreamBodyOf<T, void> {
    using type = std::function<void(Ref, StreamSink<T>)>;
};

template <typename T, typename Arg>
class StreamElement final : public AsyncElement<T> {
public:
    using Body = typename StreamBodyOf<T, Arg>::type;

    StreamElement(ProviderContainer& container, const char* name, const ProviderOptions& options,
                  const void* declaration, const Body& body, ArgSlot<Arg> arg)
        : AsyncElement<T>(container, name, options, declaration), body_(&body), arg_(std::move(arg)) {}

protected:
    void runBuild() override {
        const auto ticket = this->beginResult();
        const auto generation = this->generation();
        StreamSink<T> sink(this->weak_from_this(), ticket, generation);
        Ref ref(this->shared_from_this(), generation);
        try {
            if constexpr (std::is_void_v<Arg>) {
                (*body_)(std::move(ref), sink);
            } else {
                (*body_)(std::move(ref), arg_.value, sink);
            }
        } catch (...) {
            this->deliverError(ticket, generation, std::current_exception(), true);
        }
    }
    void commitBuild() override { this->commitOutcome(); }

private:
    const Body* body_;
    ArgSlot<Arg> arg_;
};

// ---------------------------------------------------------------------------------
// Notifier providers: the body makes the notifier object.

template <typename N, typename Arg>
struct FactoryOf {
    using type = std::function<std::shared_ptr<N>(const Arg&)>;
};
template <typename N>
struct FactoryOf<N, void> {
    using type = std::function<std::shared_ptr<N>()>;
};

template <typename N, typename Arg>
std::shared_ptr<N> makeNotifier(const typename FactoryOf<N, Arg>::type& factory, const ArgSlot<Arg>& arg) {
    if constexpr (std::is_void_v<Arg>) {
        return factory();
    } else {
        return factory(arg.value);
    }
}

template <typename N, typename Arg>
typename FactoryOf<N, Arg>::type defaultNotifierFactory() {
    if constexpr (std::is_void_v<Arg>) {
        static_assert(std::is_default_constructible_v<N>, "A notifier needs a default constructor");
        return [] { return std::make_shared<N>(); };
    } else {
        static_assert(std::is_constructible_v<N, const Arg&>, "A notifier of a family is constructed from its key");
        return [](const Arg& arg) { return std::make_shared<N>(arg); };
    }
}

template <typename N, typename Arg>
class NotifierElement final : public ValueElement<typename N::State> {
public:
    using State = typename N::State;
    using Body = typename FactoryOf<N, Arg>::type;

    NotifierElement(ProviderContainer& container, const char* name, const ProviderOptions& options,
                    const void* declaration, const Body& body, ArgSlot<Arg> arg)
        : ValueElement<State>(container, name, options, declaration), body_(&body), arg_(std::move(arg)) {}

    N& notifierInstance() {
        if (!instance_) {
            throw std::logic_error(std::string("Notifier could not be created: ") + this->name());
        }
        return *instance_;
    }

protected:
    void runBuild() override {
        staged_.reset();
        stagedError_ = nullptr;
        try {
            instance_ = makeNotifier<N, Arg>(*body_, arg_);
            NotifierAccess::attach(instance_, *this, Ref(this->shared_from_this(), this->generation()));
            staged_.emplace(instance_->build());
        } catch (...) {
            stagedError_ = std::current_exception();
        }
    }

    void commitBuild() override {
        if (stagedError_) {
            auto failure = std::exchange(stagedError_, nullptr);
            this->commitError(unwrapDependencyFailure(failure));
            this->handleFailure(failure);
        } else if (staged_) {
            auto value = std::move(*staged_);
            staged_.reset();
            this->commitValue(std::move(value), NotifyRule::always);
        }
    }

    void retireInstance() override {
        if (instance_) {
            NotifierAccess::retire(*instance_);
            this->container().retire(std::move(instance_));
            instance_.reset();
        }
    }

private:
    const Body* body_;
    ArgSlot<Arg> arg_;
    std::shared_ptr<N> instance_;
    std::optional<State> staged_;
    std::exception_ptr stagedError_;
};

template <typename N, typename Arg>
class AsyncNotifierElement final : public AsyncElement<typename N::Value> {
public:
    using Body = typename FactoryOf<N, Arg>::type;

    AsyncNotifierElement(ProviderContainer& container, const char* name, const ProviderOptions& options,
                         const void* declaration, const Body& body, ArgSlot<Arg> arg)
        : AsyncElement<typename N::Value>(container, name, options, declaration), body_(&body), arg_(std::move(arg)) {}

    N& notifierInstance() {
        if (!instance_) {
            throw std::logic_error(std::string("Notifier could not be created: ") + this->name());
        }
        return *instance_;
    }

protected:
    void runBuild() override {
        QCoro::Task<typename N::Value> task;
        try {
            instance_ = makeNotifier<N, Arg>(*body_, arg_);
            NotifierAccess::attach(instance_, *this, Ref(this->shared_from_this(), this->generation()));
            task = instance_->build();
        } catch (...) {
            const auto ticket = this->beginResult();
            this->deliverError(ticket, this->generation(), std::current_exception(), true);
            return;
        }
        this->awaitTask(std::move(task));
    }
    void commitBuild() override { this->commitOutcome(); }

    void retireInstance() override {
        if (instance_) {
            NotifierAccess::retire(*instance_);
            this->container().retire(std::move(instance_));
            instance_.reset();
        }
    }

private:
    const Body* body_;
    ArgSlot<Arg> arg_;
    std::shared_ptr<N> instance_;
};

// ---------------------------------------------------------------------------------
// The kinds, as used by the declarations.

template <typename T>
struct PlainKind {
    using State = T;
    struct Extras {};
    template <typename Arg>
    using Body = typename BodyOf<T, Arg>::type;
    template <typename Arg>
    using Element = PlainElement<T, Arg>;
    static constexpr bool hasDefaultBody = false;
};

template <typename T>
struct FutureKind {
    using State = AsyncValue<T>;
    struct Extras {
        using Value = T;
    };
    template <typename Arg>
    using Body = typename BodyOf<QCoro::Task<T>, Arg>::type;
    template <typename Arg>
    using Element = FutureElement<T, Arg>;
    static constexpr bool hasDefaultBody = false;
};

template <typename T>
struct StreamKind {
    using State = AsyncValue<T>;
    struct Extras {
        using Value = T;
    };
    template <typename Arg>
    using Body = typename StreamBodyOf<T, Arg>::type;
    template <typename Arg>
    using Element = StreamElement<T, Arg>;
    static constexpr bool hasDefaultBody = false;
};

template <typename N>
struct NotifierKind {
    using State = typename N::State;
    struct Extras {
        using NotifierType = N;
    };
    template <typename Arg>
    using Body = typename FactoryOf<N, Arg>::type;
    template <typename Arg>
    using Element = NotifierElement<N, Arg>;
    static constexpr bool hasDefaultBody = true;
    template <typename Arg>
    static Body<Arg> defaultBody() {
        return defaultNotifierFactory<N, Arg>();
    }
};

template <typename N>
struct AsyncNotifierKind {
    using State = AsyncValue<typename N::Value>;
    struct Extras {
        using NotifierType = N;
        using Value = typename N::Value;
    };
    template <typename Arg>
    using Body = typename FactoryOf<N, Arg>::type;
    template <typename Arg>
    using Element = AsyncNotifierElement<N, Arg>;
    static constexpr bool hasDefaultBody = true;
    template <typename Arg>
    static Body<Arg> defaultBody() {
        return defaultNotifierFactory<N, Arg>();
    }
};

}  // namespace detail

// ---------------------------------------------------------------------------------
// AsyncNotifier members (they need AsyncElement).

template <typename T>
detail::AsyncElement<T>& AsyncNotifier<T>::typedElement() const {
    return static_cast<detail::AsyncElement<T>&>(element());
}

template <typename T>
const AsyncValue<T>& AsyncNotifier<T>::state() const {
    return typedElement().current();
}

template <typename T>
void AsyncNotifier<T>::setState(AsyncValue<T> next) {
    if (!mounted()) {
        warnRetiredNotifier("setState");
        return;
    }
    typedElement().assignFromNotifier(std::move(next));
}

template <typename T>
QCoro::Task<T> AsyncNotifier<T>::future() {
    return typedElement().awaitSettled();
}

}  // namespace calvora
