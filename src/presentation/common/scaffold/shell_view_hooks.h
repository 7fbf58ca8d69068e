#pragma once

// What the shell's views take from features that stand above them (messages, time clock,
// user settings, dashboard, support, notifications, the session's impersonation). The
// views read their container's hooks (shellViewHooksProvider); start-up overrides the
// provider with the hooks the features fill in, and tests with their own:
//
//   hooks->unreadMessageCount = [](ConsumerRef& ref) {
//       return ref.watch(unreadCountProvider).valueOr(0);
//   };
//
// Functions taking a ConsumerRef run inside the view's update, so what they watch makes the
// view update when it changes. A hook left empty means the feature is not there: the view
// shows the neutral value named beside it (and never invents one).

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/cache/offline_mode_state.h"
#include "core/state/providers.h"
#include "presentation/common/scaffold/time_clock_nav.h"

class QWidget;

namespace calvora {

class ConsumerRef;
class ProviderContainer;

enum class ChatMessageKind { text, image, audio, file, system };

// A new chat message to show as a toast.
struct MessageToast {
    ChatMessageKind kind = ChatMessageKind::text;
    QString content;
    std::optional<QString> fileName{};
    bool isInternal = false;
    QString senderName;                     // "Unknown" when the other side has no name
    std::optional<QString> senderAvatar{};  // picture address
    QString conversationId;
    std::optional<QString> conversationSource{};  // "widget_chat", "portal", "app", "internal"

    bool operator==(const MessageToast&) const = default;
};

// Which in-app notifications get a toast of their own look.
enum class NotificationToastKind {
    quoteAccepted,
    quoteFollowUp,
    projectStageChanged,
    deadlineReminder,
    activityReminder,
    activityAssigned,
    mentionInChat,
    projectMessage,
    clientMessage,
    other,
};

struct NotificationToast {
    NotificationToastKind kind = NotificationToastKind::other;
    QString title;
    QString message;
    // What the tap hands to the notification navigation (opaque to the shell).
    std::function<void(QWidget* context)> open{};

    bool operator==(const NotificationToast& other) const {
        return kind == other.kind && title == other.title && message == other.message;
    }
};

struct ShellViewHooks {
    // --- Page frame ---------------------------------------------------------------------
    // Unread messages of the signed-in user; empty: 0.
    std::function<int(ConsumerRef&)> unreadMessageCount;
    // The user settings' time clock flag; empty: off.
    std::function<bool(ConsumerRef&)> timeClockEnabled;
    // The user's time entry status; empty or none: not known.
    std::function<std::optional<TimeClockNavStatus>(ConsumerRef&)> timeClockStatus;
    // The dashboard preference of the bottom bar's jobs destination; empty or none: unset.
    std::function<std::optional<bool>(ConsumerRef&)> bottomBarJobs;
    // The business navigation of wide windows and the drawer of narrow ones; empty: the
    // shell's own section list (ShellSidebar).
    std::function<QWidget*(ProviderContainer&)> sidebar;
    std::function<QWidget*(ProviderContainer&)> drawer;
    // Reminders laid over the page area of a shop user (check-in) and while the time clock
    // is on; empty: none.
    std::function<QWidget*(ProviderContainer&)> checkInReminder;
    std::function<QWidget*(ProviderContainer&)> timeClockReminder;
    // The notification service's one time-clock-reminder tap handler; the frame installs
    // its handler through this on every update. Empty: no notification service.
    std::function<void(std::function<void()>)> installTimeClockReminderHandler;

    // The offline-mode state (connection, queued operations, last sync run); empty: the
    // program's own (offlineModeProvider).
    std::function<OfflineModeState(ConsumerRef&)> offlineMode;

    // --- Support side bar ---------------------------------------------------------------
    // The support assistant panel; empty: the support side bar is not offered.
    std::function<QWidget*(ProviderContainer&)> supportPanel;

    // --- Session ------------------------------------------------------------------------
    // Ends an administrator's impersonation (restores the administrator's session). Empty:
    // the session holder's own (AuthNotifier::stopImpersonation).
    std::function<QCoro::Task<>(ProviderContainer&)> stopImpersonation;

    // --- Toasts -------------------------------------------------------------------------
    // The chat message toast while its banner flag is set; empty: none.
    std::function<std::optional<MessageToast>(ConsumerRef&)> messageToast;
    std::function<void(ProviderContainer&)> dismissMessageToast;
    // Opens the conversation of a tapped message toast.
    std::function<void(QWidget* context, ProviderContainer&, const MessageToast&)> openMessage;
    // The notification toast while its banner flag is set; empty: none.
    std::function<std::optional<NotificationToast>(ConsumerRef&)> notificationToast;
    std::function<void(ProviderContainer&)> dismissNotificationToast;
};

// The container's hooks; none filled in unless overridden.
inline const Provider<std::shared_ptr<const ShellViewHooks>> shellViewHooksProvider{
    "shellViewHooksProvider", [](Ref) { return std::make_shared<const ShellViewHooks>(); }};

}  // namespace calvora
