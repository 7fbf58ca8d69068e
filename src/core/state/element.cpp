#include "core/state/element.h"

#include "core/async/detach.h"
#include "core/state/provider_container.h"

#include <QDebug>

#include <algorithm>

namespace calvora {

// ---------------------------------------------------------------------------------
// Subscriptions and keep-alive links

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept {
    if (this != &other) {
        close();
        element_ = std::move(other.element_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ProviderSubscription::close() {
    const auto id = std::exchange(id_, 0);
    auto element = element_.lock();
    element_.reset();
    if (!element || id == 0 || element->isDisposed()) {
        return;
    }
    if (element->container().isTearingDown()) {
        return;
    }
    detail::ContainerBatch batch(element->container());
    element->removeListener(id);
}

bool ProviderSubscription::isActive() const {
    auto element = element_.lock();
    return element && id_ != 0 && !element->isDisposed() && element->hasListener(id_);
}

struct KeepAliveLink::State {
    std::weak_ptr<detail::ElementBase> element;
    std::uint64_t generation = 0;
    bool open = true;
    std::function<void(std::uint64_t)> onClose;
};

void KeepAliveLink::close() {
    if (!state_ || !state_->open) {
        return;
    }
    state_->open = false;
    if (auto onClose = std::move(state_->onClose)) {
        onClose(state_->generation);
    }
}

bool KeepAliveLink::isOpen() const {
    return state_ && state_->open;
}

namespace detail {

void logListenerFailure(const char* provider, const std::exception_ptr& error) {
    qWarning().noquote() << "Listener of" << provider << "failed:" << QString::fromStdString(describeError(error));
}

namespace {
void runGuarded(const char* provider, const char* what, const std::function<void()>& callback) {
    try {
        callback();
    } catch (...) {
        qWarning().noquote() << what << "of" << provider
                             << "failed:" << QString::fromStdString(describeError(std::current_exception()));
    }
}
}  // namespace

// ---------------------------------------------------------------------------------
// Construction and the container's bookkeeping

ElementBase::ElementBase(ProviderContainer& container, const char* name, const ProviderOptions& options,
                         const void* declaration)
    : container_(&container), name_(name), options_(&options), declaration_(declaration) {
}

ElementBase::~ElementBase() = default;

void ElementBase::afterCreation() {
    if (options_->autoDispose && !isInUse()) {
        container_->scheduleDisposeCheck(*this);
    }
}

// ---------------------------------------------------------------------------------
// Building

void ElementBase::ensureFresh() {
    if (disposed_) {
        throw ProviderDisposedError(name_);
    }
    if (building_) {
        throw CircularDependencyError(name_);
    }
    if (built_ && freshness_ == Freshness::check) {
        // Something upstream may have changed: bring the dependencies up to date and
        // rebuild only when one of them really moved.
        for (std::size_t i = 0; i < dependencies_.size() && freshness_ == Freshness::check; ++i) {
            ElementBase* dependency = dependencies_[i].dependency;
            dependency->ensureFreshQuietly();
            if (freshness_ != Freshness::check) {
                break;
            }
            if (edgeIsStale(dependencies_[i])) {
                freshness_ = Freshness::dirty;
            }
        }
        if (freshness_ == Freshness::check) {
            freshness_ = Freshness::clean;
        }
    }
    if (!built_ || freshness_ == Freshness::dirty) {
        rebuild();
    }
}

void ElementBase::ensureFreshQuietly() {
    try {
        ensureFresh();
    } catch (...) {
        qWarning().noquote() << "Provider" << name_ << "could not be built:"
                             << QString::fromStdString(describeError(std::current_exception()));
    }
}

void ElementBase::rebuild() {
    ContainerBatch batch(*container_);
    auto self = shared_from_this();
    beginNewBuild();
    std::vector<Edge> previous = std::move(dependencies_);
    dependencies_.clear();
    depth_ = 0;
    building_ = true;
    built_ = true;
    freshness_ = Freshness::clean;
    try {
        runBuild();
    } catch (...) {
        // The kinds catch their bodies' failures; this is a last line of defence.
        logListenerFailure(name_, std::current_exception());
    }
    building_ = false;
    for (const auto& edge : previous) {
        if (!dependsOn(edge.dependency)) {
            edge.dependency->removeDependent(this);
        }
    }
    commitBuild();
    dropPrevious_ = false;
}

void ElementBase::beginNewBuild() {
    ++generation_;
    buildCancel_.cancel();
    buildCancel_ = CancellationSource();
    retryTimer_.cancel();
    if (!retrying_) {
        retryCount_ = 0;
    }
    retrying_ = false;
    runDisposeCallbacks();
    retireInstance();
    endBuildTimers();
}

std::shared_ptr<TimerScope> ElementBase::buildTimers() {
    if (!buildTimers_) {
        buildTimers_ = std::make_shared<TimerScope>(container_->timers());
    }
    return buildTimers_;
}

void ElementBase::endBuildTimers() {
    if (buildTimers_) {
        container_->endTimers(std::move(buildTimers_));
        buildTimers_.reset();
    }
}

void ElementBase::runDisposeCallbacks() {
    auto callbacks = std::move(onDispose_);
    onDispose_.clear();
    onCancel_.clear();
    onResume_.clear();
    for (auto& callback : callbacks) {
        runGuarded(name_, "Disposal action", callback);
    }
    // Listeners set up by the previous build end with it.
    auto subscriptions = std::move(subscriptions_);
    subscriptions_.clear();
    subscriptions.clear();
    // So do its keep-alive links.
    for (auto& link : keepAliveLinks_) {
        link->open = false;
        link->onClose = nullptr;
    }
    keepAliveLinks_.clear();
    keepAliveCount_ = 0;
}

void ElementBase::invalidate(bool dropPrevious) {
    if (disposed_) {
        return;
    }
    ContainerBatch batch(*container_);
    dropPrevious_ = dropPrevious;
    retrying_ = false;
    retryTimer_.cancel();
    if (!built_) {
        return;
    }
    // Pending work of the current build is dropped now, not at the rebuild.
    ++generation_;
    buildCancel_.cancel();
    endBuildTimers();
    freshness_ = Freshness::dirty;
    markDependentsForCheck();
    scheduleIfObserved();
    if (dropPrevious && !isInUse()) {
        // Nobody shows it: free the old value now instead of at the next read.
        runDisposeCallbacks();
        retireInstance();
        clearValue();
        built_ = false;
    }
}

void ElementBase::dispose() {
    if (disposed_) {
        return;
    }
    auto self = shared_from_this();
    ContainerBatch batch(*container_);
    disposed_ = true;
    ++generation_;
    buildCancel_.cancel();
    retryTimer_.cancel();
    runDisposeCallbacks();
    retireInstance();
    auto dependencies = std::move(dependencies_);
    dependencies_.clear();
    for (const auto& edge : dependencies) {
        edge.dependency->removeDependent(this);
    }
    failWaiters();
    clearValue();
    container_->forget(*this);
    // Last: the coroutines that waited on this provider's timers may run on from here
    // (at once when the container ends), and find it disposed.
    endBuildTimers();
}

// ---------------------------------------------------------------------------------
// The dependency graph

void ElementBase::recordDependency(ElementBase& dependency, EdgeKind kind, std::function<bool()> selectionChanged) {
    if (&dependency == this) {
        throw CircularDependencyError(name_);
    }
    const std::uint64_t seen = kind == EdgeKind::future ? dependency.futureVersion_ : dependency.valueVersion_;
    if (kind != EdgeKind::selection) {
        for (auto& edge : dependencies_) {
            if (edge.dependency == &dependency && edge.kind == kind) {
                edge.seen = seen;
                return;
            }
        }
    }
    dependencies_.push_back(Edge{&dependency, kind, seen, std::move(selectionChanged)});
    depth_ = std::max(depth_, dependency.depth_ + 1);
    dependency.addDependent(this);
}

bool ElementBase::dependsOn(const ElementBase* dependency) const {
    return std::any_of(dependencies_.begin(), dependencies_.end(),
                       [dependency](const Edge& edge) { return edge.dependency == dependency; });
}

void ElementBase::addDependent(ElementBase* dependent) {
    if (std::find(dependents_.begin(), dependents_.end(), dependent) != dependents_.end()) {
        return;
    }
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    dependents_.push_back(dependent);
    usageChanged(wasWatched, wasInUse);
}

void ElementBase::removeDependent(ElementBase* dependent) {
    auto it = std::find(dependents_.begin(), dependents_.end(), dependent);
    if (it == dependents_.end()) {
        return;
    }
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    dependents_.erase(it);
    usageChanged(wasWatched, wasInUse);
}

bool ElementBase::edgeIsStale(const Edge& edge) const {
    switch (edge.kind) {
        case EdgeKind::value:
            return edge.seen != edge.dependency->valueVersion_;
        case EdgeKind::future:
            return edge.seen != edge.dependency->futureVersion_;
        case EdgeKind::selection:
            if (edge.seen == edge.dependency->valueVersion_) {
                return false;
            }
            try {
                return !edge.selectionChanged || edge.selectionChanged();
            } catch (...) {
                return true;
            }
    }
    return true;
}

bool ElementBase::edgeReacts(const Edge& edge, EdgeKind change) const {
    switch (edge.kind) {
        case EdgeKind::value:
            return change == EdgeKind::value;
        case EdgeKind::future:
            return change == EdgeKind::future;
        case EdgeKind::selection:
            if (change != EdgeKind::value) {
                return false;
            }
            try {
                return !edge.selectionChanged || edge.selectionChanged();
            } catch (...) {
                return true;
            }
    }
    return true;
}

void ElementBase::valueChanged() {
    ++valueVersion_;
    notifyDependents(EdgeKind::value);
}

void ElementBase::futureChanged() {
    ++futureVersion_;
    notifyDependents(EdgeKind::future);
}

void ElementBase::notifyDependents(EdgeKind change) {
    // Marking never changes the dependents lists, so plain iteration is safe.
    for (ElementBase* dependent : dependents_) {
        if (dependent->building_ || dependent->disposed_ || dependent->freshness_ == Freshness::dirty) {
            continue;
        }
        const bool reacts = std::any_of(
            dependent->dependencies_.begin(), dependent->dependencies_.end(),
            [&](const Edge& edge) { return edge.dependency == this && dependent->edgeReacts(edge, change); });
        if (!reacts) {
            continue;
        }
        dependent->freshness_ = Freshness::dirty;
        dependent->scheduleIfObserved();
        dependent->markDependentsForCheck();
    }
}

void ElementBase::markDependentsForCheck() {
    for (ElementBase* dependent : dependents_) {
        if (dependent->building_ || dependent->disposed_ || dependent->freshness_ != Freshness::clean) {
            continue;
        }
        dependent->freshness_ = Freshness::check;
        dependent->scheduleIfObserved();
        dependent->markDependentsForCheck();
    }
}

void ElementBase::scheduleIfObserved() {
    // Listened providers are brought up to date at the end of the batch (their
    // listeners must hear of changes); a dirty provider that others depend on
    // rebuilds at once as well, so its new request starts now.
    if (listenerCount_ > 0 || (freshness_ == Freshness::dirty && (!dependents_.empty() || waiterCount_ > 0))) {
        container_->enqueue(*this);
    }
}

// ---------------------------------------------------------------------------------
// Listeners, keep-alive and disposal

void ElementBase::listenerAdded() {
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    ++listenerCount_;
    usageChanged(wasWatched, wasInUse);
}

void ElementBase::listenerRemoved() {
    if (listenerCount_ == 0) {
        return;
    }
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    --listenerCount_;
    usageChanged(wasWatched, wasInUse);
}

void ElementBase::holdForWaiter() {
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    ++waiterCount_;
    usageChanged(wasWatched, wasInUse);
}

void ElementBase::releaseWaiter() {
    if (waiterCount_ == 0) {
        return;
    }
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    --waiterCount_;
    usageChanged(wasWatched, wasInUse);
}

KeepAliveLink ElementBase::openKeepAlive() {
    auto state = std::make_shared<KeepAliveLink::State>();
    state->element = weak_from_this();
    state->generation = generation_;
    std::weak_ptr<ElementBase> weak = weak_from_this();
    state->onClose = [weak](std::uint64_t generation) {
        if (auto element = weak.lock()) {
            element->keepAliveClosed(generation);
        }
    };
    if (disposed_) {
        state->open = false;
        state->onClose = nullptr;
        return KeepAliveLink(state);
    }
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    ++keepAliveCount_;
    keepAliveLinks_.push_back(state);
    usageChanged(wasWatched, wasInUse);
    return KeepAliveLink(state);
}

void ElementBase::keepAliveClosed(std::uint64_t generation) {
    if (disposed_ || generation != generation_ || keepAliveCount_ == 0) {
        return;
    }
    ContainerBatch batch(*container_);
    std::erase_if(keepAliveLinks_, [](const auto& link) { return !link->open; });
    const bool wasWatched = isWatched();
    const bool wasInUse = isInUse();
    --keepAliveCount_;
    usageChanged(wasWatched, wasInUse);
}

void ElementBase::usageChanged(bool wasWatched, bool wasInUse) {
    if (disposed_ || container_->isTearingDown()) {
        return;
    }
    if (wasWatched && !isWatched()) {
        cancelled_ = true;
        for (const auto& callback : std::vector(onCancel_)) {
            runGuarded(name_, "Cancel action", callback);
        }
    } else if (!wasWatched && isWatched() && cancelled_) {
        cancelled_ = false;
        for (const auto& callback : std::vector(onResume_)) {
            runGuarded(name_, "Resume action", callback);
        }
    }
    if (wasInUse && !isInUse() && options_->autoDispose) {
        container_->scheduleDisposeCheck(*this);
    }
}

void ElementBase::addOnDispose(std::function<void()> callback) {
    if (callback) {
        onDispose_.push_back(std::move(callback));
    }
}

void ElementBase::addOnCancel(std::function<void()> callback) {
    if (callback) {
        onCancel_.push_back(std::move(callback));
    }
}

void ElementBase::addOnResume(std::function<void()> callback) {
    if (callback) {
        onResume_.push_back(std::move(callback));
    }
}

void ElementBase::adoptSubscription(ProviderSubscription subscription) {
    subscriptions_.push_back(std::move(subscription));
}

// ---------------------------------------------------------------------------------
// Retries

void ElementBase::handleFailure(const std::exception_ptr& error) {
    if (disposed_ || isDependencyFailure(error)) {
        return;
    }
    const RetryPolicy& policy = options_->retry ? *options_->retry : container_->retryPolicy();
    if (!policy) {
        return;
    }
    std::optional<Milliseconds> delay;
    try {
        delay = policy(retryCount_, error);
    } catch (...) {
        delay.reset();
    }
    if (!delay) {
        return;
    }
    std::weak_ptr<ElementBase> weak = weak_from_this();
    const auto generation = generation_;
    retryTimer_ = container_->timers().start(*delay, [weak, generation] {
        if (auto element = weak.lock(); element && !element->disposed_ && element->generation_ == generation) {
            element->retryNow();
        }
    });
}

void ElementBase::cancelRetry() {
    retryTimer_.cancel();
}

void ElementBase::retryNow() {
    ContainerBatch batch(*container_);
    ++retryCount_;
    retrying_ = true;
    freshness_ = Freshness::dirty;
    markDependentsForCheck();
    try {
        rebuild();
    } catch (...) {
        logListenerFailure(name_, std::current_exception());
    }
}

}  // namespace detail
}  // namespace calvora
