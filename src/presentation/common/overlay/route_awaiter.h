#pragma once

#include "presentation/common/overlay/overlay_route.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <any>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace calvora {

// Awaits the end of a route: the value it was closed with, or none when it was dismissed
// (or destroyed). Never leaves the awaiting coroutine suspended for good.
//
//   auto* route = ...; Navigator::of(context)->push(route, context);
//   std::optional<std::any> outcome = co_await RouteFinished(route);
class RouteFinished {
public:
    explicit RouteFinished(OverlayRoute* route) : route_(route), state_(std::make_shared<State>()) {
        if (route_ && route_->hasEnded()) {
            state_->done = true;
            state_->result = route_->result();
        }
    }

    bool await_ready() const noexcept { return route_.isNull() || state_->done; }

    void await_suspend(std::coroutine_handle<> waiter) {
        state_->waiter = waiter;
        std::weak_ptr<State> weak = state_;
        OverlayRoute* route = route_.data();
        QObject::connect(route, &OverlayRoute::finished, route, [weak, route] {
            if (auto state = weak.lock())
                state->finish(route->result());
        });
        QObject::connect(route, &QObject::destroyed, [weak] {
            if (auto state = weak.lock())
                state->finish(std::nullopt);
        });
    }

    std::optional<std::any> await_resume() const noexcept { return state_->result; }

private:
    struct State {
        std::coroutine_handle<> waiter;
        std::optional<std::any> result;
        bool done = false;

        void finish(std::optional<std::any> value) {
            if (done)
                return;
            done = true;
            result = std::move(value);
            if (auto handle = std::exchange(waiter, {}))
                handle.resume();
        }
    };

    QPointer<OverlayRoute> route_;
    std::shared_ptr<State> state_;
};

// The value a route ended with as a T: none when it was dismissed or closed with a value
// of another type.
template <typename T>
QCoro::Task<std::optional<T>> awaitRouteResult(OverlayRoute* route) {
    RouteFinished finished(route);
    std::optional<std::any> outcome = co_await finished;
    if (!outcome)
        co_return std::nullopt;
    if (const T* value = std::any_cast<T>(&*outcome))
        co_return std::optional<T>(*value);
    co_return std::nullopt;
}

}  // namespace calvora
