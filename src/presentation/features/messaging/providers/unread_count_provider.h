#pragma once

// The number of unread chat messages of the signed-in user, for the message badges and the
// launcher badge.
//
//   const AsyncValue<int>& unread = container.read(unreadCountProvider);
//   detach(container.notifier(unreadCountProvider).refresh());
#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "core/state/providers.h"

#include <QCoroTask>

#include <memory>

namespace calvora {

struct AuthState;

// 0 unless signed in with a company, and 0 when the company's permission map refuses the
// user "messages.view"; otherwise read from the backend at once and again every 10 s while
// the program is in the foreground. A failed read is logged and counts 0. The state changes
// only when the count differs.
class UnreadCount : public AsyncNotifier<int> {
public:
    static constexpr Milliseconds kPollInterval{10000};
    static constexpr auto kUnreadCountPath = "/messages/unread-count";

    UnreadCount() = default;
    ~UnreadCount() override;

    QCoro::Task<int> build() override;

    // Loading (the earlier count kept), then the count read now while still alive.
    QCoro::Task<> refresh();

    // Whether `session` may have unread messages at all.
    static bool mayReadMessages(const AuthState& session);
    // The count of a reply body: "count" of "data", else of the body itself; a whole
    // number (or its text). Throws std::runtime_error on anything else.
    static int countFromReply(const Json& body);

private:
    QCoro::Task<int> fetchCount();
    QCoro::Task<> poll();
    void schedulePoll();

    // Mounted checks after an await go through this first: the container frees retired
    // holders when it ends, possibly while a read is still under way.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TimerHandle pollTimer_;
    bool polling_ = false;
};

inline const AsyncNotifierProvider<UnreadCount> unreadCountProvider{"unreadCountProvider", {.autoDispose = true}};

}  // namespace calvora
