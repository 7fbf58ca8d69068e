#pragma once

#include "core/async/timer_source.h"
#include "core/state/element.h"
#include "core/state/family_key.h"
#include "core/state/retry_policy.h"

#include <QCoroTask>
#include <QtGlobal>

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace calvora {

class ProviderContainer;

// Replaces a provider's body (or a family's) in one container; made by the
// declarations' overrideWith / overrideWithValue, mostly for tests.
class Override {
public:
    Override(const void* target, std::shared_ptr<const void> replacement)
        : target_(target), replacement_(std::move(replacement)) {}
    const void* target() const { return target_; }
    const std::shared_ptr<const void>& replacement() const { return replacement_; }

private:
    const void* target_;
    std::shared_ptr<const void> replacement_;
};

struct ContainerOptions {
    std::vector<Override> overrides{};
    // The policy for failing providers; by default transientFailureRetry().
    std::optional<RetryPolicy> retry{};
    // Timers for retries and auto-disposal; by default TimerSource::system().
    TimerSource* timers = nullptr;
};

namespace detail {

template <typename P>
concept ProviderLike = requires(const P& p, ProviderContainer& c) {
    typename P::State;
    p.element(c);
    p.find(c);
};

template <typename P>
concept FamilyLike = requires {
    P::isFamily;
};

template <typename P>
concept SelectionLike = requires {
    P::isSelection;
};

// Defers rebuilds and change delivery to the end of the outermost operation, so a
// change that reaches a provider along several paths rebuilds it once.
class ContainerBatch {
public:
    explicit ContainerBatch(ProviderContainer& container);
    ~ContainerBatch();
    ContainerBatch(const ContainerBatch&) = delete;
    ContainerBatch& operator=(const ContainerBatch&) = delete;

private:
    ProviderContainer& container_;
};

}  // namespace detail

// The one container of the program: owns every provider's state, builds it on first
// use, rebuilds dependents when a dependency changes and drops auto-dispose providers
// nobody uses. Single-threaded: use it from the UI thread only. See core/state/state.h.
class ProviderContainer {
public:
    explicit ProviderContainer(ContainerOptions options = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The current value (a copy: records and Qt containers share their storage, so it
    // is cheap, and it stays as it was whatever changes later, across an await too),
    // built if needed; no subscription. A failed synchronous provider rethrows its
    // error. For a selection, the selected part.
    template <typename P>
    auto read(const P& provider);

    // Calls onChange(previous, next) on each later change (not for the value current
    // now, unless fireImmediately). previous is a const std::optional<State>&.
    template <typename P, typename F>
    [[nodiscard]] ProviderSubscription listen(const P& provider, F&& onChange, ListenOptions options = {});

    // The notifier object of a notifier provider (built if needed).
    template <typename P>
    auto& notifier(const P& provider);

    // Awaits the data of an asynchronous provider (its current build); throws its error.
    template <typename P>
    QCoro::Task<typename P::Value> future(const P& provider);

    // Drops the value and pending work: rebuilt at once when watched, else on the next
    // read; a pending result that arrives later is discarded. A family: every member.
    template <typename P>
    void invalidate(const P& provider);

    // invalidate, then read.
    template <typename P>
    auto refresh(const P& provider);

    // Whether the provider (a family: any member) currently has state here.
    template <typename P>
    bool exists(const P& provider);

    // Invalidates every provider declared with this scope, in the order they were
    // created, without keeping their old values on show while they load again.
    void resetScope(const ScopeTag& scope);

    // Number of providers and family members holding state.
    std::size_t size() const { return count_; }
    const RetryPolicy& retryPolicy() const { return retry_; }
    TimerSource& timers() const { return *timers_; }
    // Expires when the container is destroyed.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // Runs `job` once the current batch of changes has been delivered (at once when
    // no batch is running). Used by widget consumers to redraw once per change.
    void runAfterChanges(std::function<void()> job);

    // Internals used by provider declarations.
    template <typename E, typename Make>
    E& singleton(const void* key, Make&& make);
    template <typename E>
    E* findSingleton(const void* key) const;
    template <typename E, typename Arg, typename Make>
    E& member(const void* family, const Arg& arg, Make&& make);
    template <typename E, typename Arg>
    E* findMember(const void* family, const Arg& arg) const;
    std::vector<std::shared_ptr<detail::ElementBase>> membersOf(const void* family) const;
    const void* overrideFor(const void* declaration) const;
    // Lets a replaced notifier go once the event loop turns (not at once: the call that
    // replaced it may be one of its own operations, still running on it). Its suspended
    // coroutines hold it on their own until they end.
    void retire(std::shared_ptr<void> instance);
    // Stops the timers of a build that is over at once and ends the waits on them (their
    // coroutines resume as cancelled) once the event loop turns, where the container is
    // consistent, as a reply arriving then would; at the container's end at once, since
    // no later turn comes.
    void endTimers(std::shared_ptr<TimerScope> scope);
    bool isTearingDown() const { return tearingDown_; }
    // Stops a debug build when the container is used off the thread that made it
    // (the UI thread); nothing in it is guarded against other threads.
    void assertOwnerThread() const;

private:
    friend class detail::ElementBase;
    friend class detail::ContainerBatch;

    struct FamilyStoreBase {
        virtual ~FamilyStoreBase() = default;
        virtual std::vector<std::shared_ptr<detail::ElementBase>> all() const = 0;
        virtual void clear() = 0;
    };
    template <typename Arg>
    struct FamilyStore final : FamilyStoreBase {
        std::unordered_map<Arg, std::shared_ptr<detail::ElementBase>, FamilyKeyHash<Arg>> members;
        std::vector<std::shared_ptr<detail::ElementBase>> all() const override {
            std::vector<std::shared_ptr<detail::ElementBase>> out;
            out.reserve(members.size());
            for (const auto& entry : members) {
                out.push_back(entry.second);
            }
            return out;
        }
        void clear() override { members.clear(); }
    };

    void adopt(detail::ElementBase& element);
    void enqueue(detail::ElementBase& element);
    void scheduleDisposeCheck(detail::ElementBase& element);
    void runDisposeChecks();
    void endPendingTimers();
    void forget(detail::ElementBase& element);
    void flush();

    std::unordered_map<const void*, std::shared_ptr<detail::ElementBase>> singletons_;
    std::unordered_map<const void*, std::unique_ptr<FamilyStoreBase>> families_;
    std::unordered_map<const void*, std::shared_ptr<const void>> overrides_;
    detail::ElementBase* first_ = nullptr;
    detail::ElementBase* last_ = nullptr;
    std::size_t count_ = 0;

    struct Pending {
        std::uint32_t depth;
        std::uint64_t order;
        std::shared_ptr<detail::ElementBase> element;
    };
    // A min-heap by (depth, order).
    std::vector<Pending> queue_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::function<void()>> afterChanges_;
    std::vector<std::weak_ptr<detail::ElementBase>> disposeChecks_;
    TimerHandle disposeTimer_;
    std::vector<std::shared_ptr<void>> retired_;
    TimerHandle retiredTimer_;
    std::vector<std::shared_ptr<TimerScope>> endingTimers_;
    TimerHandle endingTimer_;

    RetryPolicy retry_;
    TimerSource* timers_;
    int batchDepth_ = 0;
    bool flushing_ = false;
    bool tearingDown_ = false;
    std::shared_ptr<const int> lifetime_;
    Qt::HANDLE ownerThread_;
};

// ---------------------------------------------------------------------------------
// Template definitions.

template <typename E, typename Make>
E& ProviderContainer::singleton(const void* key, Make&& make) {
    if (auto it = singletons_.find(key); it != singletons_.end()) {
        return static_cast<E&>(*it->second);
    }
    if (tearingDown_) {
        throw ProviderDisposedError("container is being destroyed");
    }
    std::shared_ptr<E> element = make();
    singletons_.emplace(key, element);
    element->eraseFromContainer = [this, key] { singletons_.erase(key); };
    adopt(*element);
    return *element;
}

template <typename E>
E* ProviderContainer::findSingleton(const void* key) const {
    auto it = singletons_.find(key);
    return it == singletons_.end() ? nullptr : static_cast<E*>(it->second.get());
}

template <typename E, typename Arg, typename Make>
E& ProviderContainer::member(const void* family, const Arg& arg, Make&& make) {
    auto& slot = families_[family];
    if (!slot) {
        slot = std::make_unique<FamilyStore<Arg>>();
    }
    auto& store = static_cast<FamilyStore<Arg>&>(*slot);
    if (auto it = store.members.find(arg); it != store.members.end()) {
        return static_cast<E&>(*it->second);
    }
    if (tearingDown_) {
        throw ProviderDisposedError("container is being destroyed");
    }
    std::shared_ptr<E> element = make();
    store.members.emplace(arg, element);
    element->eraseFromContainer = [storePtr = &store, key = arg] { storePtr->members.erase(key); };
    adopt(*element);
    return *element;
}

template <typename E, typename Arg>
E* ProviderContainer::findMember(const void* family, const Arg& arg) const {
    auto slot = families_.find(family);
    if (slot == families_.end()) {
        return nullptr;
    }
    const auto& store = static_cast<const FamilyStore<Arg>&>(*slot->second);
    auto it = store.members.find(arg);
    return it == store.members.end() ? nullptr : static_cast<E*>(it->second.get());
}

template <typename P>
auto ProviderContainer::read(const P& provider) {
    detail::ContainerBatch batch(*this);
    if constexpr (detail::SelectionLike<P>) {
        return provider.apply(provider.source().element(*this).read());
    } else {
        static_assert(detail::ProviderLike<P>, "read() takes a provider, a family member or a selection");
        return provider.element(*this).read();
    }
}

template <typename P, typename F>
ProviderSubscription ProviderContainer::listen(const P& provider, F&& onChange, ListenOptions options) {
    detail::ContainerBatch batch(*this);
    if constexpr (detail::SelectionLike<P>) {
        auto& element = provider.source().element(*this);
        element.ensureFreshQuietly();
        return element.addListener(provider.makeListener(std::forward<F>(onChange), element, options.fireImmediately),
                                   options);
    } else {
        static_assert(detail::ProviderLike<P>, "listen() takes a provider, a family member or a selection");
        auto& element = provider.element(*this);
        element.ensureFreshQuietly();
        using Element = std::remove_reference_t<decltype(element)>;
        return element.addListener(typename Element::ValueCallback(std::forward<F>(onChange)), options);
    }
}

template <typename P>
auto& ProviderContainer::notifier(const P& provider) {
    detail::ContainerBatch batch(*this);
    auto& element = provider.element(*this);
    element.ensureFreshQuietly();
    return element.notifierInstance();
}

template <typename P>
QCoro::Task<typename P::Value> ProviderContainer::future(const P& provider) {
    auto* element = &provider.element(*this);
    {
        detail::ContainerBatch batch(*this);
        element->ensureFreshQuietly();
    }
    return element->awaitSettled();
}

template <typename P>
void ProviderContainer::invalidate(const P& provider) {
    detail::ContainerBatch batch(*this);
    if constexpr (detail::FamilyLike<P>) {
        for (const auto& element : membersOf(&provider)) {
            element->invalidate(false);
        }
    } else if (auto* element = provider.find(*this)) {
        element->invalidate(false);
    }
}

template <typename P>
auto ProviderContainer::refresh(const P& provider) {
    detail::ContainerBatch batch(*this);
    invalidate(provider);
    return read(provider);
}

template <typename P>
bool ProviderContainer::exists(const P& provider) {
    assertOwnerThread();
    if constexpr (detail::FamilyLike<P>) {
        return !membersOf(&provider).empty();
    } else {
        return provider.find(*this) != nullptr;
    }
}

}  // namespace calvora
