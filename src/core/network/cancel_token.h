#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace calvora {

// Lets a caller abandon requests. Copies share one state: cancelling any copy cancels every
// request that carries the token, now or later (a request started with a cancelled token
// fails at once). Cancelling twice keeps the first reason.
class CancelToken {
public:
    CancelToken();

    void cancel(const QString& reason = {});
    bool isCancelled() const;
    QString reason() const;

    // For the transport: `onCancel` runs once when the token is cancelled (at once if it
    // already is). The returned id ends the subscription; unsubscribing twice is harmless.
    int subscribe(std::function<void()> onCancel) const;
    void unsubscribe(int id) const;

    friend bool operator==(const CancelToken& a, const CancelToken& b) { return a.d_ == b.d_; }

private:
    struct State;
    std::shared_ptr<State> d_;
};

}  // namespace calvora
