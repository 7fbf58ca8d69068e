#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "core/router/route_page_key.h"
#include "core/router/router.h"
#include "router_test_support.h"

namespace calvora {
namespace {

using router_test::BuildLog;
using router_test::contentPatterns;
using router_test::labelRoute;
using router_test::sampleTable;

RouterConfig configAt(const std::shared_ptr<const RouteTable>& table, const QString& initial) {
    RouterConfig config;
    config.table = table;
    config.initialLocation = initial;
    return config;
}

// Pop callbacks arrive through the event loop.
void deliverPopResults() {
    QCoreApplication::sendPostedEvents();
}

struct RouterFixture : ::testing::Test {
    std::shared_ptr<BuildLog> log = std::make_shared<BuildLog>();
    std::shared_ptr<const RouteTable> table = sampleTable(log);
};

// ---- stack semantics ----------------------------------------------------------------

TEST_F(RouterFixture, GoStacksParentPagesBelowTheChild) {
    Router router(configAt(table, "/splash"));
    EXPECT_EQ(router.location(), "/splash");
    EXPECT_FALSE(router.canPop());

    router.go("/clients/detail/5?tab=files");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/clients", "/clients/detail/:id"}));
    ASSERT_EQ(router.pages().size(), 1u);
    EXPECT_TRUE(router.pages().front().isShell());
    EXPECT_EQ(router.location(), "/clients/detail/5?tab=files");
    EXPECT_EQ(router.currentState().pathParameter("id"), "5");
    EXPECT_EQ(router.currentState().queryParameter("tab"), "files");
    EXPECT_EQ(router.currentState().matchedLocation, "/clients/detail/5");
    EXPECT_TRUE(router.canPop());
    // The parent page reads the whole location and its own matched part.
    const RoutePage* parent = router.contentPages().front();
    EXPECT_EQ(parent->state.matchedLocation, "/clients");
    EXPECT_EQ(parent->state.location(), "/clients/detail/5?tab=files");

    router.go("/auth/login");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/auth/login"}));
    EXPECT_FALSE(router.pages().front().isShell());
}

TEST_F(RouterFixture, PushPutsOnlyThePageOnTopInsideTheSameShell) {
    Router router(configAt(table, "/dashboard"));
    router.push("/clients/detail/7");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/dashboard", "/clients/detail/:id"}));
    ASSERT_EQ(router.pages().size(), 1u) << "the pushed page belongs in the existing shell";
    EXPECT_EQ(router.location(), "/clients/detail/7");

    router.push("/auth/login");
    EXPECT_EQ(router.pages().size(), 2u) << "a page outside the shell goes on the root stack";
    router.push("/quotes");
    ASSERT_EQ(router.pages().size(), 3u) << "above a page outside the shell a new shell starts";
    EXPECT_TRUE(router.pages().back().isShell());
    EXPECT_NE(router.pages().back().key, router.pages().front().key);
    EXPECT_EQ(contentPatterns(router), (QStringList{"/dashboard", "/clients/detail/:id", "/auth/login", "/quotes"}));

    // Pushing the same location twice gives two pages.
    router.push("/quotes");
    const auto content = router.contentPages();
    ASSERT_EQ(content.size(), 5u);
    EXPECT_NE(content[3]->id, content[4]->id);
    EXPECT_NE(content[3]->key, content[4]->key);
}

TEST_F(RouterFixture, PopWalksBackAndEmptiesShells) {
    Router router(configAt(table, "/dashboard"));
    router.push("/clients/detail/7");
    router.push("/auth/login");

    const std::vector<std::pair<QString, std::size_t>> expected = {
        {"/clients/detail/7", 1},  // the login page left the root stack
        {"/dashboard", 1},         // the shell keeps its first page
    };
    for (const auto& [location, rootPages] : expected) {
        ASSERT_TRUE(router.pop());
        EXPECT_EQ(router.location(), location);
        EXPECT_EQ(router.pages().size(), rootPages);
    }
    EXPECT_FALSE(router.canPop());
    QSignalSpy changed(&router, &Router::changed);
    EXPECT_FALSE(router.pop());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(router.location(), "/dashboard");

    // A shell left without pages goes too.
    router.go("/auth/login");
    router.push("/quotes");
    ASSERT_EQ(router.pages().size(), 2u);
    router.pop();
    ASSERT_EQ(router.pages().size(), 1u);
    EXPECT_EQ(router.location(), "/auth/login");
}

TEST_F(RouterFixture, PoppedPageHandsBackItsResult) {
    Router router(configAt(table, "/dashboard"));
    std::vector<std::any> results;
    auto record = [&results](std::any value) { results.push_back(std::move(value)); };

    router.push("/quotes", {}, record);
    router.pop(std::any(42));
    deliverPopResults();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(std::any_cast<int>(&results[0]), nullptr);
    EXPECT_EQ(std::any_cast<int>(results[0]), 42);

    // Leaving by go completes the push with no value, exactly once.
    router.push("/quotes", {}, record);
    router.go("/auth/login");
    deliverPopResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].has_value());
    router.go("/dashboard");
    deliverPopResults();
    EXPECT_EQ(results.size(), 2u);

    // A page replaced stands in for the one pushed: its pop ends the wait.
    router.push("/quotes", {}, record);
    router.replace("/clients");
    deliverPopResults();
    EXPECT_EQ(results.size(), 2u);
    router.pop(std::any(QString("picked")));
    deliverPopResults();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(std::any_cast<QString>(results[2]), "picked");
}

// Whoever waits on a pushed page hears of it only after the navigation that removed the
// page has returned: the waiter may delete the router (closing its workspace tab).
TEST_F(RouterFixture, PopResultsArriveAfterTheNavigationHasReturned) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<Router>&)> leave;
        bool hasValue;
    };
    const std::vector<Case> cases = {
        {"pop", [](std::unique_ptr<Router>& router) { router->pop(std::any(7)); }, true},
        {"go", [](std::unique_ptr<Router>& router) { router->go("/auth/login"); }, false},
        {"router destroyed", [](std::unique_ptr<Router>& router) { router.reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto router = std::make_unique<Router>(configAt(table, "/dashboard"));
        std::vector<std::any> results;
        router->push("/quotes", {}, [&results](std::any value) { results.push_back(std::move(value)); });
        c.leave(router);
        EXPECT_TRUE(results.empty()) << "the result arrived inside the navigation";
        deliverPopResults();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].has_value(), c.hasValue);
    }
}

TEST_F(RouterFixture, PushForResultCompletesOnPop) {
    Router router(configAt(table, "/dashboard"));
    std::optional<std::any> received;
    auto waiter = [&]() -> QCoro::Task<void> {
        const QString location = "/quotes";  // no temporaries inside co_await (GCC 12)
        received = co_await router.pushForResult(location);
    };
    QCoro::Task<void> task = waiter();
    EXPECT_FALSE(received.has_value());
    EXPECT_EQ(router.location(), "/quotes");
    router.pop(std::any(std::string("done")));
    deliverPopResults();
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(std::any_cast<std::string>(*received), "done");
}

// A workspace tab owns its router; a page opened for a result may close the tab when the
// result comes, which deletes the router that delivered it.
TEST_F(RouterFixture, ContinuationMayCloseTheTabOfItsRouter) {
    struct Tab {
        std::unique_ptr<Router> router;
    };
    Tab tab{std::make_unique<Router>(configAt(table, "/dashboard"))};
    QPointer<Router> watched = tab.router.get();
    bool navigating = false;
    bool closedDuringNavigation = false;
    std::optional<std::any> received;
    auto waiter = [&]() -> QCoro::Task<void> {
        const QString location = "/quotes";  // no temporaries inside co_await (GCC 12)
        received = co_await tab.router->pushForResult(location);
        closedDuringNavigation = navigating;
        tab.router.reset();  // the tab closes
    };
    QCoro::Task<void> task = waiter();
    ASSERT_EQ(tab.router->location(), "/quotes");

    navigating = true;
    EXPECT_TRUE(tab.router->pop(std::any(QString("chosen"))));
    navigating = false;
    deliverPopResults();

    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(std::any_cast<QString>(*received), "chosen");
    EXPECT_FALSE(closedDuringNavigation) << "the continuation ran inside Router::pop";
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(task.isReady());
}

TEST_F(RouterFixture, ReplaceKeepsTheKeyOfTheTopPage) {
    Router router(configAt(table, "/dashboard"));
    router.push("/clients/detail/1");
    const quint64 pushedId = router.contentPages().back()->id;
    const quint64 revision = router.contentPages().back()->revision;

    router.replace("/clients/detail/2?x=1");
    ASSERT_EQ(router.contentPages().size(), 2u);
    EXPECT_EQ(router.contentPages().back()->id, pushedId) << "same route and key: the same page, updated";
    EXPECT_GT(router.contentPages().back()->revision, revision);
    EXPECT_EQ(router.location(), "/clients/detail/2?x=1");

    router.replace("/quotes");
    ASSERT_EQ(router.contentPages().size(), 2u);
    EXPECT_NE(router.contentPages().back()->id, pushedId) << "another route is another page";
    EXPECT_EQ(contentPatterns(router), (QStringList{"/dashboard", "/quotes"}));

    // Replacing the only page of a shell by a page outside it drops the shell.
    router.go("/dashboard");
    router.replace("/auth/login");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/auth/login"}));
    EXPECT_EQ(router.pages().size(), 1u);
}

TEST_F(RouterFixture, LocationKeepsQueryAndFragmentAndDropsTrailingSlash) {
    Router router(configAt(table, "/quotes/"));
    EXPECT_EQ(router.location(), "/quotes");
    router.go("/quotes/?status=open&q=a+b#list", std::any(std::string("payload")));
    EXPECT_EQ(router.location(), "/quotes?status=open&q=a+b#list");
    EXPECT_EQ(router.uri().fragment, "list");
    EXPECT_EQ(router.currentState().queryParameter("q"), "a b");
    EXPECT_FALSE(router.currentState().queryParameter("missing").has_value());
    ASSERT_NE(router.currentState().extraAs<std::string>(), nullptr);
    EXPECT_EQ(*router.currentState().extraAs<std::string>(), "payload");
    EXPECT_EQ(router.currentState().extraAs<int>(), nullptr);
}

TEST_F(RouterFixture, UnmatchedLocationShowsTheErrorPage) {
    Router router(configAt(table, "/nowhere?x=1"));
    ASSERT_EQ(router.contentPages().size(), 1u);
    EXPECT_TRUE(router.contentPages().front()->isError());
    EXPECT_EQ(router.location(), "/nowhere?x=1");
    EXPECT_TRUE(router.currentState().error.contains("/nowhere")) << router.currentState().error.toStdString();

    router.go("/dashboard");
    EXPECT_TRUE(router.currentState().error.isEmpty());
    router.push("/also/nowhere");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/dashboard", "!error"}));
    router.pop();
    EXPECT_EQ(router.location(), "/dashboard");
}

TEST_F(RouterFixture, NavigatesByName) {
    Router router(configAt(table, "/dashboard"));
    EXPECT_TRUE(router.goNamed("/clients/detail", {{"id", "a b"}}, {{"tab", "files"}}));
    EXPECT_EQ(router.location(), "/clients/detail/a%20b?tab=files");
    EXPECT_EQ(router.currentState().pathParameter("id"), "a b");
    EXPECT_EQ(router.currentState().name, "/clients/detail");

    QSignalSpy changed(&router, &Router::changed);
    EXPECT_FALSE(router.goNamed("/clients/detail"));
    EXPECT_FALSE(router.pushNamed("no-such-name"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(router.pushNamed("/clients/detail", {{"id", "9"}}));
    EXPECT_EQ(contentPatterns(router), (QStringList{"/clients", "/clients/detail/:id", "/clients/detail/:id"}));
}

// ---- page keys ------------------------------------------------------------------------

TEST_F(RouterFixture, PagesWithTheSameKeyAreKept) {
    Router router(configAt(table, "/clients/detail/1"));
    const auto first = router.contentPages();
    const quint64 listId = first[0]->id;
    const quint64 detailId = first[1]->id;
    const quint64 firstRevision = first[1]->revision;
    const quint64 shellId = router.pages().front().id;

    // The router's own key is the route's pattern: a new id keeps the page (and updates it).
    router.go("/clients/detail/2");
    auto now = router.contentPages();
    EXPECT_EQ(router.pages().front().id, shellId);
    EXPECT_EQ(now[0]->id, listId);
    EXPECT_EQ(now[1]->id, detailId);
    EXPECT_EQ(now[1]->state.pathParameter("id"), "2");
    EXPECT_GT(now[1]->revision, firstRevision);

    // Going to the same place again changes nothing.
    const quint64 revision = now[1]->revision;
    router.go("/clients/detail/2");
    EXPECT_EQ(router.contentPages()[1]->revision, revision);

    router.go("/quotes");
    EXPECT_EQ(router.pages().front().id, shellId) << "the shell stays across its children";
    EXPECT_NE(router.contentPages()[0]->id, listId);
}

TEST(RouterPageKey, KeyedPagesFollowTheirLocation) {
    auto log = std::make_shared<BuildLog>();
    RouteEntry detail = labelRoute(log, "/projects/detail/:id");
    detail.pageKey = [](const RouteState& state) { return routePageKey(state, true); };
    RouteEntry client = labelRoute(log, "/clients/detail/:id");
    client.pageKey = [](const RouteState& state) { return routePageKey(state); };
    std::vector<RouteEntry> routes;
    routes.push_back(std::move(detail));
    routes.push_back(std::move(client));
    Router router(configAt(std::make_shared<RouteTable>(std::move(routes)), "/projects/detail/1"));

    struct Step {
        const char* location;
        bool samePage;
    };
    const Step steps[] = {
        {"/projects/detail/1", true},
        {"/projects/detail/2", false},
        {"/projects/detail/2?openChat=true", false},
        {"/projects/detail/2?openChat=true", true},
        {"/projects/detail/2", false},
        {"/clients/detail/3", false},
        {"/clients/detail/3?tab=files", true},
        {"/clients/detail/4?tab=files", false},
    };
    quint64 id = router.contentPages().front()->id;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.location);
        router.go(step.location);
        const quint64 now = router.contentPages().front()->id;
        EXPECT_EQ(now == id, step.samePage);
        id = now;
    }
    EXPECT_EQ(router.contentPages().front()->key, "/clients/detail/4|/clients/detail/:id");
}

// ---- redirects ------------------------------------------------------------------------

TEST(RouterRedirect, GlobalRunsFirstThenRoutesOutermostFirst) {
    auto log = std::make_shared<BuildLog>();
    QStringList seen;
    RouteEntry clients = labelRoute(log, "/clients", {labelRoute(log, "detail/:id")});
    clients.redirect = [&seen](const RouteState& state) -> std::optional<QString> {
        seen.append("parent " + state.matchedLocation);
        return std::nullopt;
    };
    clients.children[0].redirect = [&seen](const RouteState& state) -> std::optional<QString> {
        seen.append("child " + state.matchedLocation);
        if (state.pathParameter("id") == "old") {
            return QStringLiteral("/quotes?from=") + state.pathParameter("id");
        }
        return std::nullopt;
    };
    std::vector<RouteEntry> routes;
    routes.push_back(std::move(clients));
    routes.push_back(labelRoute(log, "/quotes"));
    RouterConfig config = configAt(std::make_shared<RouteTable>(std::move(routes)), "/quotes");
    config.redirect = [&seen](const RouteState& state) -> std::optional<QString> {
        seen.append("global " + state.location());
        return std::nullopt;
    };
    Router router(std::move(config));
    seen.clear();

    router.go("/clients/detail/old");
    EXPECT_EQ(router.location(), "/quotes?from=old");
    EXPECT_EQ(seen, (QStringList{"global /clients/detail/old", "parent /clients", "child /clients/detail/old",
                                 "global /quotes?from=old"}));
}

TEST(RouterRedirect, RedirectsResolveOrFailAsExpected) {
    struct Case {
        const char* what;
        const char* start;
        const char* location;   // where the router ends up
        const char* errorPart;  // empty when no error
    };
    const Case cases[] = {
        {"global rewrite of an unmatched location", "/projects/42?tab=files", "/p/42?tab=files", ""},
        {"route-level redirect", "/old", "/p/1", ""},
        {"redirect to the same location stays", "/same", "/same", ""},
        {"trailing slash is the same location", "/slash", "/slash", ""},
        {"five redirects are allowed", "/chain/5", "/chain/0", ""},
        {"six are too many", "/chain/6", "/chain/0", "too many redirects (more than 5): /chain/6 => /chain/5"},
        {"a loop is reported", "/loop/a", "/loop/a", "redirect loop detected: /loop/a => /loop/b => /loop/a"},
        {"a failing redirect shows the error", "/throws", "/throws", "redirect failed for /throws: broken"},
        {"redirect to nowhere", "/to-nowhere", "/nowhere", "no routes for location: /nowhere"},
    };
    auto log = std::make_shared<BuildLog>();
    std::vector<RouteEntry> routes;
    routes.push_back(labelRoute(log, "/p/:id"));
    auto redirectOnly = [](const QString& path, RouteRedirect redirect) {
        RouteEntry entry;
        entry.path = path;
        entry.redirect = std::move(redirect);
        return entry;
    };
    routes.push_back(redirectOnly("/old", [](const RouteState&) { return std::optional<QString>("/p/1"); }));
    RouteEntry same = labelRoute(log, "/same");
    same.redirect = [](const RouteState& state) { return std::optional<QString>(state.location()); };
    routes.push_back(std::move(same));
    RouteEntry slash = labelRoute(log, "/slash");
    slash.redirect = [](const RouteState&) { return std::optional<QString>("/slash/"); };
    routes.push_back(std::move(slash));
    RouteEntry chain = labelRoute(log, "/chain/:n");
    chain.redirect = [](const RouteState& state) -> std::optional<QString> {
        const int n = state.pathParameter("n").toInt();
        return n == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("/chain/%1").arg(n - 1));
    };
    routes.push_back(std::move(chain));
    routes.push_back(redirectOnly("/loop/a", [](const RouteState&) { return std::optional<QString>("/loop/b"); }));
    routes.push_back(redirectOnly("/loop/b", [](const RouteState&) { return std::optional<QString>("/loop/a"); }));
    routes.push_back(redirectOnly(
        "/throws", [](const RouteState&) -> std::optional<QString> { throw std::runtime_error("broken"); }));
    routes.push_back(redirectOnly("/to-nowhere", [](const RouteState&) { return std::optional<QString>("/nowhere"); }));
    routes.push_back(labelRoute(log, "/home"));

    RouterConfig config = configAt(std::make_shared<RouteTable>(std::move(routes)), "/home");
    // A legacy rewrite: the global redirect also sees locations no route matches.
    config.redirect = [](const RouteState& state) -> std::optional<QString> {
        if (state.uri.path.startsWith("/projects/")) {
            EXPECT_FALSE(state.error.isEmpty());
            return "/p/" + state.uri.path.mid(10) + "?" + state.uri.query;
        }
        return std::nullopt;
    };
    Router router(std::move(config));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router.go("/home");
        router.go(c.start);
        EXPECT_EQ(router.location(), c.location);
        const QString error = router.currentState().error;
        if (QString(c.errorPart).isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        } else {
            EXPECT_TRUE(error.contains(c.errorPart)) << error.toStdString();
            EXPECT_TRUE(router.contentPages().back()->isError());
        }
    }
}

TEST(RouterRedirect, ExtraObjectTravelsWithTheRedirect) {
    auto log = std::make_shared<BuildLog>();
    std::vector<RouteEntry> routes;
    RouteEntry settings = labelRoute(log, "/company/pricing-settings");
    settings.redirect = [](const RouteState& state) -> std::optional<QString> {
        if (state.extraAs<int>()) {
            return std::nullopt;
        }
        return QStringLiteral("/company/edit");
    };
    routes.push_back(std::move(settings));
    routes.push_back(labelRoute(log, "/company/edit"));
    routes.push_back(labelRoute(log, "/old-settings"));
    routes.back().redirect = [](const RouteState&) { return std::optional<QString>("/company/pricing-settings"); };
    Router router(configAt(std::make_shared<RouteTable>(std::move(routes)), "/company/pricing-settings"));
    EXPECT_EQ(router.location(), "/company/edit");
    router.go("/company/pricing-settings", std::any(7));
    EXPECT_EQ(router.location(), "/company/pricing-settings");
    router.go("/old-settings", std::any(7));
    EXPECT_EQ(router.location(), "/company/pricing-settings");
    EXPECT_EQ(*router.currentState().extraAs<int>(), 7);
}

TEST(RouterRedirect, PushedLocationsAreRedirectedToo) {
    auto log = std::make_shared<BuildLog>();
    std::shared_ptr<const RouteTable> table = sampleTable(log);
    RouterConfig config = configAt(table, "/dashboard");
    config.redirect = [](const RouteState& state) -> std::optional<QString> {
        if (state.uri.path == "/quotes") {
            return QStringLiteral("/clients");
        }
        return std::nullopt;
    };
    Router router(std::move(config));
    router.push("/quotes");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/dashboard", "/clients"}));
}

TEST(RouterRefresh, RerunsTheRedirectForTheCurrentLocation) {
    auto log = std::make_shared<BuildLog>();
    bool signedIn = true;
    int runs = 0;
    RouterConfig config = configAt(sampleTable(log), "/dashboard");
    config.redirect = [&](const RouteState& state) -> std::optional<QString> {
        ++runs;
        if (!signedIn && state.uri.path != "/auth/login") {
            return "/auth/login?redirect=" + encodeUriComponent(state.location());
        }
        return std::nullopt;
    };
    Router router(std::move(config));
    router.push("/clients/detail/3");
    QSignalSpy changed(&router, &Router::changed);

    // Nothing the redirect cares about changed: the stack stays as it is, pushed page included.
    runs = 0;
    router.refresh();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(contentPatterns(router), (QStringList{"/dashboard", "/clients/detail/:id"}));

    // A change notifier re-runs it.
    QObject notifier;
    router.refreshOn(&notifier, &QObject::objectNameChanged);
    signedIn = false;
    notifier.setObjectName("session changed");
    EXPECT_EQ(router.location(), "/auth/login?redirect=%2Fclients%2Fdetail%2F3");
    EXPECT_EQ(contentPatterns(router), (QStringList{"/auth/login"}));
    EXPECT_EQ(changed.count(), 1);
}

// ---- observers ------------------------------------------------------------------------

struct EventLog : RouteObserver {
    QStringList events;
    static QString name(const RoutePage* page) { return page ? page->state.matchedLocation : QStringLiteral("-"); }
    void didPush(const RoutePage& route, const RoutePage* previous) override {
        events.append("push " + name(&route) + " over " + name(previous));
    }
    void didPop(const RoutePage& route, const RoutePage* previous) override {
        events.append("pop " + name(&route) + " to " + name(previous));
    }
    void didRemove(const RoutePage& route, const RoutePage* previous) override {
        events.append("remove " + name(&route) + " above " + name(previous));
    }
    void didReplace(const RoutePage& now, const RoutePage& old) override {
        events.append("replace " + name(&old) + " by " + name(&now));
    }
};

TEST_F(RouterFixture, ObserversHearEveryStackChange) {
    EventLog events;
    RouterConfig config = configAt(table, "/dashboard");
    config.observers = {&events};
    Router router(std::move(config));

    struct Step {
        std::function<void()> act;
        QStringList expected;
    };
    const std::vector<Step> steps = {
        {[&] { router.push("/quotes"); }, {"push /quotes over /dashboard"}},
        {[&] { router.pop(); }, {"pop /quotes to /dashboard"}},
        {[&] { router.go("/clients/detail/1"); },
         {"remove /dashboard above -", "push /clients over -", "push /clients/detail/1 over /clients"}},
        {[&] { router.go("/clients"); }, {"pop /clients/detail/1 to /clients"}},
        {[&] { router.go("/auth/login"); }, {"replace /clients by /auth/login"}},
        {[&] { router.replace("/splash"); }, {"replace /auth/login by /splash"}},
        // replace() kept the key of the login page; go() gives the page its own key.
        {[&] { router.go("/splash"); }, {"replace /splash by /splash"}},
        {[&] { router.go("/splash"); }, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        events.events.clear();
        steps[i].act();
        EXPECT_EQ(events.events, steps[i].expected);
    }

    router.removeObserver(&events);
    events.events.clear();
    router.push("/quotes");
    EXPECT_TRUE(events.events.isEmpty());
}

TEST_F(RouterFixture, ObserverMayRemoveAnotherWhileBeingTold) {
    Router router(configAt(table, "/dashboard"));
    EventLog second;
    struct Remover : RouteObserver {
        Router* router = nullptr;
        RouteObserver* other = nullptr;
        void didPush(const RoutePage&, const RoutePage*) override { router->removeObserver(other); }
    } first;
    first.router = &router;
    first.other = &second;
    router.addObserver(&first);
    router.addObserver(&second);
    router.addObserver(&second);  // added once only
    router.push("/quotes");
    EXPECT_TRUE(second.events.isEmpty());
    router.addObserver(&second);
    router.removeObserver(&first);
    router.pop();
    EXPECT_EQ(second.events, (QStringList{"pop /quotes to /dashboard"}));
}

TEST_F(RouterFixture, InitialPageIsReportedToObservers) {
    EventLog events;
    RouterConfig config = configAt(table, "/dashboard");
    config.observers = {&events};
    Router router(std::move(config));
    EXPECT_EQ(events.events, (QStringList{"push /dashboard over -"}));
}

TEST_F(RouterFixture, NavigationDuringNavigationRunsAfterIt) {
    Router router(configAt(table, "/dashboard"));
    QStringList seenInHandler;
    int hops = 0;
    QObject::connect(&router, &Router::changed, [&] {
        seenInHandler.append(router.location());
        if (router.location() == "/quotes" && hops++ == 0) {
            router.go("/clients");
            // Still the first navigation's state until the handler returns.
            seenInHandler.append("after go: " + router.location());
        }
    });
    router.go("/quotes");
    EXPECT_EQ(router.location(), "/clients");
    EXPECT_EQ(seenInHandler, (QStringList{"/quotes", "after go: /quotes", "/clients"}));
}

// ---- several routers -------------------------------------------------------------------

TEST_F(RouterFixture, RoutersOverOneTableAreIndependent) {
    Router main(configAt(table, "/dashboard"));
    Router tab(configAt(table, "/quotes"));
    QSignalSpy mainChanged(&main, &Router::changed);

    tab.push("/clients/detail/4");
    tab.go("/clients/detail/5?x=1");
    tab.push("/auth/login");
    EXPECT_EQ(main.location(), "/dashboard");
    EXPECT_EQ(contentPatterns(main), (QStringList{"/dashboard"}));
    EXPECT_EQ(mainChanged.count(), 0);
    EXPECT_EQ(tab.location(), "/auth/login");
    EXPECT_TRUE(tab.canPop());
    EXPECT_FALSE(main.canPop());

    main.go("/quotes");
    EXPECT_EQ(tab.location(), "/auth/login");
    // The same route yields distinct pages in each router.
    EXPECT_NE(main.contentPages().front()->id, tab.contentPages().front()->id);
}

}  // namespace
}  // namespace calvora
