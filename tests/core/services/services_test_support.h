#pragma once

#include <coroutine>
#include <memory>
#include <utility>

namespace calvora::testing {

// A door a fake platform waits behind until the test opens it: lets a test hold a
// dialog "open" while it makes a second request.
class Gate {
    struct State {
        bool opened = false;
        std::coroutine_handle<> waiter;
    };

public:
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->opened; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
        void await_resume() const noexcept {}
    };

    bool isWaiting() const { return static_cast<bool>(m_state->waiter); }
    void open() {
        m_state->opened = true;
        if (auto waiter = std::exchange(m_state->waiter, {})) {
            waiter.resume();
        }
    }
    Awaiter wait() const { return Awaiter{m_state}; }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace calvora::testing
