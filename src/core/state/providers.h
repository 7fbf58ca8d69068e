#pragma once

// Provider declarations. Providers are global constant objects named as the program
// knows them; their state lives in a ProviderContainer.

#include "core/state/async_value.h"
#include "core/state/element.h"
#include "core/state/family_key.h"
#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/state/provider_kinds.h"
#include "core/state/ref.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace calvora {

template <typename P, typename F>
class Selection;

namespace detail {

template <typename Derived>
class SelectableMixin {
public:
    // A part of the value: watching or listening to it reacts only when the part
    // changes (compared with ==).
    template <typename F>
    Selection<Derived, std::decay_t<F>> select(F&& selector) const {
        return Selection<Derived, std::decay_t<F>>(static_cast<const Derived&>(*this), std::forward<F>(selector));
    }
};

}  // namespace detail

// `provider.select(f)`: the part f(value) of a provider's value.
template <typename P, typename F>
class Selection {
public:
    static constexpr bool isSelection = true;
    using SourceState = typename P::State;
    using Result = std::decay_t<std::invoke_result_t<const F&, const SourceState&>>;
    static_assert(std::equality_comparable<Result>, "A selected part must be comparable with ==");

    Selection(const P& source, F selector) : source_(holdSource(source)), selector_(std::move(selector)) {}

    const P& source() const {
        if constexpr (std::is_pointer_v<Held>) {
            return *source_;
        } else {
            return source_;
        }
    }
    Result apply(const SourceState& value) const { return selector_(value); }

    // For an edge: whether the part now differs from `seen`.
    std::function<bool()> makeChangeCheck(detail::ValueElement<SourceState>& element, Result seen) const {
        std::weak_ptr<detail::ElementBase> weak = element.weak_from_this();
        return [weak, selector = selector_, seen = std::move(seen)]() -> bool {
            auto locked = weak.lock();
            if (!locked) {
                return true;
            }
            auto& typed = static_cast<detail::ValueElement<SourceState>&>(*locked);
            if (!typed.hasCurrentValue()) {
                return true;
            }
            return !(selector(typed.current()) == seen);
        };
    }

    // For a listener: calls back with (previous part, next part) when the part changes.
    template <typename G>
    typename detail::ValueElement<SourceState>::ValueCallback makeListener(G&& callback,
                                                                           detail::ValueElement<SourceState>& element,
                                                                           bool fireImmediately) const {
        std::optional<Result> last;
        if (!fireImmediately && element.hasCurrentValue()) {
            try {
                last.emplace(selector_(element.current()));
            } catch (...) {
                last.reset();
            }
        }
        return [selector = selector_,
                callback = std::function<void(const std::optional<Result>&, const Result&)>(std::forward<G>(callback)),
                last = std::move(last)](const std::optional<SourceState>&, const SourceState& next) mutable {
            Result part = selector(next);
            if (last && *last == part) {
                return;
            }
            std::optional<Result> previous = std::move(last);
            last.emplace(std::move(part));
            callback(previous, *last);
        };
    }

private:
    using Held = std::conditional_t<std::is_copy_constructible_v<P>, P, const P*>;
    static Held holdSource(const P& source) {
        if constexpr (std::is_pointer_v<Held>) {
            return &source;
        } else {
            return source;
        }
    }
    Held source_;
    F selector_;
};

// A provider without key. Kind is one of the detail kinds; use the aliases below.
template <typename Kind>
class BasicProvider : public Kind::Extras, public detail::SelectableMixin<BasicProvider<Kind>> {
public:
    using State = typename Kind::State;
    using Body = typename Kind::template Body<void>;
    using Element = typename Kind::template Element<void>;

    BasicProvider(const char* name, Body body, ProviderOptions options = {})
        : name_(name), body_(std::move(body)), options_(std::move(options)) {}
    explicit BasicProvider(const char* name, ProviderOptions options = {}) requires Kind::hasDefaultBody
        : name_(name),
          body_(Kind::template defaultBody<void>()),
          options_(std::move(options)) {}

    BasicProvider(const BasicProvider&) = delete;
    BasicProvider& operator=(const BasicProvider&) = delete;

    const char* name() const { return name_; }
    const ProviderOptions& options() const { return options_; }

    // For a container's overrides: another body (for a notifier provider, another
    // factory of the notifier, which may make a subclass).
    Override overrideWith(Body body) const { return Override(this, std::make_shared<const Body>(std::move(body))); }
    // For a container's overrides: a fixed value (plain providers).
    Override overrideWithValue(State value) const requires std::same_as<Body, std::function<State(Ref)>> {
        return overrideWith([value = std::move(value)](Ref) { return value; });
    }

    Element& element(ProviderContainer& container) const {
        return container.singleton<Element>(this, [&] {
            return std::make_shared<Element>(container, name_, options_, this, bodyIn(container),
                                             detail::ArgSlot<void>{});
        });
    }
    Element* find(ProviderContainer& container) const { return container.findSingleton<Element>(this); }

private:
    const Body& bodyIn(const ProviderContainer& container) const {
        const void* replacement = container.overrideFor(this);
        return replacement ? *static_cast<const Body*>(replacement) : body_;
    }

    const char* name_;
    Body body_;
    ProviderOptions options_;
};

template <typename Family>
class FamilyMember;

// A provider per key: `projectDetailProvider(projectId)` is the member for one
// project. Keys are values with == and std::hash or qHash (tuples of such work).
template <typename Kind, FamilyKey Arg>
class BasicFamily : public Kind::Extras {
public:
    static constexpr bool isFamily = true;
    using State = typename Kind::State;
    using Key = Arg;
    using Body = typename Kind::template Body<Arg>;
    using Element = typename Kind::template Element<Arg>;

    BasicFamily(const char* name, Body body, ProviderOptions options = {})
        : name_(name), body_(std::move(body)), options_(std::move(options)) {}
    explicit BasicFamily(const char* name, ProviderOptions options = {}) requires Kind::hasDefaultBody
        : name_(name),
          body_(Kind::template defaultBody<Arg>()),
          options_(std::move(options)) {}

    BasicFamily(const BasicFamily&) = delete;
    BasicFamily& operator=(const BasicFamily&) = delete;

    FamilyMember<BasicFamily> operator()(Arg key) const { return FamilyMember<BasicFamily>(this, std::move(key)); }

    const char* name() const { return name_; }
    const ProviderOptions& options() const { return options_; }
    Override overrideWith(Body body) const { return Override(this, std::make_shared<const Body>(std::move(body))); }

    Element& memberElement(ProviderContainer& container, const Arg& key) const {
        return container.member<Element>(this, key, [&] {
            return std::make_shared<Element>(container, name_, options_, this, bodyIn(container),
                                             detail::ArgSlot<Arg>{key});
        });
    }

private:
    const Body& bodyIn(const ProviderContainer& container) const {
        const void* replacement = container.overrideFor(this);
        return replacement ? *static_cast<const Body*>(replacement) : body_;
    }

    const char* name_;
    Body body_;
    ProviderOptions options_;
};

// One member of a family; a small value, made freshly wherever it is needed.
template <typename Family>
class FamilyMember : public Family::Extras, public detail::SelectableMixin<FamilyMember<Family>> {
public:
    using State = typename Family::State;
    using Key = typename Family::Key;
    using Element = typename Family::Element;

    FamilyMember(const Family* family, Key key) : family_(family), key_(std::move(key)) {}

    const Key& key() const { return key_; }
    const Family& family() const { return *family_; }

    Element& element(ProviderContainer& container) const { return family_->memberElement(container, key_); }
    Element* find(ProviderContainer& container) const { return container.findMember<Element, Key>(family_, key_); }

private:
    const Family* family_;
    Key key_;
};

// A value computed from other providers: `T(Ref)`. Dependents hear of a new value
// only when it differs from the previous one (by ==, where T has it).
template <typename T>
using Provider = BasicProvider<detail::PlainKind<T>>;
template <typename T, typename Arg>
using ProviderFamily = BasicFamily<detail::PlainKind<T>, Arg>;

// A value loaded once per build: `QCoro::Task<T>(Ref)`; state AsyncValue<T>.
template <typename T>
using FutureProvider = BasicProvider<detail::FutureKind<T>>;
template <typename T, typename Arg>
using FutureProviderFamily = BasicFamily<detail::FutureKind<T>, Arg>;

// A value that keeps arriving: `void(Ref, StreamSink<T>)`; state AsyncValue<T>, the
// latest value. Disconnect sources in ref.onDispose.
template <typename T>
using StreamProvider = BasicProvider<detail::StreamKind<T>>;
template <typename T, typename Arg>
using StreamProviderFamily = BasicFamily<detail::StreamKind<T>, Arg>;

// A Notifier<S> subclass N; state S. Families construct N from the key.
template <typename N>
using NotifierProvider = BasicProvider<detail::NotifierKind<N>>;
template <typename N, typename Arg>
using NotifierProviderFamily = BasicFamily<detail::NotifierKind<N>, Arg>;

// An AsyncNotifier<T> subclass N; state AsyncValue<T>.
template <typename N>
using AsyncNotifierProvider = BasicProvider<detail::AsyncNotifierKind<N>>;
template <typename N, typename Arg>
using AsyncNotifierProviderFamily = BasicFamily<detail::AsyncNotifierKind<N>, Arg>;

}  // namespace calvora
