#include "core/state/provider_container.h"

#include "core/async/detach.h"

#include <QDebug>
#include <QThread>

#include <algorithm>

namespace calvora {

namespace {
// Orders the pending queue as a min-heap by depth, then by arrival.
constexpr auto laterInQueue = [](const auto& a, const auto& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order > b.order;
};
}  // namespace

namespace detail {

ContainerBatch::ContainerBatch(ProviderContainer& container) : container_(container) {
    // Every entry point opens a batch, so this one check covers them all.
    container_.assertOwnerThread();
    ++container_.batchDepth_;
}

ContainerBatch::~ContainerBatch() {
    if (--container_.batchDepth_ == 0) {
        container_.flush();
    }
}

}  // namespace detail

ProviderContainer::ProviderContainer(ContainerOptions options)
    : retry_(options.retry ? std::move(*options.retry) : transientFailureRetry()),
      timers_(options.timers ? options.timers : &TimerSource::system()),
      lifetime_(std::make_shared<const int>(0)),
      ownerThread_(QThread::currentThreadId()) {
    for (auto& override : options.overrides) {
        overrides_[override.target()] = override.replacement();
    }
}

ProviderContainer::~ProviderContainer() {
    tearingDown_ = true;
    disposeTimer_.cancel();
    retiredTimer_.cancel();
    endingTimer_.cancel();
    queue_.clear();
    afterChanges_.clear();
    // Builds that ended before: their waits go on now, with every provider still in place.
    endPendingTimers();
    // Dependents go before what they depend on (they were mostly created first,
    // but a dependency may have been created by another reader earlier): dispose in
    // reverse creation order while every element is still held.
    std::vector<std::shared_ptr<detail::ElementBase>> all;
    all.reserve(count_);
    for (auto* element = last_; element; element = element->previousInContainer) {
        all.push_back(element->shared_from_this());
    }
    for (auto& element : all) {
        try {
            element->dispose();
        } catch (...) {
            qWarning().noquote() << "Disposing" << element->name()
                                 << "failed:" << QString::fromStdString(describeError(std::current_exception()));
        }
    }
    singletons_.clear();
    for (auto& family : families_) {
        family.second->clear();
    }
    families_.clear();
    all.clear();
    retired_.clear();
    lifetime_.reset();
}

const void* ProviderContainer::overrideFor(const void* declaration) const {
    auto it = overrides_.find(declaration);
    return it == overrides_.end() ? nullptr : it->second.get();
}

std::vector<std::shared_ptr<detail::ElementBase>> ProviderContainer::membersOf(const void* family) const {
    auto it = families_.find(family);
    if (it == families_.end()) {
        return {};
    }
    return it->second->all();
}

void ProviderContainer::retire(std::shared_ptr<void> instance) {
    if (!instance) {
        return;
    }
    retired_.push_back(std::move(instance));
    if (tearingDown_ || retiredTimer_.isActive()) {
        return;
    }
    std::weak_ptr<const void> alive = lifetime_;
    retiredTimer_ = timers_->start(Milliseconds(0), [this, alive] {
        if (!alive.expired()) {
            // Moved out first: a notifier that goes may take a disposed element with it.
            auto released = std::move(retired_);
            retired_.clear();
            released.clear();
        }
    });
}

void ProviderContainer::endTimers(std::shared_ptr<TimerScope> scope) {
    if (!scope) {
        return;
    }
    scope->stop();
    if (tearingDown_) {
        scope->end();
        return;
    }
    endingTimers_.push_back(std::move(scope));
    if (endingTimer_.isActive()) {
        return;
    }
    std::weak_ptr<const void> alive = lifetime_;
    endingTimer_ = timers_->start(Milliseconds(0), [this, alive] {
        if (!alive.expired()) {
            endPendingTimers();
        }
    });
}

void ProviderContainer::endPendingTimers() {
    // Moved out first: a coroutine that runs on may end another build's timers.
    auto scopes = std::move(endingTimers_);
    endingTimers_.clear();
    for (auto& scope : scopes) {
        scope->end();
    }
}

void ProviderContainer::assertOwnerThread() const {
    Q_ASSERT_X(QThread::currentThreadId() == ownerThread_, "ProviderContainer",
               "used off the thread that created it (the UI thread)");
}

void ProviderContainer::adopt(detail::ElementBase& element) {
    element.previousInContainer = last_;
    element.nextInContainer = nullptr;
    if (last_) {
        last_->nextInContainer = &element;
    } else {
        first_ = &element;
    }
    last_ = &element;
    ++count_;
    element.afterCreation();
}

void ProviderContainer::forget(detail::ElementBase& element) {
    if (element.previousInContainer) {
        element.previousInContainer->nextInContainer = element.nextInContainer;
    } else if (first_ == &element) {
        first_ = element.nextInContainer;
    }
    if (element.nextInContainer) {
        element.nextInContainer->previousInContainer = element.previousInContainer;
    } else if (last_ == &element) {
        last_ = element.previousInContainer;
    }
    element.previousInContainer = nullptr;
    element.nextInContainer = nullptr;
    --count_;
    if (!tearingDown_ && element.eraseFromContainer) {
        auto erase = std::move(element.eraseFromContainer);
        element.eraseFromContainer = nullptr;
        erase();
    }
}

void ProviderContainer::enqueue(detail::ElementBase& element) {
    if (element.queued || tearingDown_) {
        return;
    }
    element.queued = true;
    queue_.push_back(Pending{element.depth(), nextOrder_++, element.shared_from_this()});
    std::push_heap(queue_.begin(), queue_.end(), laterInQueue);
}

void ProviderContainer::runAfterChanges(std::function<void()> job) {
    assertOwnerThread();
    if (!job || tearingDown_) {
        return;
    }
    if (batchDepth_ == 0 && !flushing_) {
        job();
        return;
    }
    afterChanges_.push_back(std::move(job));
}

void ProviderContainer::flush() {
    if (flushing_ || tearingDown_) {
        return;
    }
    flushing_ = true;
    ++batchDepth_;
    // A listener that keeps changing what it listens to would never let this end.
    constexpr int maxSteps = 100000;
    int steps = 0;
    while ((!queue_.empty() || !afterChanges_.empty()) && steps < maxSteps) {
        while (!queue_.empty() && steps < maxSteps) {
            std::pop_heap(queue_.begin(), queue_.end(), laterInQueue);
            auto element = std::move(queue_.back().element);
            queue_.pop_back();
            element->queued = false;
            ++steps;
            if (!element->isDisposed() && element->isInUse()) {
                element->ensureFreshQuietly();
            }
        }
        if (!afterChanges_.empty()) {
            auto jobs = std::move(afterChanges_);
            afterChanges_.clear();
            for (auto& job : jobs) {
                ++steps;
                try {
                    job();
                } catch (...) {
                    qWarning().noquote() << "Provider consumer failed:"
                                         << QString::fromStdString(describeError(std::current_exception()));
                }
            }
        }
    }
    if (steps >= maxSteps) {
        qWarning() << "Provider updates did not settle; pending changes dropped";
        for (auto& pending : queue_) {
            pending.element->queued = false;
        }
        queue_.clear();
        afterChanges_.clear();
    }
    --batchDepth_;
    flushing_ = false;
}

void ProviderContainer::scheduleDisposeCheck(detail::ElementBase& element) {
    if (tearingDown_) {
        return;
    }
    disposeChecks_.push_back(element.weak_from_this());
    if (!disposeTimer_.isActive()) {
        // After the current event loop turn, so that a provider read once, or left
        // by one listener and taken up by the next, is not thrown away in between.
        std::weak_ptr<const void> alive = lifetime_;
        disposeTimer_ = timers_->start(Milliseconds(0), [this, alive] {
            if (!alive.expired()) {
                runDisposeChecks();
            }
        });
    }
}

void ProviderContainer::runDisposeChecks() {
    detail::ContainerBatch batch(*this);
    auto checks = std::move(disposeChecks_);
    disposeChecks_.clear();
    for (auto& weak : checks) {
        auto element = weak.lock();
        if (element && !element->isDisposed() && element->options().autoDispose && !element->isInUse()) {
            element->dispose();
        }
    }
}

void ProviderContainer::resetScope(const ScopeTag& scope) {
    detail::ContainerBatch batch(*this);
    std::vector<std::shared_ptr<detail::ElementBase>> inScope;
    for (auto* element = first_; element; element = element->nextInContainer) {
        if (element->options().scope == &scope) {
            inScope.push_back(element->shared_from_this());
        }
    }
    for (auto& element : inScope) {
        element->invalidate(true);
    }
}

}  // namespace calvora
