#include "core/state/consumer.h"

#include "core/async/detach.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDebug>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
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
        qWarning().noquote() << "Widget update failed:"
                             << QString::fromStdString(describeError(std::current_exception()));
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

// The container a root widget carries, as a dynamic property of the root: every widget
// finds it by walking up its parents, one short look at each (most widgets have no dynamic
// property at all), however many children they have.
constexpr const char* attachedContainerProperty = "_calvora_providerContainer";

struct AttachedContainer {
    ProviderContainer* container = nullptr;
    std::weak_ptr<const void> alive;
};

bool carriesContainer(const QObject& object) {
    const QList<QByteArray> names = object.dynamicPropertyNames();
    return std::any_of(names.cbegin(), names.cend(),
                       [](const QByteArray& name) { return name == QByteArrayView(attachedContainerProperty); });
}

}  // namespace

void attachContainer(QWidget* root, ProviderContainer& container) {
    if (!root) {
        return;
    }
    root->setProperty(attachedContainerProperty,
                      QVariant::fromValue(AttachedContainer{&container, container.lifetime()}));
}

ProviderContainer* containerOf(const QWidget* widget) {
    for (const QObject* object = widget; object; object = object->parent()) {
        if (!carriesContainer(*object)) {
            continue;
        }
        const QVariant attached = object->property(attachedContainerProperty);
        if (attached.metaType() == QMetaType::fromType<AttachedContainer>()) {
            const auto* found = static_cast<const AttachedContainer*>(attached.constData());
            return found->alive.expired() ? nullptr : found->container;
        }
    }
    return nullptr;
}

ProviderConsumer::ProviderConsumer(QWidget* widget) : QObject(widget), widget_(widget) {
    if (widget) {
        connect(widget, &QObject::destroyed, this, [this] { close(); });
    }
}

ProviderConsumer::ProviderConsumer(QWidget* widget, ProviderContainer& container) : ProviderConsumer(widget) {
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
