#include <gtest/gtest.h>

#include <QWidget>

#include "core/router/route_table.h"

namespace calvora {
namespace {

QWidget* noPage(const RouteState&) {
    return nullptr;
}

RouteEntry page(const QString& path, std::vector<RouteEntry> children = {}, const QString& name = {}) {
    RouteEntry entry;
    entry.path = path;
    entry.name = name;
    entry.builder = noPage;
    entry.children = std::move(children);
    return entry;
}

QWidget* noFrame(const RouteState&, QWidget* child) {
    return child;
}

// A table shaped like the application's: pages outside the frame first, then one shell.
std::vector<RouteEntry> sampleRoutes() {
    std::vector<RouteEntry> routes;
    routes.push_back(page("/splash"));
    routes.push_back(page("/auth/login"));
    routes.push_back(page("/reset-password/:token"));
    routes.push_back(
        shellRoute(noFrame, {
                                page("/"),
                                page("/clients", {page("detail/:id", {}, "/clients/detail")}),
                                page("/clients/edit/:id"),
                                page("/support-tickets", {page("create"), page(":id", {}, "/support-tickets/detail")}),
                                page("/piece/create"),
                                page("/piece/label/batch"),
                                page("/piece/label/:id"),
                                page("/piece/:id", {}, "piece-detail"),
                                page("/settings/public-screens/:id/edit"),
                                page("/spot/:facilityId/:floorPlanId/:spotId", {}, "floor-plan-spot"),
                                page("/whatsapp", {page(":chatId", {}, "/whatsapp/:chatId")}),
                            }));
    return routes;
}

struct MatchCase {
    const char* location;
    const char* fullPath;  // "" when nothing matches
    QMap<QString, QString> parameters;
    int steps;
};

TEST(RouterTable, MatchesLocations) {
    const RouteTable table(sampleRoutes());
    ASSERT_TRUE(table.problems().isEmpty()) << table.problems().join("; ").toStdString();
    const std::vector<MatchCase> cases = {
        {"/splash", "/splash", {}, 1},
        {"/", "/", {}, 2},
        {"/clients", "/clients", {}, 2},
        {"/clients/", "/clients", {}, 2},
        {"/clients?x=1#f", "/clients", {}, 2},
        {"/clients/detail/42", "/clients/detail/:id", {{"id", "42"}}, 3},
        {"/clients/detail/42/", "/clients/detail/:id", {{"id", "42"}}, 3},
        {"/clients/detail/a%20b%2Fc", "/clients/detail/:id", {{"id", "a b/c"}}, 3},
        {"/clients/detail/", "", {}, 0},
        {"/clients/detail/1/2", "", {}, 0},
        {"/clients/edit/7", "/clients/edit/:id", {{"id", "7"}}, 2},
        {"/Clients", "", {}, 0},
        {"/support-tickets/create", "/support-tickets/create", {}, 3},
        {"/support-tickets/15", "/support-tickets/:id", {{"id", "15"}}, 3},
        {"/piece/create", "/piece/create", {}, 2},
        {"/piece/label/batch", "/piece/label/batch", {}, 2},
        {"/piece/label/3", "/piece/label/:id", {{"id", "3"}}, 2},
        {"/piece/9", "/piece/:id", {{"id", "9"}}, 2},
        {"/settings/public-screens/5/edit", "/settings/public-screens/:id/edit", {{"id", "5"}}, 2},
        {"/settings/public-screens/5", "", {}, 0},
        {"/spot/f/p/s",
         "/spot/:facilityId/:floorPlanId/:spotId",
         {{"facilityId", "f"}, {"floorPlanId", "p"}, {"spotId", "s"}},
         2},
        {"/whatsapp/abc", "/whatsapp/:chatId", {{"chatId", "abc"}}, 3},
        {"/reset-password/t%2B1", "/reset-password/:token", {{"token", "t+1"}}, 1},
        {"/reset-password//", "", {}, 0},
        {"/nowhere", "", {}, 0},
        {"//", "/", {}, 2},  // an empty authority and an empty path: the root
        {"clients", "", {}, 0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.location);
        const RouteMatch match = table.match(RouteUri::parse(c.location));
        if (QString(c.fullPath).isEmpty()) {
            EXPECT_TRUE(match.isEmpty());
            continue;
        }
        ASSERT_FALSE(match.isEmpty());
        EXPECT_EQ(match.last().fullPath, c.fullPath);
        EXPECT_EQ(match.pathParameters, c.parameters);
        EXPECT_EQ(static_cast<int>(match.steps.size()), c.steps);
    }
}

TEST(RouterTable, RecordsWhatEachStepMatched) {
    const RouteTable table(sampleRoutes());
    const RouteMatch match = table.match(RouteUri::parse("/clients/detail/42?tab=files"));
    ASSERT_EQ(match.steps.size(), 3u);
    EXPECT_TRUE(match.steps[0].entry->isShell());
    EXPECT_EQ(match.steps[1].entry->path, "/clients");
    EXPECT_EQ(match.steps[1].matchedLocation, "/clients");
    EXPECT_EQ(match.steps[2].matchedLocation, "/clients/detail/42");
    EXPECT_EQ(match.steps[2].fullPath, "/clients/detail/:id");
}

TEST(RouterTable, FirstMatchingEntryWins) {
    std::vector<RouteEntry> routes;
    routes.push_back(page("/company/:id"));
    routes.push_back(page("/company/team"));
    const RouteTable table(std::move(routes));
    EXPECT_EQ(table.match(RouteUri::parse("/company/team")).last().fullPath, "/company/:id");
}

TEST(RouterTable, FallsThroughWhenChildrenDoNotMatch) {
    // "/a" matches as a prefix, none of its children takes "x/y", so "/a/x/y" is tried next.
    std::vector<RouteEntry> routes;
    routes.push_back(page("/a", {page("b")}));
    routes.push_back(page("/a/x/y"));
    const RouteTable table(std::move(routes));
    const RouteMatch match = table.match(RouteUri::parse("/a/x/y"));
    ASSERT_FALSE(match.isEmpty());
    EXPECT_EQ(match.last().fullPath, "/a/x/y");
    EXPECT_EQ(match.steps.size(), 1u);
}

TEST(RouterTable, ChildrenOfRootJoinWithoutDoubleSlash) {
    std::vector<RouteEntry> routes;
    routes.push_back(page("/", {page("settings")}));
    const RouteTable table(std::move(routes));
    EXPECT_EQ(table.fullPathOf(table.routes()[0].children[0]), "/settings");
    EXPECT_EQ(table.match(RouteUri::parse("/settings")).last().fullPath, "/settings");
}

TEST(RouterTable, ReportsProblems) {
    struct ProblemCase {
        const char* what;
        std::function<std::vector<RouteEntry>()> routes;
        const char* expected;  // a part of the one problem reported
    };
    const std::vector<ProblemCase> cases = {
        {"relative top-level path", [] { return std::vector<RouteEntry>{page("clients")}; }, "must start with"},
        {"absolute child path", [] { return std::vector<RouteEntry>{page("/a", {page("/b")})}; },
         "must not start with"},
        {"duplicate name",
         [] {
             return std::vector<RouteEntry>{page("/a", {}, "n"), page("/b", {}, "n")};
         },
         "used twice"},
        {"no page, no redirect",
         [] {
             RouteEntry e;
             e.path = "/x";
             return std::vector<RouteEntry>{e};
         },
         "neither"},
        {"repeated parameter", [] { return std::vector<RouteEntry>{page("/a/:id", {page(":id")})}; }, "repeats"},
        {"unnamed parameter", [] { return std::vector<RouteEntry>{page("/a/:")}; }, "without a name"},
        {"empty segment", [] { return std::vector<RouteEntry>{page("/a//b")}; }, "empty segment"},
        {"empty shell", [] { return std::vector<RouteEntry>{shellRoute(noFrame, {})}; }, "no routes"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteTable table(c.routes());
        ASSERT_EQ(table.problems().size(), 1) << table.problems().join("; ").toStdString();
        EXPECT_TRUE(table.problems().front().contains(c.expected)) << table.problems().front().toStdString();
    }
}

TEST(RouterTable, BuildsNamedLocations) {
    const RouteTable table(sampleRoutes());
    EXPECT_EQ(table.namedLocation("/clients/detail", {{"id", "42"}}, {}), "/clients/detail/42");
    EXPECT_EQ(table.namedLocation("/clients/detail", {{"id", "a/b c"}}, {{"tab", "x y"}}),
              "/clients/detail/a%2Fb%20c?tab=x+y");
    EXPECT_EQ(table.namedLocation("floor-plan-spot", {{"facilityId", "1"}, {"floorPlanId", "2"}, {"spotId", "3"}}, {}),
              "/spot/1/2/3");
    QString error;
    EXPECT_FALSE(table.namedLocation("/clients/detail", {}, {}, &error));
    EXPECT_TRUE(error.contains("id"));
    EXPECT_FALSE(table.namedLocation("missing", {}, {}, &error));
    EXPECT_TRUE(error.contains("missing"));
    // A named location matches its own route, with the parameter decoded again.
    const auto location = table.namedLocation("/clients/detail", {{"id", "a/b c"}}, {});
    const RouteMatch match = table.match(RouteUri::parse(*location));
    EXPECT_EQ(match.pathParameters.value("id"), "a/b c");
}

TEST(RouterTable, ShellKeysDifferPerTable) {
    const RouteTable first(sampleRoutes());
    const RouteTable second(sampleRoutes());
    const QString a = first.shellKeyOf(first.routes().back());
    EXPECT_FALSE(a.isEmpty());
    EXPECT_NE(a, second.shellKeyOf(second.routes().back()));
}

}  // namespace
}  // namespace calvora
