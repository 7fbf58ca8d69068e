#pragma once

// Where a tapped notification leads: the page of the project, quote, piece, chat or time
// clock it is about (NotificationTapNavigation), and the conversation of a tapped message
// (MessageNotificationNavigation). The choice is a plain function of the notification
// (tested as a table); opening it pushes on the router nearest to the tap (inside a
// workspace tab, the tab's router) or opens one of the chat sheets of the messaging
// feature through the container's MessageNavigationHooks.

#include "core/json/json.h"
#include "core/services/notification_navigation_handler.h"
#include "core/state/providers.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class ProviderContainer;
class Router;

// The kinds of in-app notification, as the messaging records name them.
enum class NotificationKind {
    message,
    favorite,
    pieceSold,
    pieceReserved,
    pieceCreated,
    quoteAccepted,
    quoteFollowUp,
    quoteCreated,
    quoteSent,
    quoteStatus,
    projectCreated,
    projectStageChanged,
    deadlineReminder,
    activityAssigned,
    activityReminder,
    companyApproved,
    companyPending,
    companyRejected,
    mentionInChat,
    projectMessage,
    clientMessage,
    mentionInTask,
    timeClockCheckedIn,
    timeClockCheckedOut,
    timeClockBreakStarted,
    timeClockBreakEnded,
    timeClockReminder,
    timeClockReviewRequested,
    timeClockReviewResolved,
    timeEntryApproved,
    review,
    googleReviewRequest,
    system,
};

// The kind named in camelCase or snake_case ("quoteSent", "quote_sent"); none for others.
std::optional<NotificationKind> notificationKindFromName(const QString& name);

// What a tap reads of a notification.
struct TappedNotification {
    QString id;
    std::optional<NotificationKind> type;  // none: a kind this program does not know
    QString title;
    std::optional<QString> pieceId{};
    std::optional<QString> companyId{};
    std::optional<QString> conversationId{};
    std::optional<QString> projectId{};
    std::optional<QString> quoteId{};
    std::optional<QString> activityId{};
    std::optional<Json> data{};  // its "actionRoute" entry, when a text, is the action route

    std::optional<QString> actionRoute() const;
};

// What a tap does.
struct NotificationTapAction {
    enum class Kind {
        none,             // nothing beyond marking it read
        push,             // push `location`
        go,               // replace the location with `location`
        projectChatSheet  // the project's team chat sheet, titled `title`
    };
    Kind kind = Kind::none;
    QString location{};
    QString projectId{};
    QString title{};

    bool operator==(const NotificationTapAction&) const = default;
};

// The chat sheets and lists of the messaging feature, and the notifications list; each
// slot is filled by its feature at start-up (messageNavigationHooksProvider). An empty
// slot opens nothing.
struct MessageNavigationHooks {
    // Marks a notification read (the list changes at once and is restored when the server
    // refuses).
    std::function<void(ProviderContainer&, const QString& notificationId)> markNotificationRead;
    // The project's team chat sheet.
    std::function<void(QWidget* context, const QString& projectId, const QString& title)> openProjectChatSheet;

    // A conversation as the loaded conversation lists know it (none: not in a loaded list).
    struct Conversation {
        enum class Type { internal, external, project, group };
        Type type = Type::internal;
        bool hasProject = false;
    };
    std::function<std::optional<Conversation>(ProviderContainer&, const QString& conversationId)> findConversation;
    // The project's client chat (internal false) or team chat (true) of a conversation.
    std::function<void(QWidget* context, ProviderContainer&, const QString& conversationId, bool internal)>
        openProjectConversation;
    // The conversation sheet of a group or a website chat.
    std::function<void(QWidget* context, ProviderContainer&, const QString& conversationId)> openConversationSheet;
};

// The program's slots, empty until the features fill them; tests override them with
// recording ones.
inline const Provider<std::shared_ptr<MessageNavigationHooks>> messageNavigationHooksProvider{
    "messageNavigationHooksProvider", [](Ref) { return std::make_shared<MessageNavigationHooks>(); }};

class MessageNotificationNavigation {
public:
    MessageNotificationNavigation() = delete;

    // "/projects/detail/<id>?openChat=true" for a project message or mention,
    // "...?openClientChat=true" for a client message; none otherwise or without a project.
    static std::optional<QString> projectDetailRoute(const TappedNotification& notification);
    // Everything after the first " in " of a title with one, else the whole title.
    static QString projectNameFromTitle(const QString& title);
    // What a message notification does: a mention with a project opens the project chat
    // sheet; else the project chat route, the chat page, or the project page.
    static NotificationTapAction actionFor(const TappedNotification& notification);
    // Carries the action out (the sheet on the root navigator's view when there is one).
    static void navigateFromNotification(QWidget* context, ProviderContainer& container, Router& router,
                                         const TappedNotification& notification);

    // Where the conversation of an incoming chat message opens.
    enum class IncomingKind { nothing, widgetChatSheet, projectConversation, conversationSheet, chatPage };
    static IncomingKind incomingMessageAction(const std::optional<QString>& source,
                                              const std::optional<MessageNavigationHooks::Conversation>& conversation);
    // Opens the conversation of a tapped message toast: sheets on the root view, routes on
    // `router`. Never fails.
    static void navigateFromIncomingMessage(QWidget* context, ProviderContainer& container, Router& router,
                                            const QString& conversationId, bool isInternal,
                                            const std::optional<QString>& source);
};

class NotificationTapNavigation {
public:
    NotificationTapNavigation() = delete;

    // The table of kinds; none when the kind is not handled (the caller falls back to the
    // notification's action route).
    static std::optional<NotificationTapAction> navigateByType(const TappedNotification& notification,
                                                               const LegacyUrlRewrite& rewrite = {});
    // The whole choice: the table, else the app path of the action route, else nothing.
    static NotificationTapAction actionFor(const TappedNotification& notification,
                                           const LegacyUrlRewrite& rewrite = {});
    // Marks the notification read, then carries the action out on the router nearest to
    // `context` (`fallbackRouter` when the context stands under none).
    static void handle(QWidget* context, ProviderContainer& container, const TappedNotification& notification,
                       Router* fallbackRouter = nullptr);
};

// The view the root navigator shows (sheets and dialogs that must not close with a tab).
// The root view puts itself here for its container; none while no root view runs.
struct AppNavigatorView {
    QPointer<QWidget> view;
};
inline const Provider<std::shared_ptr<AppNavigatorView>> appNavigatorViewProvider{
    "appNavigatorViewProvider", [](Ref) { return std::make_shared<AppNavigatorView>(); }};

void setAppNavigatorView(ProviderContainer& container, QWidget* view);
QWidget* appNavigatorView(ProviderContainer& container);

}  // namespace calvora
