#pragma once

#include "core/state/async_value.h"
#include "core/state/element.h"
#include "core/state/notifier_task.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

#include <QCoroTask>

#include <concepts>
#include <coroutine>
#include <functional>
#include <type_traits>
#include <memory>
#include <optional>
#include <utility>

namespace calvora {

namespace detail {
struct NotifierAccess;
template <typename T>
class AsyncElement;
}  // namespace detail

namespace detail {

// What every notifier has: its provider's Ref and whether it is still the live one.
// A notifier is made anew at each build of its provider and the old one retired: its
// member coroutines hold it while they run (notifier_task.h), so one still suspended at
// an await finds it in place and learns from mounted() that it should stop; the
// container lets it go once the event loop turns. Release heavy resources in
// ref().onDispose, not in the destructor's own time.
class NotifierBase {
public:
    virtual ~NotifierBase() = default;
    NotifierBase(const NotifierBase&) = delete;
    NotifierBase& operator=(const NotifierBase&) = delete;

    // False once this notifier was replaced by a rebuild or its provider disposed.
    bool mounted() const { return !retired_ && ref_ && ref_->mounted(); }

protected:
    NotifierBase() = default;
    // The provider's Ref (watch, read, listen, onDispose, ...).
    Ref& ref() {
        if (!ref_) {
            throw std::logic_error("Notifier used before its provider built it");
        }
        return *ref_;
    }
    ElementBase& element() const {
        if (!element_) {
            throw std::logic_error("Notifier used before its provider built it");
        }
        if (retired_) {
            throw ProviderDisposedError(element_->name());
        }
        return *element_;
    }

private:
    friend struct NotifierAccess;
    friend std::shared_ptr<const NotifierBase> holdNotifier(const NotifierBase& notifier);
    ElementBase* element_ = nullptr;
    std::optional<Ref> ref_;
    std::weak_ptr<NotifierBase> self_;
    bool retired_ = false;
};

struct NotifierAccess {
    static void attach(const std::shared_ptr<NotifierBase>& notifier, ElementBase& element, Ref ref) {
        notifier->element_ = &element;
        notifier->ref_.emplace(std::move(ref));
        notifier->self_ = notifier;
    }
    static void retire(NotifierBase& notifier) { notifier.retired_ = true; }
};

inline std::shared_ptr<const NotifierBase> holdNotifier(const NotifierBase& notifier) {
    return notifier.self_.lock();
}

}  // namespace detail

// A holder of immutable state with operations that replace it. build() gives the
// first state; setState replaces it whole, and every assignment reaches listeners
// and dependents, even of an equal value (override updateShouldNotify to filter).
//
//   class CounterNotifier : public Notifier<int> {
//   public:
//       int build() override { return 0; }
//       void increment() { setState(state() + 1); }
//   };
//   inline const NotifierProvider<CounterNotifier> counterProvider{"counterProvider"};
template <typename S>
class Notifier : public detail::NotifierBase {
public:
    using State = S;

    virtual S build() = 0;

    // The current state; throws ProviderDisposedError on a retired notifier and the
    // build's error when build() failed.
    const S& state() const { return typedElement().current(); }

    // Replaces the state. Ignored (with a warning) on a retired notifier.
    void setState(S next) {
        if (!mounted()) {
            warnRetired();
            return;
        }
        auto& element = typedElement();
        detail::ContainerBatch batch(element.container());
        bool notify = true;
        if (element.hasCurrentValue()) {
            notify = updateShouldNotify(element.current(), next);
        }
        element.assign(std::move(next), notify ? detail::NotifyRule::always : detail::NotifyRule::never);
    }

    // setState(f(state())).
    template <typename F>
    void update(F&& f) {
        setState(std::invoke(std::forward<F>(f), state()));
    }

protected:
    // Whether an assignment is told to listeners; by default every one is.
    virtual bool updateShouldNotify(const S& previous, const S& next) const {
        Q_UNUSED(previous);
        Q_UNUSED(next);
        return true;
    }

private:
    detail::ValueElement<S>& typedElement() const { return static_cast<detail::ValueElement<S>&>(element()); }
    void warnRetired() const;
};

void warnRetiredNotifier(const char* what);

template <typename S>
void Notifier<S>::warnRetired() const {
    warnRetiredNotifier("setState");
}

// A notifier whose first state is loaded: build() is a coroutine, the state an
// AsyncValue. setState keeps the previous value under a loading or error state.
//
//   class QuotesNotifier : public AsyncNotifier<QList<Quote>> {
//   public:
//       QCoro::Task<QList<Quote>> build() override { co_return co_await fetch(); }
//       QCoro::Task<> reload() {
//           setState(AsyncValue<QList<Quote>>::loading());
//           auto next = co_await AsyncValue<QList<Quote>>::guard([this] { return fetch(); });
//           if (mounted()) setState(std::move(next));
//       }
//   };
template <typename T>
class AsyncNotifier : public detail::NotifierBase {
public:
    using Value = T;
    using State = AsyncValue<T>;

    virtual QCoro::Task<T> build() = 0;

    const AsyncValue<T>& state() const;
    // Replaces the state; a build still under way is overtaken (its result dropped).
    void setState(AsyncValue<T> next);
    // Awaits the current result (data, or throws the error).
    QCoro::Task<T> future();

private:
    detail::AsyncElement<T>& typedElement() const;
};

}  // namespace calvora

// Member coroutines of notifiers (N& is the object they run on) keep their notifier.
// Lambdas are still incomplete inside their own body: only complete classes are asked.
template <typename T, typename N, typename... Args>
requires requires {
    sizeof(N);
} && std::derived_from<std::remove_cv_t<N>, calvora::detail::NotifierBase>
struct std::coroutine_traits<QCoro::Task<T>, N&, Args...> {
    using promise_type = calvora::detail::NotifierTaskPromise<T>;
};
