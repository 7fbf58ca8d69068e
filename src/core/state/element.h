#pragma once

// The container's bookkeeping for one provider (or one family member): its value,
// who depends on it, who listens, and its life cycle. Internal to core/state.

#include "core/async/cancellation.h"
#include "core/async/timer_source.h"
#include "core/state/provider_errors.h"
#include "core/state/retry_policy.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace calvora {

class ProviderContainer;

// A named group of providers that is reset together (ProviderContainer::resetScope).
struct ScopeTag {
    const char* name;
};

// Everything cached for the signed-in user: reset when the person or the company
// behind the session changes.
inline constexpr ScopeTag userScope{"user"};

// How a provider is kept. Given at declaration, e.g. {.autoDispose = true, .scope = &userScope}.
struct ProviderOptions {
    // Dropped once nothing listens to it or depends on it (after the current event
    // loop turn); otherwise kept until the container ends.
    bool autoDispose = false;
    // Reset together with the other providers of this scope.
    const ScopeTag* scope = nullptr;
    // This provider's own retry policy instead of the container's; noRetry() for none.
    std::optional<RetryPolicy> retry{};
};

struct ListenOptions {
    // Also call back at once with the current value (previous: none).
    bool fireImmediately = false;
    // Called when a synchronous provider fails (asynchronous ones carry errors in
    // their AsyncValue instead).
    std::function<void(const std::exception_ptr&)> onError{};
};

namespace detail {
class ElementBase;
}

// A listener's registration; closing it (or destroying it) stops the callbacks.
// Outliving the provider or the container is harmless.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(std::weak_ptr<detail::ElementBase> element, std::uint64_t id)
        : element_(std::move(element)), id_(id) {}
    ProviderSubscription(ProviderSubscription&& other) noexcept
        : element_(std::move(other.element_)), id_(std::exchange(other.id_, 0)) {}
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;
    ~ProviderSubscription() { close(); }

    void close();
    bool isActive() const;

private:
    std::weak_ptr<detail::ElementBase> element_;
    std::uint64_t id_ = 0;
};

// Keeps an auto-dispose provider alive without a listener until closed. Copies share
// the link; dropping it does not close it. A rebuild of the provider closes the links
// taken by its previous build.
class KeepAliveLink {
public:
    KeepAliveLink() = default;
    void close();
    bool isOpen() const;

private:
    friend class detail::ElementBase;
    struct State;
    explicit KeepAliveLink(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

namespace detail {

enum class EdgeKind : std::uint8_t {
    value,      // rebuild when the value changes
    future,     // rebuild when a new result is on its way (a new build or a set state)
    selection,  // rebuild when a part selected from the value changes
};

enum class Freshness : std::uint8_t { clean, check, dirty };

struct Edge {
    ElementBase* dependency;
    EdgeKind kind;
    std::uint64_t seen;
    std::function<bool()> selectionChanged;
};

class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ProviderContainer& container, const char* name, const ProviderOptions& options,
                const void* declaration);
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    const char* name() const { return name_; }
    const ProviderOptions& options() const { return *options_; }
    const void* declaration() const { return declaration_; }
    ProviderContainer& container() const { return *container_; }
    bool isDisposed() const { return disposed_; }
    std::uint64_t generation() const { return generation_; }
    // Longest chain of dependencies below this provider; changes are delivered in
    // increasing depth, so what a provider depends on is up to date before it.
    std::uint32_t depth() const { return depth_; }

    // Builds when never built, or again when invalidated or a dependency changed.
    void ensureFresh();
    // The same, with failures logged instead of thrown (for the container's flush).
    void ensureFreshQuietly();

    // Invalidation: drops the value and pending work; builds again at once when
    // watched, else at the next read. With dropPrevious an asynchronous provider
    // does not show its old value while it loads again.
    void invalidate(bool dropPrevious);
    void dispose();

    // Dependency bookkeeping, called while `this` (the dependent) runs.
    void recordDependency(ElementBase& dependency, EdgeKind kind, std::function<bool()> selectionChanged = {});

    // Callbacks of the current build.
    void addOnDispose(std::function<void()> callback);
    void addOnCancel(std::function<void()> callback);
    void addOnResume(std::function<void()> callback);
    void adoptSubscription(ProviderSubscription subscription);
    KeepAliveLink openKeepAlive();
    CancellationToken buildCancellation() const { return buildCancel_.token(); }
    // The timers of the current build: stopped when the build is replaced or the
    // provider invalidated or disposed, and the waits on them ended (resumed as
    // cancelled) once the event loop turns, or at once when the container ends.
    std::shared_ptr<TimerScope> buildTimers();

    virtual void removeListener(std::uint64_t id) = 0;
    virtual bool hasListener(std::uint64_t id) const = 0;

    // Holds while an awaiter waits for this provider's result.
    void holdForWaiter();
    void releaseWaiter();

    bool isWatched() const { return listenerCount_ > 0 || !dependents_.empty(); }
    bool isInUse() const { return isWatched() || keepAliveCount_ > 0 || waiterCount_ > 0; }
    // Called once the element sits in the container.
    void afterCreation();

    // The container's list of elements in creation order.
    ElementBase* previousInContainer = nullptr;
    ElementBase* nextInContainer = nullptr;
    bool queued = false;
    std::function<void()> eraseFromContainer;

protected:
    // Runs the provider's body; the result is kept aside (not yet visible).
    virtual void runBuild() = 0;
    // Makes the result of runBuild visible to readers and listeners.
    virtual void commitBuild() = 0;
    // A notifier instance of the build being replaced is retired.
    virtual void retireInstance() {}
    // Frees the value at disposal.
    virtual void clearValue() = 0;
    // Wakes whoever awaits a result, at disposal.
    virtual void failWaiters() {}

    // Whether the next build keeps the previous value visible (async providers).
    bool dropPrevious() const { return dropPrevious_; }

    // A new value or error is visible: dependents rebuild.
    void valueChanged();
    // A new result is on its way (new build, or a notifier set its state).
    void futureChanged();
    // A listener was added or removed.
    void listenerAdded();
    void listenerRemoved();
    // Retries after a failure of this provider itself, by the retry policy.
    void handleFailure(const std::exception_ptr& error);
    void cancelRetry();
    void resetRetryCount() { retryCount_ = 0; }

    bool isBuilding() const { return building_; }

private:
    void rebuild();
    void beginNewBuild();
    void runDisposeCallbacks();
    void notifyDependents(EdgeKind change);
    void markDependentsForCheck();
    void scheduleIfObserved();
    bool edgeIsStale(const Edge& edge) const;
    bool edgeReacts(const Edge& edge, EdgeKind change) const;
    void addDependent(ElementBase* dependent);
    void removeDependent(ElementBase* dependent);
    bool dependsOn(const ElementBase* dependency) const;
    void usageChanged(bool wasWatched, bool wasInUse);
    void retryNow();
    void keepAliveClosed(std::uint64_t generation);
    void endBuildTimers();

    ProviderContainer* container_;
    const char* name_;
    const ProviderOptions* options_;
    const void* declaration_;

    std::vector<Edge> dependencies_;
    std::vector<ElementBase*> dependents_;
    std::size_t listenerCount_ = 0;
    std::size_t keepAliveCount_ = 0;
    std::size_t waiterCount_ = 0;

    std::uint32_t depth_ = 0;
    std::uint64_t valueVersion_ = 0;
    std::uint64_t futureVersion_ = 0;
    std::uint64_t generation_ = 0;

    Freshness freshness_ = Freshness::dirty;
    bool built_ = false;
    bool building_ = false;
    bool disposed_ = false;
    bool cancelled_ = false;
    bool dropPrevious_ = false;
    bool retrying_ = false;

    std::vector<std::function<void()>> onDispose_;
    std::vector<std::function<void()>> onCancel_;
    std::vector<std::function<void()>> onResume_;
    std::vector<ProviderSubscription> subscriptions_;
    std::vector<std::shared_ptr<KeepAliveLink::State>> keepAliveLinks_;
    CancellationSource buildCancel_;
    std::shared_ptr<TimerScope> buildTimers_;

    int retryCount_ = 0;
    TimerHandle retryTimer_;
};

enum class NotifyRule : std::uint8_t {
    always,         // every assignment is a change, even of an equal value
    whenDifferent,  // only a value that differs (by ==, where the type has it)
    never,          // replaced silently
};

// Whether two values are equal, for types that can tell.
template <typename S>
bool sameValue(const S& a, const S& b) {
    if constexpr (std::equality_comparable<S>) {
        return a == b;
    } else {
        return false;
    }
}

// An element holding a value of type S that readers see and listeners follow.
template <typename S>
class ValueElement : public ElementBase {
public:
    using State = S;
    using ValueCallback = std::function<void(const std::optional<S>& previous, const S& next)>;
    using ErrorCallback = std::function<void(const std::exception_ptr&)>;

    using ElementBase::ElementBase;

    // The value (built if needed). A failed synchronous provider rethrows its error.
    const S& read() {
        ensureFresh();
        return current();
    }
    // The value without building; rethrows the error of a failed build.
    const S& current() const {
        if (error_) {
            std::rethrow_exception(error_);
        }
        if (!value_) {
            throw std::logic_error(std::string("Provider has no value: ") + name());
        }
        return *value_;
    }
    const std::exception_ptr& currentError() const { return error_; }
    bool hasCurrentValue() const { return value_.has_value() && !error_; }

    ProviderSubscription addListener(ValueCallback onValue, const ListenOptions& options) {
        const std::uint64_t id = nextListenerId_++;
        auto listener = std::make_shared<Listener>(Listener{id, std::move(onValue), options.onError, false});
        listeners_.push_back(listener);
        listenerAdded();
        if (options.fireImmediately) {
            if (error_) {
                if (listener->onError) {
                    listener->onError(error_);
                }
            } else if (value_) {
                const std::optional<S> none;
                listener->onValue(none, *value_);
            }
        }
        return ProviderSubscription(weak_from_this(), id);
    }

    void removeListener(std::uint64_t id) override {
        for (auto& l : listeners_) {
            if (l->id == id && !l->removed) {
                l->removed = true;
                if (notifying_ == 0) {
                    compactListeners();
                }
                listenerRemoved();
                return;
            }
        }
    }

    bool hasListener(std::uint64_t id) const override {
        for (const auto& l : listeners_) {
            if (l->id == id && !l->removed) {
                return true;
            }
        }
        return false;
    }

    // Makes `next` the value, whoever decides it (a notifier assigning its state).
    void assign(S next, NotifyRule rule) {
        cancelRetry();
        commitValue(std::move(next), rule);
    }

protected:
    // Makes `next` the value. Listeners and dependents hear of it by `rule`.
    void commitValue(S next, NotifyRule rule) {
        std::optional<S> previous = std::move(value_);
        const bool hadError = error_ != nullptr;
        value_.emplace(std::move(next));
        error_ = nullptr;
        if (rule == NotifyRule::never && !hadError && previous) {
            return;
        }
        if (rule == NotifyRule::whenDifferent && !hadError && previous && sameValue(*previous, *value_)) {
            return;
        }
        valueChanged();
        if (listeners_.empty()) {
            return;
        }
        announce(Announcement{std::move(previous), *value_, nullptr, nextListenerId_});
    }

    void commitError(std::exception_ptr error) {
        error_ = std::move(error);
        valueChanged();
        if (listeners_.empty()) {
            return;
        }
        announce(Announcement{std::nullopt, std::nullopt, error_, nextListenerId_});
    }

    const std::optional<S>& storedValue() const { return value_; }

    void clearValue() override {
        value_.reset();
        error_ = nullptr;
        announcements_.clear();
        listeners_.clear();
    }

private:
    struct Listener {
        std::uint64_t id;
        ValueCallback onValue;
        ErrorCallback onError;
        bool removed;
    };

    // One change as it is told to listeners: a value (previous, next) or an error.
    // Listeners attached after the change (id at or above `audience`) do not hear of it.
    struct Announcement {
        std::optional<S> previous;
        std::optional<S> next;
        std::exception_ptr error;
        std::uint64_t audience;
    };

    // Every listener hears each change with its own (previous, next) pair and in the
    // order the changes happened: a change made by a listener while others are still
    // being told of the one before is queued and told after it. Listeners removed
    // meanwhile are skipped. Each runs from its own reference, so it may remove itself
    // or add others while it runs.
    void announce(Announcement announcement) {
        announcements_.push_back(std::move(announcement));
        if (notifying_ > 0) {
            return;
        }
        ++notifying_;
        // Indexed: a listener's own change is appended while we are in the loop.
        for (std::size_t i = 0; i < announcements_.size(); ++i) {
            const Announcement current = std::move(announcements_[i]);
            deliver(current);
        }
        announcements_.clear();
        if (--notifying_ == 0) {
            compactListeners();
        }
    }

    void deliver(const Announcement& announcement) {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            std::shared_ptr<Listener> listener = listeners_[i];
            if (listener->removed || listener->id >= announcement.audience) {
                continue;
            }
            try {
                if (announcement.error) {
                    if (listener->onError) {
                        listener->onError(announcement.error);
                    }
                } else {
                    listener->onValue(announcement.previous, *announcement.next);
                }
            } catch (...) {
                reportListenerFailure(std::current_exception());
            }
        }
    }

    void compactListeners() {
        std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) { return l->removed; });
    }

    void reportListenerFailure(const std::exception_ptr& error) const;

    std::optional<S> value_;
    std::exception_ptr error_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<Announcement> announcements_;
    std::uint64_t nextListenerId_ = 1;
    int notifying_ = 0;
};

void logListenerFailure(const char* provider, const std::exception_ptr& error);

template <typename S>
void ValueElement<S>::reportListenerFailure(const std::exception_ptr& error) const {
    logListenerFailure(name(), error);
}

}  // namespace detail
}  // namespace calvora
