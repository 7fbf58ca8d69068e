#include <gtest/gtest.h>

#include "shell_test_support.h"

#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tab_texts.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "l10n/text_checks.h"

namespace calvora {
namespace {

using namespace shell_test;

QStringList routesOf(const WorkspaceTabsState& state) {
    QStringList routes;
    for (const WorkspaceTab& tab : state.tabs) {
        routes << tab.route;
    }
    return routes;
}

WorkspaceTabSpec section(const char* route) {
    return WorkspaceTabSpec{QLatin1String(route), QLatin1String(route), QStringLiteral("dashboard"), std::nullopt};
}

class WorkspaceTabsTest : public ::testing::Test {
protected:
    WorkspaceTabsNotifier& tabs() { return container.notifier(workspaceTabsProvider); }
    WorkspaceTabsState state() { return container.read(workspaceTabsProvider); }

    // Three tabs, the second shown and maximised.
    void openThree() {
        tabs().open(section("/quotes"));
        tabs().open(section("/clients"));
        tabs().open(section("/inventory"));
        tabs().activate(2);
        tabs().toggleMaximized();
    }

    ProviderContainer container;
    PlainRouting routing{container};
};

TEST_F(WorkspaceTabsTest, StartsOnTheMainPage) {
    EXPECT_TRUE(state().tabs.isEmpty());
    EXPECT_EQ(state().activeIndex, 0);
    EXPECT_FALSE(state().maximized);
    EXPECT_FALSE(state().hidesSidebar());
    EXPECT_EQ(state().activeTab(), nullptr);
}

TEST_F(WorkspaceTabsTest, OpenAppendsOrShowsTheTabAlreadyThere) {
    const auto project = detailTabSpec(QStringLiteral("/projects/detail/42"), QStringLiteral("Kitchen"), english());
    ASSERT_TRUE(project);
    EXPECT_TRUE(tabs().open(section("/quotes")));
    EXPECT_TRUE(tabs().open(*project));
    EXPECT_EQ(routesOf(state()), (QStringList{"/quotes", "/projects/detail/42"}));
    EXPECT_EQ(state().activeIndex, 2);
    EXPECT_EQ(state().tabs[1].label, QStringLiteral("Kitchen"));
    EXPECT_EQ(state().tabs[0].label, std::nullopt);
    EXPECT_EQ(routing.made, 2);

    // The same record again shows its tab.
    tabs().activate(0);
    EXPECT_TRUE(tabs().open(*project));
    EXPECT_EQ(state().tabs.size(), 2);
    EXPECT_EQ(state().activeIndex, 2);

    // A tab opened at "/quotes" that now shows a quote's page counts for that page too.
    state().tabs[0].router()->go(QStringLiteral("/quotes/detail/7?tab=lines"));
    EXPECT_EQ(state().tabs[0].currentRoute(), QStringLiteral("/quotes/detail/7"));
    EXPECT_TRUE(tabs().open(*detailTabSpec(QStringLiteral("/quotes/detail/7"), std::nullopt, english())));
    EXPECT_EQ(state().activeIndex, 1);
    // ...and for its start route.
    tabs().activate(2);
    EXPECT_TRUE(tabs().open(section("/quotes")));
    EXPECT_EQ(state().activeIndex, 1);
    EXPECT_EQ(state().tabs.size(), 2);
    EXPECT_EQ(routing.made, 2);

    // Opening keeps the maximised flag.
    tabs().toggleMaximized();
    EXPECT_TRUE(tabs().open(section("/inventory")));
    EXPECT_TRUE(state().maximized);
    EXPECT_EQ(state().activeIndex, 3);
}

TEST_F(WorkspaceTabsTest, EveryTabHasItsOwnRouter) {
    tabs().open(section("/quotes"));
    tabs().open(section("/clients"));
    Router* first = state().tabs[0].router();
    Router* second = state().tabs[1].router();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    first->push(QStringLiteral("/quotes/detail/1"));
    EXPECT_EQ(first->location(), QStringLiteral("/quotes/detail/1"));
    EXPECT_EQ(second->location(), QStringLiteral("/clients"));
    EXPECT_EQ(routing.main.location(), QStringLiteral("/"));

    // Closing a tab ends its router.
    QPointer<Router> closed(first);
    tabs().close(0);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(state().tabs[0].router(), second);
}

TEST_F(WorkspaceTabsTest, NoTabWithoutRouting) {
    ProviderContainer bare;
    EXPECT_FALSE(bare.notifier(workspaceTabsProvider).open(section("/quotes")));
    EXPECT_TRUE(bare.read(workspaceTabsProvider).tabs.isEmpty());
}

TEST_F(WorkspaceTabsTest, ActivateAndMaximise) {
    openThree();
    EXPECT_EQ(state().activeIndex, 2);
    EXPECT_TRUE(state().hidesSidebar());
    tabs().activate(4);  // beyond the tabs
    tabs().activate(-1);
    EXPECT_EQ(state().activeIndex, 2);
    tabs().activate(3);
    EXPECT_EQ(state().activeIndex, 3);
    EXPECT_TRUE(state().maximized);
    tabs().activate(0);
    EXPECT_FALSE(state().maximized);
    EXPECT_FALSE(state().hidesSidebar());
    tabs().toggleMaximized();  // nothing on the main page
    EXPECT_FALSE(state().maximized);
    tabs().activate(1);
    tabs().toggleMaximized();
    EXPECT_TRUE(state().hidesSidebar());
    tabs().minimizeActive();
    EXPECT_EQ(state().activeIndex, 0);
    EXPECT_FALSE(state().maximized);
}

TEST_F(WorkspaceTabsTest, CloseRules) {
    struct Case {
        const char* name;
        int close;
        int activeAfter;
        bool maximizedAfter;
        QStringList routesAfter;
    };
    const std::vector<Case> cases = {
        {"the shown tab: back to the main page", 1, 0, false, {"/quotes", "/inventory"}},
        {"a tab before the shown one", 0, 1, true, {"/clients", "/inventory"}},
        {"a tab after the shown one", 2, 2, true, {"/quotes", "/clients"}},
        {"out of range", 3, 2, true, {"/quotes", "/clients", "/inventory"}},
        {"negative", -1, 2, true, {"/quotes", "/clients", "/inventory"}},
    };
    for (const Case& c : cases) {
        ProviderContainer fresh;
        PlainRouting freshRouting(fresh);
        auto& notifier = fresh.notifier(workspaceTabsProvider);
        notifier.open(section("/quotes"));
        notifier.open(section("/clients"));
        notifier.open(section("/inventory"));
        notifier.activate(2);
        notifier.toggleMaximized();
        notifier.close(c.close);
        const WorkspaceTabsState& after = fresh.read(workspaceTabsProvider);
        EXPECT_EQ(after.activeIndex, c.activeAfter) << c.name;
        EXPECT_EQ(after.maximized, c.maximizedAfter) << c.name;
        EXPECT_EQ(routesOf(after), c.routesAfter) << c.name;
    }
}

TEST_F(WorkspaceTabsTest, RenameKeepsTheRouter) {
    openThree();
    Router* router = state().tabs[1].router();
    router->push(QStringLiteral("/clients/detail/9"));
    tabs().rename(1, QStringLiteral("  Big job  "));
    EXPECT_EQ(state().tabs[1].label, QStringLiteral("Big job"));
    EXPECT_EQ(state().tabs[1].router(), router);
    EXPECT_EQ(router->location(), QStringLiteral("/clients/detail/9"));
    EXPECT_EQ(state().activeIndex, 2);
    EXPECT_TRUE(state().maximized);
    tabs().rename(1, QStringLiteral("   "));
    EXPECT_EQ(state().tabs[1].label, std::nullopt);
    tabs().rename(3, QStringLiteral("x"));
    tabs().rename(-1, QStringLiteral("x"));
    for (const WorkspaceTab& tab : state().tabs) {
        EXPECT_EQ(tab.label, std::nullopt);
    }
}

TEST_F(WorkspaceTabsTest, HydrateRestoresStoredTabsOnlyIntoAnEmptyState) {
    const AppLocalizations texts = english();
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(AuthState::signedOut(), texts);
    const QList<StoredWorkspaceTab> stored = {
        {std::nullopt, QStringLiteral("/quotes")},
        {QStringLiteral("Ann Smith"), QStringLiteral("/clients/detail/12/edit")},
        {std::nullopt, QStringLiteral("/drawing/7?step=2")},
        {std::nullopt, QStringLiteral("/settings/pricing")},
        {QStringLiteral(" spaced "), QStringLiteral("/quotes")},
    };
    auto restore = [&texts](const QString& route, const std::optional<QString>& label) {
        return restoredTabSpec(route, label, texts);
    };
    tabs().activate(0);
    tabs().hydrate(stored, catalogue, restore);
    EXPECT_EQ(routesOf(state()), (QStringList{"/quotes", "/clients/detail/12", "/drawing/7", "/quotes"}));
    EXPECT_EQ(state().tabs[0].icon, QStringLiteral("requestQuote"));
    EXPECT_EQ(state().tabs[1].label, QStringLiteral("Ann Smith"));
    EXPECT_EQ(state().tabs[1].icon, QStringLiteral("person"));
    EXPECT_EQ(state().tabs[2].label, std::nullopt);
    EXPECT_EQ(state().tabs[2].icon, QStringLiteral("architecture"));
    EXPECT_EQ(state().tabs[3].label, QStringLiteral(" spaced "));  // as stored
    EXPECT_EQ(state().tabs[2].router()->location(), QStringLiteral("/drawing/7"));
    EXPECT_EQ(state().activeIndex, 0);
    EXPECT_FALSE(state().maximized);

    // Tabs already open: nothing is merged in.
    tabs().hydrate({{std::nullopt, QStringLiteral("/inventory")}}, catalogue, restore);
    EXPECT_EQ(state().tabs.size(), 4);

    // A list of which nothing resolves leaves the state alone.
    ProviderContainer fresh;
    PlainRouting freshRouting(fresh);
    fresh.notifier(workspaceTabsProvider).open(section("/quotes"));
    fresh.notifier(workspaceTabsProvider).close(0);
    const WorkspaceTabsState before = fresh.read(workspaceTabsProvider);
    fresh.notifier(workspaceTabsProvider)
        .hydrate({{std::nullopt, QStringLiteral("/settings/pricing")}, {std::nullopt, QStringLiteral("/drawings/4")}},
                 catalogue, restore);
    EXPECT_EQ(fresh.read(workspaceTabsProvider), before);
    EXPECT_EQ(freshRouting.made, 1);
}

TEST(WorkspaceTabCatalogTest, SectionsFollowPermissions) {
    const AppLocalizations texts = english();
    const QList<WorkspaceTabSpec> everyone = workspaceTabCatalog(AuthState::signedOut(), texts);
    ASSERT_EQ(everyone.size(), 25);
    EXPECT_EQ(everyone.first(), (WorkspaceTabSpec{"/dashboard", "Dashboard", "dashboard", std::nullopt}));
    EXPECT_EQ(everyone[8], (WorkspaceTabSpec{"/inventory", "Inventory", "inventory2", std::nullopt}));
    EXPECT_EQ(everyone[12].label, QStringLiteral("Payments"));
    EXPECT_EQ(everyone[23], (WorkspaceTabSpec{"/live-visitors", "Website Chat", "supportAgent", std::nullopt}));
    EXPECT_EQ(everyone.last().route, QStringLiteral("/settings"));
    for (const WorkspaceTabSpec& spec : everyone) {
        EXPECT_FALSE(spec.customLabel) << spec.route.toStdString();
    }
    // A signed-in user without a company sees everything too.
    EXPECT_EQ(workspaceTabCatalog(signedIn(QStringLiteral("u1"), QString()), texts).size(), 25);

    OrderedMap<QString, bool> grants;
    grants.insert(QStringLiteral("projects.view"), true);
    grants.insert(QStringLiteral("crm.view_clients"), false);
    grants.insert(QStringLiteral("crm.view_quotes"), true);
    const QList<WorkspaceTabSpec> limited =
        workspaceTabCatalog(signedIn(QStringLiteral("u1"), QStringLiteral("c1"), grants), texts);
    QStringList routes;
    for (const WorkspaceTabSpec& spec : limited) {
        routes << spec.route;
    }
    EXPECT_TRUE(routes.contains(QStringLiteral("/projects/kanban")));
    EXPECT_TRUE(routes.contains(QStringLiteral("/quotes")));
    EXPECT_TRUE(routes.contains(QStringLiteral("/live-visitors")));
    EXPECT_FALSE(routes.contains(QStringLiteral("/clients")));
    EXPECT_FALSE(routes.contains(QStringLiteral("/accounts")));
    EXPECT_FALSE(routes.contains(QStringLiteral("/orders")));
    // Sections without a key stay.
    for (const char* open :
         {"/dashboard", "/messages", "/reminders", "/supplies", "/procurement/requisitions",
          "/procurement/purchase-orders", "/procurement/vendor-bills", "/inventory/piece-holds", "/settings"}) {
        EXPECT_TRUE(routes.contains(QLatin1String(open))) << open;
    }

    // A stored "/accounts" tab is then dropped on restore.
    ProviderContainer container;
    PlainRouting routing(container);
    container.notifier(workspaceTabsProvider)
        .hydrate({{std::nullopt, QStringLiteral("/accounts")}, {std::nullopt, QStringLiteral("/quotes")}}, limited,
                 [&texts](const QString& route, const std::optional<QString>& label) {
                     return restoredTabSpec(route, label, texts);
                 });
    EXPECT_EQ(routesOf(container.read(workspaceTabsProvider)), QStringList{"/quotes"});
}

TEST(WorkspaceTabCatalogTest, RecordAndDrawingRoutes) {
    const AppLocalizations texts = english();
    struct Case {
        const char* route;
        std::optional<QString> label;
        std::optional<WorkspaceTabSpec> expected;
    };
    const std::vector<Case> cases = {
        {"/projects/detail/42/drawing?x=1", QStringLiteral("  Kitchen  "),
         WorkspaceTabSpec{"/projects/detail/42", "Kitchen", "folderOpen", QStringLiteral("Kitchen")}},
        {"/projects/detail/42", std::nullopt, WorkspaceTabSpec{"/projects/detail/42", "Project", "folderOpen", {}}},
        {"/clients/detail/ 9 #notes", QStringLiteral("   "),
         WorkspaceTabSpec{"/clients/detail/9", "Client", "person", {}}},
        {"/quotes/detail/7?tab=x", std::nullopt, WorkspaceTabSpec{"/quotes/detail/7", "Quote", "requestQuote", {}}},
        {"/projects/detail/", std::nullopt, std::nullopt},
        {"/projects/detail/?x=1", std::nullopt, std::nullopt},
        {"/orders/detail/5", std::nullopt, std::nullopt},
        {"/clients", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detailTabSpec(QLatin1String(c.route), c.label, texts), c.expected) << c.route;
    }

    EXPECT_EQ(drawingTabRoute(QStringLiteral("/drawing/42?step=3")), QStringLiteral("/drawing/42"));
    EXPECT_EQ(drawingTabRoute(QStringLiteral("/drawing/ 42 /x")), QStringLiteral("/drawing/42"));
    EXPECT_EQ(drawingTabRoute(QStringLiteral("/drawing/")), std::nullopt);
    EXPECT_EQ(drawingTabRoute(QStringLiteral("/drawings/42")), std::nullopt);

    EXPECT_EQ(restoredTabSpec(QStringLiteral("/drawing/7?step=2"), std::nullopt, texts),
              (WorkspaceTabSpec{"/drawing/7", "Drawing", "architecture", std::nullopt}));
    EXPECT_EQ(restoredTabSpec(QStringLiteral("/drawing/7"), QStringLiteral(" Island "), texts),
              (WorkspaceTabSpec{"/drawing/7", "Island", "architecture", QStringLiteral("Island")}));
    EXPECT_EQ(restoredTabSpec(QStringLiteral("/clients/detail/3/edit"), QStringLiteral("Bo"), texts)->route,
              QStringLiteral("/clients/detail/3"));
    EXPECT_EQ(restoredTabSpec(QStringLiteral("/settings/pricing"), std::nullopt, texts), std::nullopt);

    // Labels follow the language.
    const AppLocalizations portuguese(Locale(QStringLiteral("pt"), QStringLiteral("BR")));
    EXPECT_NE(detailTabSpec(QStringLiteral("/clients/detail/1"), std::nullopt, portuguese)->label,
              QStringLiteral("Client"));
}

TEST(WorkspaceTabCatalogTest, NearestSectionAndLiveSpecs) {
    const AppLocalizations texts = english();
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(AuthState::signedOut(), texts);
    struct Case {
        const char* route;
        std::optional<QString> nearest;
    };
    const std::vector<Case> cases = {
        {"/clients/detail/5/edit", QStringLiteral("/clients")},
        {"/inventory/piece-holds/7", QStringLiteral("/inventory/piece-holds")},
        {"/inventory/7", QStringLiteral("/inventory")},
        {"/procurement/receiving", QStringLiteral("/procurement/requisitions")},
        {"/settings/pricing?x=1", QStringLiteral("/settings")},
        {"/drawing/42", std::nullopt},
        {"/", std::nullopt},
        {"/nothing/here", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto spec = nearestSection(catalogue, QLatin1String(c.route));
        EXPECT_EQ(spec ? std::optional<QString>(spec->route) : std::nullopt, c.nearest) << c.route;
    }
    // Exact section, then record, then (only when asked) the nearest section.
    EXPECT_EQ(specForRoute(catalogue, QStringLiteral("/quotes"), false, texts)->label, QStringLiteral("Quotes"));
    EXPECT_EQ(specForRoute(catalogue, QStringLiteral("/clients/detail/5/edit"), false, texts)->route,
              QStringLiteral("/clients/detail/5"));
    EXPECT_EQ(specForRoute(catalogue, QStringLiteral("/inventory/piece-holds/7"), false, texts), std::nullopt);
    EXPECT_EQ(specForRoute(catalogue, QStringLiteral("/inventory/piece-holds/7"), true, texts)->label,
              QStringLiteral("Piece Holds"));
    EXPECT_EQ(specForRoute(catalogue, QStringLiteral("/drawing/4"), true, texts), std::nullopt);
    EXPECT_EQ(specForRoute(catalogue, std::nullopt, true, texts), std::nullopt);

    // The strip's chips.
    EXPECT_EQ(mainPageChip(catalogue, QStringLiteral("/inventory/piece-holds/3"), texts),
              (WorkspaceChip{"Piece Holds", "lockClockOutlined"}));
    EXPECT_EQ(mainPageChip(catalogue, QStringLiteral("/drawing/3"), texts), (WorkspaceChip{"Main", "homeOutlined"}));

    ProviderContainer container;
    PlainRouting routing(container);
    auto& notifier = container.notifier(workspaceTabsProvider);
    notifier.open(catalogue[3]);  // "/clients"
    notifier.open(*detailTabSpec(QStringLiteral("/clients/detail/12"), QStringLiteral("Ann Smith"), texts));
    const WorkspaceTabsState& state = container.read(workspaceTabsProvider);
    state.tabs[0].router()->go(QStringLiteral("/quotes/detail/8"));
    state.tabs[1].router()->go(QStringLiteral("/quotes/detail/9"));
    EXPECT_EQ(tabChip(catalogue, state.tabs[0], texts), (WorkspaceChip{"Quote", "requestQuote"}));
    EXPECT_EQ(tabChip(catalogue, state.tabs[1], texts), (WorkspaceChip{"Ann Smith", "requestQuote"}));
    EXPECT_EQ(tabRenameText(catalogue, state.tabs[0], texts), QStringLiteral("Clients"));
    EXPECT_EQ(tabCloseName(catalogue, state.tabs[1], texts), QStringLiteral("Ann Smith"));
    // A drawing tab: live spec from its start route.
    WorkspaceTab drawing{QStringLiteral("/drawing/5"), QStringLiteral("architecture"), std::nullopt, nullptr};
    EXPECT_EQ(tabChip(catalogue, drawing, texts), (WorkspaceChip{"Drawing", "architecture"}));
    EXPECT_EQ(tabRenameText(catalogue, drawing, texts), QString());
    EXPECT_EQ(tabCloseName(catalogue, drawing, texts), QStringLiteral("Main"));
    WorkspaceTab unknown{QStringLiteral("/nowhere"), QStringLiteral("help"), std::nullopt, nullptr};
    EXPECT_EQ(tabChip(catalogue, unknown, texts), (WorkspaceChip{"Main", "help"}));
}

TEST(WorkspaceTabStoredFormTest, JsonRoundTripKeepsOnlyEntriesWithATextRoute) {
    const QList<StoredWorkspaceTab> tabs = {{std::nullopt, QStringLiteral("/quotes")},
                                            {QStringLiteral("Ann"), QStringLiteral("/clients/detail/1")}};
    const Json body = storedWorkspaceTabsToJson(tabs);
    EXPECT_EQ(body.dump(),
              R"({"tabs":[{"route":"/quotes","label":null},{"route":"/clients/detail/1","label":"Ann"}]})");
    EXPECT_EQ(storedWorkspaceTabsFromJson(body), tabs);

    const Json odd = Json::parse(
        R"({"tabs":[{"route":"/a","label":5},"text",{"label":"x"},{"route":7},{"route":"/b","label":"B"}]})");
    EXPECT_EQ(storedWorkspaceTabsFromJson(odd),
              (QList<StoredWorkspaceTab>{{std::nullopt, "/a"}, {QStringLiteral("B"), "/b"}}));
    EXPECT_TRUE(storedWorkspaceTabsFromJson(Json::parse(R"({"tabs":{}})")).isEmpty());
    EXPECT_TRUE(storedWorkspaceTabsFromJson(Json::parse("[]")).isEmpty());
    EXPECT_TRUE(storedWorkspaceTabsFromJson(Json::object()).isEmpty());
}

TEST(WorkspaceTabTextsTest, RowsAreSoundAndTheQuestionNamesTheTab) {
    EXPECT_EQ(findTextProblems(WorkspaceTabTexts::entries()), QStringList());
    EXPECT_EQ(WorkspaceTabTexts(english()).closeTabConfirmation(QStringLiteral("Quotes")),
              QStringLiteral("Close the Quotes tab? You lose what was open in it."));
    EXPECT_EQ(WorkspaceTabTexts(AppLocalizations(Locale(QStringLiteral("es")))).main(), QStringLiteral("Principal"));
}

}  // namespace
}  // namespace calvora
