#include "core/network/cancel_token.h"

#include <QList>
#include <QPair>

namespace calvora {

struct CancelToken::State {
    bool cancelled = false;
    QString reason;
    int nextId = 1;
    QList<QPair<int, std::function<void()>>> listeners;
};

CancelToken::CancelToken() : d_(std::make_shared<State>()) {
}

void CancelToken::cancel(const QString& reason) {
    if (d_->cancelled) {
        return;
    }
    d_->cancelled = true;
    d_->reason = reason;
    // A listener may unsubscribe others while we notify, so take them one at a time from
    // the live list, and keep the state alive should the last outside copy go away meanwhile.
    const auto keepAlive = d_;
    while (!keepAlive->listeners.isEmpty()) {
        const auto listener = keepAlive->listeners.takeFirst();
        listener.second();
    }
}

bool CancelToken::isCancelled() const {
    return d_->cancelled;
}

QString CancelToken::reason() const {
    return d_->reason;
}

int CancelToken::subscribe(std::function<void()> onCancel) const {
    if (d_->cancelled) {
        onCancel();
        return 0;
    }
    const int id = d_->nextId++;
    d_->listeners.append({id, std::move(onCancel)});
    return id;
}

void CancelToken::unsubscribe(int id) const {
    d_->listeners.removeIf([id](const auto& listener) { return listener.first == id; });
}

}  // namespace calvora
