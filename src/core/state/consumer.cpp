#include "core/state/consumer.h"

#include "core/async/detach.h"

#include <QDebug>
#include <QWidget>

#include <stdexcept>

namespace calvora {

namespace detail {

void ConsumerBinding::run() {
    scheduled_ = false;
    if (closed_ || !containerAlive()) {
        return;
    }
    auto self = shared_from_this();
    collecting_.clear();
    ConsumerRef ref(*this);
    try {
        update_(ref);
    } catch (...) {
        qWarning().noquote() << "Widget update failed:" << QString::fromStdString(describeError(std::current_exception()));
    }
    if (closed_) {
        collecting_.clear();
        return;
    }
    // The new subscriptions are in place before the old ones end, so a provider
    // watched by both runs is not dropped in between.
    std::swap(subscriptions_, collecting_);
    collecting_.clear();
}

void ConsumerBinding::changed() {
    if (closed_ || scheduled_ || !containerAlive()) {
        return;
    }
    scheduled_ = true;
    std::weak_ptr<ConsumerBinding> weak = weak_from_this();
    container_->runAfterChanges([weak] {
        if (auto binding = weak.lock()) {
            binding->run();
        }
    });
}

void ConsumerBinding::close() {
    closed_ = true;
    auto subscriptions = std::move(subscriptions_);
    subscriptions_.clear();
    auto collecting = std::move(collecting_);
    collecting_.clear();
}

}  // namespace detail

namespace {

constexpr const char* anchorName = "calvora-provider-container";

class ContainerAnchor final : public QObject {
public:
    ContainerAnchor(QWidget* root, ProviderContainer& container)
        : QObject(root), container_(&container), alive_(container.lifetime()) {
        setObjectName(QString::fromLatin1(anchorName));
    }
    ProviderContainer* container() const { return alive_.expired() ? nullptr : container_; }

private:
    ProviderContainer* container_;
    std::weak_ptr<const void> alive_;
};

}  // namespace

void attachContainer(QWidget* root, ProviderContainer& container) {
    if (!root) {
        return;
    }
    for (QObject* child : root->children()) {
        if (auto* anchor = dynamic_cast<ContainerAnchor*>(child)) {
            delete anchor;
            break;
        }
    }
    new ContainerAnchor(root, container);
}

ProviderContainer* containerOf(const QWidget* widget) {
    for (const QObject* object = widget; object; object = object->parent()) {
        for (QObject* child : object->children()) {
            if (child->objectName() == QLatin1String(anchorName)) {
                if (auto* anchor = dynamic_cast<ContainerAnchor*>(child)) {
                    return anchor->container();
                }
            }
        }
    }
    return nullptr;
}

ProviderConsumer::ProviderConsumer(QWidget* widget) : QObject(widget), widget_(widget) {
    if (widget) {
        connect(widget, &QObject::destroyed, this, [this] { close(); });
    }
}

ProviderConsumer::ProviderConsumer(QWidget* widget, ProviderContainer& container)
    : ProviderConsumer(widget) {
    container_ = &container;
    alive_ = container.lifetime();
}

ProviderConsumer::~ProviderConsumer() {
    close();
}

ProviderContainer& ProviderConsumer::container() {
    if (!container_) {
        if (auto* found = containerOf(widget_)) {
            container_ = found;
            alive_ = found->lifetime();
        }
    }
    if (!container_) {
        throw std::logic_error("No provider container is attached to this widget or its parents");
    }
    if (alive_.expired()) {
        throw std::logic_error("The provider container has ended");
    }
    return *container_;
}

void ProviderConsumer::bind(std::function<void(ConsumerRef&)> update) {
    if (closed_ || !update) {
        return;
    }
    auto binding = std::make_shared<detail::ConsumerBinding>(container(), std::move(update));
    bindings_.push_back(binding);
    binding->run();
}

void ProviderConsumer::close() {
    closed_ = true;
    auto bindings = std::move(bindings_);
    bindings_.clear();
    for (auto& binding : bindings) {
        binding->close();
    }
    auto subscriptions = std::move(subscriptions_);
    subscriptions_.clear();
}

}  // namespace calvora
