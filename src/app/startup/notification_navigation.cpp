#include "app/startup/notification_navigation.h"

#include "presentation/common/routing/route_names.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"

#include <QPointer>

namespace calvora {

namespace {

const struct {
    NotificationKind kind;
    const char* camel;
    const char* snake;
} kNotificationKindNames[] = {
    {NotificationKind::message, "message", "message"},
    {NotificationKind::favorite, "favorite", "favorite"},
    {NotificationKind::pieceSold, "pieceSold", "piece_sold"},
    {NotificationKind::pieceReserved, "pieceReserved", "piece_reserved"},
    {NotificationKind::pieceCreated, "pieceCreated", "piece_created"},
    {NotificationKind::quoteAccepted, "quoteAccepted", "quote_accepted"},
    {NotificationKind::quoteFollowUp, "quoteFollowUp", "quote_follow_up"},
    {NotificationKind::quoteCreated, "quoteCreated", "quote_created"},
    {NotificationKind::quoteSent, "quoteSent", "quote_sent"},
    {NotificationKind::quoteStatus, "quoteStatus", "quote_status"},
    {NotificationKind::projectCreated, "projectCreated", "project_created"},
    {NotificationKind::projectStageChanged, "projectStageChanged", "project_stage_changed"},
    {NotificationKind::deadlineReminder, "deadlineReminder", "deadline_reminder"},
    {NotificationKind::activityAssigned, "activityAssigned", "activity_assigned"},
    {NotificationKind::activityReminder, "activityReminder", "activity_reminder"},
    {NotificationKind::companyApproved, "companyApproved", "company_approved"},
    {NotificationKind::companyPending, "companyPending", "company_pending"},
    {NotificationKind::companyRejected, "companyRejected", "company_rejected"},
    {NotificationKind::mentionInChat, "mentionInChat", "mention_in_chat"},
    {NotificationKind::projectMessage, "projectMessage", "project_message"},
    {NotificationKind::clientMessage, "clientMessage", "client_message"},
    {NotificationKind::mentionInTask, "mentionInTask", "mention_in_task"},
    {NotificationKind::timeClockCheckedIn, "timeClockCheckedIn", "time_clock_checked_in"},
    {NotificationKind::timeClockCheckedOut, "timeClockCheckedOut", "time_clock_checked_out"},
    {NotificationKind::timeClockBreakStarted, "timeClockBreakStarted", "time_clock_break_started"},
    {NotificationKind::timeClockBreakEnded, "timeClockBreakEnded", "time_clock_break_ended"},
    {NotificationKind::timeClockReminder, "timeClockReminder", "time_clock_reminder"},
    {NotificationKind::timeClockReviewRequested, "timeClockReviewRequested", "time_clock_review_requested"},
    {NotificationKind::timeClockReviewResolved, "timeClockReviewResolved", "time_clock_review_resolved"},
    {NotificationKind::timeEntryApproved, "timeEntryApproved", "time_entry_approved"},
    {NotificationKind::review, "review", "review"},
    {NotificationKind::googleReviewRequest, "googleReviewRequest", "google_review_request"},
    {NotificationKind::system, "system", "system"},
};

std::optional<QString> presentId(const std::optional<QString>& id) {
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

NotificationTapAction pushTo(const QString& location) {
    return {NotificationTapAction::Kind::push, location, {}, {}};
}

QString pathOf(const QString& location) {
    const qsizetype cut = location.indexOf(u'?');
    return cut < 0 ? location : location.left(cut);
}

LegacyUrlRewrite legacyRewrite(const LegacyUrlRewrite& given) {
    if (given) {
        return given;
    }
    return [](const QString& location) { return RouteNames::resolveLegacyDetailUrl(location); };
}

// Sheets open on the container's root navigator view when there is one, else beside the tap.
QWidget* sheetContextIn(ProviderContainer& container, QWidget* context) {
    QWidget* navigator = appNavigatorView(container);
    return navigator ? navigator : context;
}

void carryOut(const NotificationTapAction& action, QWidget* context, ProviderContainer& container, Router& router,
              const MessageNavigationHooks& hooks) {
    switch (action.kind) {
        case NotificationTapAction::Kind::none:
            return;
        case NotificationTapAction::Kind::push:
            router.push(action.location);
            return;
        case NotificationTapAction::Kind::go:
            router.go(action.location);
            return;
        case NotificationTapAction::Kind::projectChatSheet: {
            const auto& open = hooks.openProjectChatSheet;
            if (open) {
                open(sheetContextIn(container, context), action.projectId, action.title);
            }
            return;
        }
    }
}

}  // namespace

std::optional<NotificationKind> notificationKindFromName(const QString& name) {
    for (const auto& entry : kNotificationKindNames) {
        if (name == QLatin1String(entry.camel) || name == QLatin1String(entry.snake)) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

std::optional<QString> TappedNotification::actionRoute() const {
    if (!data || !data->is_object()) {
        return std::nullopt;
    }
    const auto it = data->find("actionRoute");
    if (it == data->end() || !it->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
}

void setAppNavigatorView(ProviderContainer& container, QWidget* view) {
    container.read(appNavigatorViewProvider)->view = view;
}

QWidget* appNavigatorView(ProviderContainer& container) {
    return container.read(appNavigatorViewProvider)->view.data();
}

// ---- Messages ----

std::optional<QString> MessageNotificationNavigation::projectDetailRoute(const TappedNotification& notification) {
    const std::optional<QString> project = presentId(notification.projectId);
    if (!project || !notification.type) {
        return std::nullopt;
    }
    switch (*notification.type) {
        case NotificationKind::projectMessage:
        case NotificationKind::mentionInChat:
            return QStringLiteral("/projects/detail/") + *project + QStringLiteral("?openChat=true");
        case NotificationKind::clientMessage:
            return QStringLiteral("/projects/detail/") + *project + QStringLiteral("?openClientChat=true");
        default:
            return std::nullopt;
    }
}

QString MessageNotificationNavigation::projectNameFromTitle(const QString& title) {
    const QLatin1String separator(" in ");
    const qsizetype at = title.indexOf(separator);
    return at < 0 ? title : title.mid(at + separator.size());
}

NotificationTapAction MessageNotificationNavigation::actionFor(const TappedNotification& notification) {
    const std::optional<QString> project = presentId(notification.projectId);
    if (notification.type == NotificationKind::mentionInChat && project) {
        return {NotificationTapAction::Kind::projectChatSheet, {}, *project, projectNameFromTitle(notification.title)};
    }
    if (const std::optional<QString> route = projectDetailRoute(notification)) {
        return pushTo(*route);
    }
    if (const std::optional<QString> conversation = presentId(notification.conversationId)) {
        return pushTo(QStringLiteral("/chat/") + *conversation);
    }
    if (project) {
        return {NotificationTapAction::Kind::go, QStringLiteral("/projects/detail/") + *project, {}, {}};
    }
    return {};
}

void MessageNotificationNavigation::navigateFromNotification(QWidget* context, ProviderContainer& container,
                                                             Router& router, const TappedNotification& notification) {
    carryOut(actionFor(notification), context, container, router, *container.read(messageNavigationHooksProvider));
}

MessageNotificationNavigation::IncomingKind MessageNotificationNavigation::incomingMessageAction(
    const std::optional<QString>& source, const std::optional<MessageNavigationHooks::Conversation>& conversation) {
    using Type = MessageNavigationHooks::Conversation::Type;
    const bool widgetChat =
        source && (*source == QLatin1String("widget_chat") || *source == QLatin1String("widgetChat"));
    if (widgetChat) {
        if (!conversation) {
            return IncomingKind::nothing;
        }
        return conversation->hasProject ? IncomingKind::widgetChatSheet : IncomingKind::conversationSheet;
    }
    if (conversation && conversation->type == Type::project) {
        return conversation->hasProject ? IncomingKind::projectConversation : IncomingKind::nothing;
    }
    if (conversation && conversation->type == Type::group) {
        return IncomingKind::conversationSheet;
    }
    return IncomingKind::chatPage;
}

void MessageNotificationNavigation::navigateFromIncomingMessage(QWidget* context, ProviderContainer& container,
                                                                Router& router, const QString& conversationId,
                                                                bool isInternal, const std::optional<QString>& source) {
    const std::shared_ptr<MessageNavigationHooks> filled = container.read(messageNavigationHooksProvider);
    const MessageNavigationHooks& hooks = *filled;
    std::optional<MessageNavigationHooks::Conversation> conversation;
    if (hooks.findConversation) {
        try {
            conversation = hooks.findConversation(container, conversationId);
        } catch (...) {
            conversation.reset();
        }
    }
    QWidget* sheetContext = sheetContextIn(container, context);
    switch (incomingMessageAction(source, conversation)) {
        case IncomingKind::nothing:
            return;
        case IncomingKind::widgetChatSheet:
            // A website chat of a project opens the project's client chat.
            if (hooks.openProjectConversation) {
                hooks.openProjectConversation(sheetContext, container, conversationId, false);
            }
            return;
        case IncomingKind::projectConversation:
            if (hooks.openProjectConversation) {
                hooks.openProjectConversation(sheetContext, container, conversationId, isInternal);
            }
            return;
        case IncomingKind::conversationSheet:
            if (hooks.openConversationSheet) {
                hooks.openConversationSheet(sheetContext, container, conversationId);
            }
            return;
        case IncomingKind::chatPage:
            router.push(QStringLiteral("/chat/") + conversationId);
            return;
    }
}

// ---- Notification taps ----

std::optional<NotificationTapAction> NotificationTapNavigation::navigateByType(const TappedNotification& n,
                                                                               const LegacyUrlRewrite& rewrite) {
    if (!n.type) {
        return std::nullopt;
    }
    const auto byId = [](const QString& prefix,
                         const std::optional<QString>& id) -> std::optional<NotificationTapAction> {
        if (const std::optional<QString> present = presentId(id)) {
            return pushTo(prefix + *present);
        }
        return std::nullopt;
    };
    switch (*n.type) {
        case NotificationKind::message: {
            if (const std::optional<QString> conversation = presentId(n.conversationId)) {
                return pushTo(QStringLiteral("/chat/") + *conversation);
            }
            const std::optional<QString> appPath =
                NotificationNavigationHandler::appPathFromActionRoute(n.actionRoute(), legacyRewrite(rewrite));
            if (appPath && pathOf(*appPath) == QLatin1String("/support-tickets")) {
                return pushTo(QStringLiteral("/support-tickets?tab=chat"));
            }
            return std::nullopt;
        }
        case NotificationKind::favorite:
        case NotificationKind::pieceSold:
        case NotificationKind::pieceReserved:
        case NotificationKind::pieceCreated:
            return byId(QStringLiteral("/piece/"), n.pieceId);
        case NotificationKind::quoteAccepted:
        case NotificationKind::quoteFollowUp:
        case NotificationKind::quoteCreated:
        case NotificationKind::quoteSent:
        case NotificationKind::quoteStatus:
            if (auto quote = byId(QStringLiteral("/quotes/detail/"), n.quoteId)) {
                return quote;
            }
            return byId(QStringLiteral("/projects/detail/"), n.projectId);
        case NotificationKind::projectCreated:
        case NotificationKind::projectStageChanged:
        case NotificationKind::deadlineReminder:
            return byId(QStringLiteral("/projects/detail/"), n.projectId);
        case NotificationKind::activityAssigned:
        case NotificationKind::activityReminder:
            if (auto activity = byId(QStringLiteral("/calendar/activity/"), n.activityId)) {
                return activity;
            }
            if (auto project = byId(QStringLiteral("/projects/detail/"), n.projectId)) {
                return project;
            }
            return pushTo(QStringLiteral("/calendar"));
        case NotificationKind::companyApproved:
        case NotificationKind::companyPending:
        case NotificationKind::companyRejected:
            return pushTo(QStringLiteral("/company/edit"));
        case NotificationKind::mentionInChat:
        case NotificationKind::projectMessage:
        case NotificationKind::clientMessage:
            if (presentId(n.projectId) || presentId(n.conversationId)) {
                return MessageNotificationNavigation::actionFor(n);
            }
            return std::nullopt;
        case NotificationKind::mentionInTask: {
            const std::optional<QString> raw = n.actionRoute();
            return pushTo(raw ? *raw : QStringLiteral("/tasks"));
        }
        case NotificationKind::timeClockCheckedIn:
        case NotificationKind::timeClockCheckedOut:
        case NotificationKind::timeClockBreakStarted:
        case NotificationKind::timeClockBreakEnded:
        case NotificationKind::timeClockReminder:
            return pushTo(QStringLiteral("/time-clock"));
        case NotificationKind::timeClockReviewRequested:
        case NotificationKind::timeClockReviewResolved:
        case NotificationKind::timeEntryApproved:
            return pushTo(QStringLiteral("/time-clock-review"));
        case NotificationKind::review:
        case NotificationKind::googleReviewRequest:
            return byId(QStringLiteral("/company/"), n.companyId);
        case NotificationKind::system:
            return std::nullopt;
    }
    return std::nullopt;
}

NotificationTapAction NotificationTapNavigation::actionFor(const TappedNotification& notification,
                                                           const LegacyUrlRewrite& rewrite) {
    if (std::optional<NotificationTapAction> handled = navigateByType(notification, rewrite)) {
        return *handled;
    }
    if (const std::optional<QString> appPath =
            NotificationNavigationHandler::appPathFromActionRoute(notification.actionRoute(), legacyRewrite(rewrite))) {
        return pushTo(*appPath);
    }
    return {};
}

void NotificationTapNavigation::handle(QWidget* context, ProviderContainer& container,
                                       const TappedNotification& notification, Router* fallbackRouter) {
    const std::shared_ptr<MessageNavigationHooks> filled = container.read(messageNavigationHooksProvider);
    const MessageNavigationHooks& hooks = *filled;
    if (hooks.markNotificationRead) {
        try {
            hooks.markNotificationRead(container, notification.id);
        } catch (...) {
            // Marking read restores the list itself when it fails.
        }
    }
    Router* router = context ? RouterView::routerOf(context) : nullptr;
    if (!router) {
        router = fallbackRouter;
    }
    if (!router) {
        return;
    }
    carryOut(actionFor(notification), context, container, *router, hooks);
}

}  // namespace calvora
