#pragma once

#include "core/state/provider_container.h"

#include <QObject>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace calvora {

class ConsumerRef;

namespace detail {

// One update function of a consumer and the subscriptions of its last run.
class ConsumerBinding : public std::enable_shared_from_this<ConsumerBinding> {
public:
    ConsumerBinding(ProviderContainer& container, std::function<void(ConsumerRef&)> update)
        : container_(&container), alive_(container.lifetime()), update_(std::move(update)) {}

    void run();
    void changed();
    void close();
    bool containerAlive() const { return !alive_.expired(); }
    ProviderContainer& container() const { return *container_; }
    void keep(ProviderSubscription subscription) { collecting_.push_back(std::move(subscription)); }

private:
    ProviderContainer* container_;
    std::weak_ptr<const void> alive_;
    std::function<void(ConsumerRef&)> update_;
    std::vector<ProviderSubscription> subscriptions_;
    std::vector<ProviderSubscription> collecting_;
    bool scheduled_ = false;
    bool closed_ = false;
};

}  // namespace detail

// What a consumer's update function watches providers through.
class ConsumerRef {
public:
    // The value, and a run of the update function again when it changes (with a
    // selection: when the selected part changes). Throws a failed synchronous
    // provider's error. The value is a copy.
    template <typename P>
    auto watch(const P& provider) {
        std::weak_ptr<detail::ConsumerBinding> weak = binding_->weak_from_this();
        auto changed = [weak](const auto&, const auto&) {
            if (auto binding = weak.lock()) {
                binding->changed();
            }
        };
        ListenOptions options;
        options.onError = [weak](const std::exception_ptr&) {
            if (auto binding = weak.lock()) {
                binding->changed();
            }
        };
        binding_->keep(container().listen(provider, std::move(changed), std::move(options)));
        return container().read(provider);
    }
    // The value without watching it.
    template <typename P>
    auto read(const P& provider) {
        return container().read(provider);
    }
    template <typename P>
    auto& notifier(const P& provider) {
        return container().notifier(provider);
    }
    ProviderContainer& container() const { return binding_->container(); }

private:
    friend class detail::ConsumerBinding;
    explicit ConsumerRef(detail::ConsumerBinding& binding) : binding_(&binding) {}
    detail::ConsumerBinding* binding_;
};

// Lets a widget follow providers. Created as a child of the widget, it ends every
// subscription when the widget goes (its destroyed signal, or its deletion as a
// child), so no callback ever reaches a destroyed widget.
//
//   ProjectHeader::ProjectHeader(QString projectId, QWidget* parent) : QWidget(parent) {
//       auto* consumer = new ProviderConsumer(this);
//       consumer->bind([this, projectId](ConsumerRef& ref) {
//           ref.watch(projectDetailProvider(projectId)).when(
//               [this](const Project& p) { showProject(p); },
//               [this](std::exception_ptr e) { showError(e); },
//               [this] { showLoading(); });
//       });
//   }
class ProviderConsumer : public QObject {
public:
    // Uses the container attached to the widget or to one of its ancestors
    // (attachContainer), looked up at the first bind or listen.
    explicit ProviderConsumer(QWidget* widget);
    ProviderConsumer(QWidget* widget, ProviderContainer& container);
    ~ProviderConsumer() override;

    // Runs `update` now, and again after each change of what it watched — once per
    // batch of changes, after the providers involved are up to date.
    void bind(std::function<void(ConsumerRef&)> update);

    // onChange(previous, next) on each change of `provider` while the widget lives.
    template <typename P, typename F>
    void listen(const P& provider, F&& onChange, ListenOptions options = {}) {
        ProviderContainer& target = container();
        subscriptions_.push_back(target.listen(provider, std::forward<F>(onChange), std::move(options)));
    }

    // The container (throws std::logic_error when none is attached or it has ended).
    ProviderContainer& container();
    // Ends every subscription now (also done when the widget goes).
    void close();

private:
    QWidget* widget_;
    ProviderContainer* container_ = nullptr;
    std::weak_ptr<const void> alive_;
    std::vector<std::shared_ptr<detail::ConsumerBinding>> bindings_;
    std::vector<ProviderSubscription> subscriptions_;
    bool closed_ = false;
};

// Makes `container` the one that widgets under `root` find (the root view).
void attachContainer(QWidget* root, ProviderContainer& container);
// The container attached to `widget` or its nearest ancestor; null when none.
ProviderContainer* containerOf(const QWidget* widget);

}  // namespace calvora
