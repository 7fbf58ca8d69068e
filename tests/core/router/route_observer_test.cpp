#include <gtest/gtest.h>

#include "core/router/app_route_observer.h"
#include "core/router/route_page_key.h"
#include "core/router/router.h"
#include "router_test_support.h"

namespace calvora {
namespace {

using router_test::BuildLog;
using router_test::sampleTable;

TEST(RouterPageKeyText, JoinsLocationQueryAndRouterKey) {
    struct Case {
        const char* location;
        const char* matched;
        bool withQuery;
        const char* expected;
    };
    const Case cases[] = {
        {"/projects/detail/1?openChat=true", "/projects/detail/1", false, "/projects/detail/1|K"},
        {"/projects/detail/1?openChat=true", "/projects/detail/1", true, "/projects/detail/1?openChat=true|K"},
        {"/projects/detail/1?a=%20b", "/projects/detail/1", true, "/projects/detail/1?a=%20b|K"},
        {"/projects/detail/1", "/projects/detail/1", true, "/projects/detail/1|K"},
        {"/projects/detail/1#x", "/projects/detail/1", true, "/projects/detail/1|K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        RouteState state;
        state.uri = RouteUri::parse(c.location);
        state.matchedLocation = c.matched;
        state.pageKey = "K";
        EXPECT_EQ(routePageKey(state, c.withQuery), c.expected);
    }
}

struct Screen : RouteAware {
    QStringList heard;
    void didPush() override { heard.append("push"); }
    void didPop() override { heard.append("pop"); }
    void didPushNext() override { heard.append("pushNext"); }
    void didPopNext() override { heard.append("popNext"); }
};

TEST(RouterRouteAware, ScreensHearWhenTheyAreCoveredAndShownAgain) {
    auto log = std::make_shared<BuildLog>();
    RouteAwareObserver observer;
    RouterConfig config;
    config.table = sampleTable(log);
    config.initialLocation = "/dashboard";
    config.observers = {&observer};
    Router router(std::move(config));

    Screen below;
    observer.subscribe(&below, router.contentPages().back()->id);
    observer.subscribe(&below, router.contentPages().back()->id);  // once is enough
    EXPECT_EQ(below.heard, (QStringList{"push"}));

    router.push("/quotes");
    Screen top;
    observer.subscribe(&top, router.contentPages().back()->id);
    router.pop();
    EXPECT_EQ(below.heard, (QStringList{"push", "pushNext", "popNext"}));
    EXPECT_EQ(top.heard, (QStringList{"push", "pop"}));

    // Closing the page above by going back to the page below counts as a pop too.
    router.go("/dashboard");
    router.push("/clients");
    below.heard.clear();
    router.go("/dashboard");
    EXPECT_EQ(below.heard, (QStringList{"popNext"}));

    observer.unsubscribe(&below);
    router.push("/quotes");
    EXPECT_EQ(below.heard, (QStringList{"popNext"}));
}

TEST(RouterRouteAware, DestroyedScreensLeaveTheObserver) {
    auto log = std::make_shared<BuildLog>();
    RouteAwareObserver observer;
    RouterConfig config;
    config.table = sampleTable(log);
    config.initialLocation = "/dashboard";
    config.observers = {&observer};
    Router router(std::move(config));
    {
        Screen gone;
        observer.subscribe(&gone, router.contentPages().back()->id);
        EXPECT_EQ(observer.subscriptionCount(), 1u);
    }
    EXPECT_EQ(observer.subscriptionCount(), 0u);

    // And a screen that outlives its observer does not reach back into it.
    Screen survivor;
    {
        RouteAwareObserver shortLived;
        shortLived.subscribe(&survivor, 1);
    }
    EXPECT_EQ(survivor.heard, (QStringList{"push"}));
}

}  // namespace
}  // namespace calvora
