#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>

namespace calvora {

// Awaits the end of a window-modal dialog opened with open(): its result code, or none
// when the dialog was destroyed first (its parent window closed under it). Unlike a
// plain signal await it never leaves the awaiting coroutine suspended for good.
class DialogFinished {
public:
    explicit DialogFinished(QDialog* dialog) : m_dialog(dialog), m_state(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return m_dialog.isNull(); }

    void await_suspend(std::coroutine_handle<> waiter) {
        m_state->waiter = waiter;
        std::weak_ptr<State> weak = m_state;
        QObject::connect(m_dialog.data(), &QDialog::finished, m_dialog.data(), [weak](int result) {
            if (auto state = weak.lock()) {
                state->finish(result);
            }
        });
        QObject::connect(m_dialog.data(), &QObject::destroyed, [weak] {
            if (auto state = weak.lock()) {
                state->finish(std::nullopt);
            }
        });
    }

    std::optional<int> await_resume() const noexcept { return m_state->result; }

private:
    struct State {
        std::coroutine_handle<> waiter;
        std::optional<int> result;
        bool done = false;

        void finish(std::optional<int> value) {
            if (done) {
                return;
            }
            done = true;
            result = value;
            if (auto handle = std::exchange(waiter, {})) {
                handle.resume();
            }
        }
    };

    QPointer<QDialog> m_dialog;
    std::shared_ptr<State> m_state;
};

}  // namespace calvora
