#include "app/startup/notification_navigation.h"
#include "app/startup/open_created_record.h"

#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <any>

#include "support/qt_printers.h"

namespace calvora {
namespace {

using Kind = NotificationTapAction::Kind;

TappedNotification notification(NotificationKind type, std::initializer_list<std::pair<const char*, QString>> ids = {},
                                std::optional<QString> actionRoute = std::nullopt, QString title = {}) {
    TappedNotification n;
    n.id = QStringLiteral("n1");
    n.type = type;
    n.title = std::move(title);
    for (const auto& [field, id] : ids) {
        const QString name = QString::fromLatin1(field);
        if (name == QLatin1String("piece"))
            n.pieceId = id;
        if (name == QLatin1String("company"))
            n.companyId = id;
        if (name == QLatin1String("conversation"))
            n.conversationId = id;
        if (name == QLatin1String("project"))
            n.projectId = id;
        if (name == QLatin1String("quote"))
            n.quoteId = id;
        if (name == QLatin1String("activity"))
            n.activityId = id;
    }
    if (actionRoute) {
        n.data = Json{{"actionRoute", actionRoute->toStdString()}};
    }
    return n;
}

NotificationTapAction push(const QString& location) {
    return {Kind::push, location, {}, {}};
}

TEST(NotificationTapNavigationTest, EachKindLeadsToItsPage) {
    using NK = NotificationKind;
    const struct {
        TappedNotification tapped;
        NotificationTapAction action;
    } cases[] = {
        {notification(NK::message, {{"conversation", "c1"}}), push("/chat/c1")},
        {notification(NK::message, {}, QStringLiteral("https://app.example.com/support-tickets")),
         push("/support-tickets?tab=chat")},
        {notification(NK::message, {}, QStringLiteral("/clients")), push("/clients")},  // falls back to the route
        {notification(NK::pieceSold, {{"piece", "p4"}}), push("/piece/p4")},
        {notification(NK::quoteSent, {{"quote", "q2"}, {"project", "p7"}}), push("/quotes/detail/q2")},
        {notification(NK::quoteStatus, {{"project", "p7"}}), push("/projects/detail/p7")},
        {notification(NK::deadlineReminder, {{"project", "p7"}}), push("/projects/detail/p7")},
        {notification(NK::activityReminder), push("/calendar")},
        {notification(NK::activityAssigned, {{"activity", "a3"}, {"project", "p7"}}), push("/calendar/activity/a3")},
        {notification(NK::activityAssigned, {{"project", "p7"}}), push("/projects/detail/p7")},
        {notification(NK::companyPending), push("/company/edit")},
        {notification(NK::projectMessage, {{"project", "p7"}}), push("/projects/detail/p7?openChat=true")},
        {notification(NK::clientMessage, {{"project", "p7"}}), push("/projects/detail/p7?openClientChat=true")},
        {notification(NK::mentionInChat, {{"project", "p7"}}, std::nullopt,
                      QStringLiteral("Ana mentioned you in Kitchen in Lisbon")),
         {Kind::projectChatSheet, {}, QStringLiteral("p7"), QStringLiteral("Kitchen in Lisbon")}},
        {notification(NK::mentionInChat, {{"conversation", "c9"}}), push("/chat/c9")},
        {notification(NK::mentionInChat, {}, QStringLiteral("/tasks/5")), push("/tasks/5")},
        {notification(NK::mentionInTask, {}, QStringLiteral("/tasks/12?focus=1")), push("/tasks/12?focus=1")},
        {notification(NK::mentionInTask), push("/tasks")},
        {notification(NK::timeClockBreakEnded), push("/time-clock")},
        {notification(NK::timeEntryApproved), push("/time-clock-review")},
        {notification(NK::googleReviewRequest, {{"company", "co1"}}), push("/company/co1")},
        {notification(NK::review), {}},
        {notification(NK::system), {}},
        {notification(NK::pieceCreated), {}},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationTapNavigation::actionFor(c.tapped), c.action) << "row " << row;
        ++row;
    }
}

TEST(NotificationTapNavigationTest, KindsAreReadInBothSpellings) {
    EXPECT_EQ(notificationKindFromName(QStringLiteral("quote_follow_up")), NotificationKind::quoteFollowUp);
    EXPECT_EQ(notificationKindFromName(QStringLiteral("timeClockReviewRequested")),
              NotificationKind::timeClockReviewRequested);
    EXPECT_FALSE(notificationKindFromName(QStringLiteral("weather")));
    TappedNotification unknown;
    unknown.data = Json{{"actionRoute", "/orders"}};
    EXPECT_EQ(NotificationTapNavigation::actionFor(unknown), push("/orders")) << "an unknown kind follows its route";
}

TEST(MessageNotificationNavigationTest, ProjectNamesAndIncomingConversations) {
    EXPECT_EQ(MessageNotificationNavigation::projectNameFromTitle(QStringLiteral("New message")),
              QStringLiteral("New message"));
    EXPECT_EQ(MessageNotificationNavigation::projectNameFromTitle(QStringLiteral("Bo in Bath")),
              QStringLiteral("Bath"));

    using In = MessageNotificationNavigation::IncomingKind;
    using Type = MessageNavigationHooks::Conversation::Type;
    using Conversation = MessageNavigationHooks::Conversation;
    const QString widget = QStringLiteral("widget_chat");
    const struct {
        std::optional<QString> source;
        std::optional<Conversation> conversation;
        In kind;
    } cases[] = {
        {std::nullopt, std::nullopt, In::chatPage},  // lists not loaded yet
        {QStringLiteral("app"), Conversation{Type::internal, false}, In::chatPage},
        {std::nullopt, Conversation{Type::project, true}, In::projectConversation},
        {std::nullopt, Conversation{Type::project, false}, In::nothing},
        {std::nullopt, Conversation{Type::group, false}, In::conversationSheet},
        {widget, std::nullopt, In::nothing},
        {widget, Conversation{Type::external, true}, In::widgetChatSheet},
        {widget, Conversation{Type::external, false}, In::conversationSheet},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageNotificationNavigation::incomingMessageAction(c.source, c.conversation), c.kind);
    }
}

RouterConfig routerAt(std::shared_ptr<const RouteTable> table, const QString& location) {
    RouterConfig config;
    config.table = std::move(table);
    config.initialLocation = location;
    return config;
}

std::vector<RouteEntry> recordRoutes() {
    auto page = [](const char* path) {
        RouteEntry entry;
        entry.path = QString::fromLatin1(path);
        entry.builder = [](const RouteState&) { return new QLabel; };
        return entry;
    };
    std::vector<RouteEntry> routes;
    for (const char* path : {"/quotes", "/quotes/create", "/quotes/detail/:id", "/invoices", "/invoices/new",
                             "/invoices/detail/:id", "/tasks"}) {
        routes.push_back(page(path));
    }
    return routes;
}

TEST(OpenCreatedRecordTest, BackToTheListWithTheIdThenTheNewRecordOrTheRecordInPlace) {
    auto table = std::make_shared<const RouteTable>(recordRoutes());
    Router router(routerAt(table, QStringLiteral("/quotes")));
    std::any result;
    router.push(QStringLiteral("/quotes/create"), {}, [&](std::any value) { result = std::move(value); });
    popAndOpenCreatedQuote(router, QStringLiteral("q42"));
    EXPECT_EQ(router.location(), QStringLiteral("/quotes/detail/q42"));
    QCoreApplication::sendPostedEvents();  // the popped page's result comes through the event loop
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(std::any_cast<QString>(result), QStringLiteral("q42"));
    EXPECT_TRUE(router.canPop()) << "the list stays below the new quote";

    Router direct(routerAt(table, QStringLiteral("/invoices/new")));
    popAndOpenCreatedInvoice(direct, QStringLiteral("i7"));
    EXPECT_EQ(direct.location(), QStringLiteral("/invoices/detail/i7"));
    EXPECT_FALSE(direct.canPop());

    Router withoutId(routerAt(table, QStringLiteral("/quotes/create")));
    popAndOpenCreatedQuote(withoutId, std::nullopt);
    EXPECT_EQ(withoutId.location(), QStringLiteral("/quotes"));
}

TEST(NotificationTapNavigationTest, TheContainersSlotsMarkReadAndOpenTheChatSheet) {
    QStringList calls;
    auto filled = std::make_shared<MessageNavigationHooks>();
    filled->markNotificationRead = [&calls](ProviderContainer&, const QString& id) {
        calls << QStringLiteral("read ") + id;
    };
    filled->openProjectChatSheet = [&calls](QWidget*, const QString& projectId, const QString& title) {
        calls << QStringLiteral("sheet ") + projectId + QLatin1Char(' ') + title;
    };
    ContainerOptions options;
    options.overrides.push_back(messageNavigationHooksProvider.overrideWithValue(filled));
    ProviderContainer container(std::move(options));
    Router router(routerAt(std::make_shared<const RouteTable>(recordRoutes()), QStringLiteral("/tasks")));

    NotificationTapNavigation::handle(nullptr, container,
                                      notification(NotificationKind::mentionInChat, {{"project", "p7"}}, std::nullopt,
                                                   QStringLiteral("Ana mentioned you in Kitchen")),
                                      &router);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("read n1"), QStringLiteral("sheet p7 Kitchen")}));
    EXPECT_EQ(router.location(), QStringLiteral("/tasks"));

    // A container of its own has empty slots: the tap opens nothing.
    calls.clear();
    ProviderContainer plain;
    NotificationTapNavigation::handle(nullptr, plain,
                                      notification(NotificationKind::mentionInChat, {{"project", "p7"}}), &router);
    EXPECT_TRUE(calls.isEmpty());
}

// Sheets open on the root navigator view of the container the tap belongs to; a container
// whose root view has not set one opens them beside the tap.
TEST(NotificationTapNavigationTest, SheetsOpenOnTheirContainersNavigatorView) {
    QWidget* openedOn = nullptr;
    const auto sheetsOpenedOn = [&openedOn] {
        auto hooks = std::make_shared<MessageNavigationHooks>();
        hooks->openProjectChatSheet = [&openedOn](QWidget* context, const QString&, const QString&) {
            openedOn = context;
        };
        ContainerOptions options;
        options.overrides.push_back(messageNavigationHooksProvider.overrideWithValue(hooks));
        return options;
    };
    ProviderContainer withRoot(sheetsOpenedOn());
    ProviderContainer withoutRoot(sheetsOpenedOn());
    QWidget rootView;
    QWidget tapped;
    setAppNavigatorView(withRoot, &rootView);
    Router router(routerAt(std::make_shared<const RouteTable>(recordRoutes()), QStringLiteral("/tasks")));
    const TappedNotification mention = notification(NotificationKind::mentionInChat, {{"project", "p7"}});

    NotificationTapNavigation::handle(&tapped, withRoot, mention, &router);
    EXPECT_EQ(openedOn, &rootView);
    NotificationTapNavigation::handle(&tapped, withoutRoot, mention, &router);
    EXPECT_EQ(openedOn, &tapped) << "another container's root view was used";
    EXPECT_EQ(appNavigatorView(withoutRoot), nullptr);

    // A root view that goes takes its navigator view with it.
    {
        QWidget shortLived;
        setAppNavigatorView(withRoot, &shortLived);
    }
    NotificationTapNavigation::handle(&tapped, withRoot, mention, &router);
    EXPECT_EQ(openedOn, &tapped);
}

}  // namespace
}  // namespace calvora
