#include "core/async/timer_source.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace calvora {

namespace detail {
// Shared between the handle copies and whoever fires the timer.
struct TimerSlot {
    bool active = true;
    std::function<void()> callback;
    std::function<void()> onCancel;

    void fire() {
        if (!active) {
            return;
        }
        active = false;
        onCancel = nullptr;
        // Moved out first: the callback may drop the last handle to this slot.
        auto callbackToRun = std::move(callback);
        callback = nullptr;
        if (callbackToRun) {
            callbackToRun();
        }
    }

    void cancel() {
        if (!active) {
            return;
        }
        active = false;
        callback = nullptr;
        auto toRun = std::move(onCancel);
        onCancel = nullptr;
        if (toRun) {
            toRun();
        }
    }
};
}  // namespace detail

TimerHandle::TimerHandle(std::shared_ptr<detail::TimerSlot> slot) {
    if (!slot) {
        return;
    }
    // The handles share one pointer of their own; when its last copy goes the timer is
    // cancelled, while the source keeps the slot itself for as long as it needs it.
    detail::TimerSlot* raw = slot.get();
    slot_ = std::shared_ptr<detail::TimerSlot>(raw, [kept = std::move(slot)](detail::TimerSlot*) { kept->cancel(); });
}

void TimerHandle::cancel() {
    if (slot_) {
        slot_->cancel();
    }
}

bool TimerHandle::isActive() const {
    return slot_ && slot_->active;
}

namespace {

class QtTimerSource final : public TimerSource {
public:
    TimerHandle start(Milliseconds delay, std::function<void()> callback) override {
        auto slot = std::make_shared<detail::TimerSlot>();
        slot->callback = std::move(callback);
        // Parentless: the handles own it through the slot's cancel, which frees it.
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QPointer<QTimer> guard(timer);
        QObject::connect(timer, &QTimer::timeout, timer, [slot, timer] {
            timer->deleteLater();
            slot->fire();
        });
        slot->onCancel = [guard] {
            if (!guard) {
                return;
            }
            guard->stop();
            // A cancelled timer has not fired, so it is not inside its own signal here;
            // freed at once, it does not wait for an event loop that may never run again.
            if (guard->thread() == QThread::currentThread()) {
                delete guard.data();
            } else {
                guard->deleteLater();
            }
        };
        timer->start(std::max<Milliseconds>(delay, Milliseconds(0)));
        return TimerHandle(std::move(slot));
    }

    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

TimerSource& TimerSource::system() {
    // Process-wide on purpose: it holds nothing but Qt's real clock and timers, the same for every container.
    static QtTimerSource source;
    return source;
}

TimerHandle TimerScope::start(Milliseconds delay, std::function<void()> callback) {
    if (stopped_) {
        return {};
    }
    std::weak_ptr<const TimerScope> scope = weak_from_this();
    return base_->start(delay, [scope, callback = std::move(callback)] {
        const auto alive = scope.lock();
        if (alive && !alive->stopped_ && callback) {
            callback();
        }
    });
}

void TimerScope::end() {
    stopped_ = true;
    ended_.cancel();
}

ManualTimerSource::ManualTimerSource() : origin_(TimePoint{} + std::chrono::hours(1)), now_(origin_) {
}

ManualTimerSource::~ManualTimerSource() {
    for (auto& entry : entries_) {
        entry.slot->active = false;
        entry.slot->callback = nullptr;
    }
}

TimerHandle ManualTimerSource::start(Milliseconds delay, std::function<void()> callback) {
    delay = std::max<Milliseconds>(delay, Milliseconds(0));
    auto slot = std::make_shared<detail::TimerSlot>();
    slot->callback = std::move(callback);
    entries_.push_back(Entry{now_ + delay, nextOrder_++, slot});
    startedDelays_.push_back(delay);
    return TimerHandle(std::move(slot));
}

bool ManualTimerSource::fireEarliest(std::optional<TimePoint> limit) {
    std::erase_if(entries_, [](const Entry& e) { return !e.slot->active; });
    if (entries_.empty()) {
        return false;
    }
    auto earliest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (limit && earliest->due > *limit) {
        return false;
    }
    auto slot = earliest->slot;
    now_ = std::max(now_, earliest->due);
    entries_.erase(earliest);
    slot->fire();
    return true;
}

void ManualTimerSource::advance(Milliseconds by) {
    const TimePoint target = now_ + by;
    while (fireEarliest(target)) {
    }
    now_ = std::max(now_, target);
}

bool ManualTimerSource::runNext() {
    return fireEarliest(std::nullopt);
}

int ManualTimerSource::runAll(int limit) {
    int fired = 0;
    while (fired < limit && runNext()) {
        ++fired;
    }
    return fired;
}

int ManualTimerSource::pendingCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.slot->active; }));
}

std::optional<Milliseconds> ManualTimerSource::nextDelay() const {
    std::optional<TimePoint> earliest;
    for (const auto& e : entries_) {
        if (e.slot->active && (!earliest || e.due < *earliest)) {
            earliest = e.due;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<Milliseconds>(*earliest - now_);
}

Milliseconds ManualTimerSource::elapsed() const {
    return std::chrono::duration_cast<Milliseconds>(now_ - origin_);
}

}  // namespace calvora
