#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>
#include <QVariantMap>

#include <memory>

#include "presentation/common/routing/app_route_arguments.h"
#include "presentation/common/routing/app_routes.h"
#include "presentation/common/routing/route_names.h"
#include "presentation/common/routing/route_not_found_page.h"
#include "core/router/route_uri.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "l10n/app_localizations.h"
#include "router_app_test_support.h"

namespace calvora {
namespace {

// The routes without any screen registered; it outlives every table built from it.
const AppScreenRegistry noScreens;

// A concrete location for a pattern: each parameter gets a value of its own.
QString sampleLocation(const QString& pattern, QMap<QString, QString>* parameters = nullptr) {
    QStringList segments = pattern.split(u'/');
    int serial = 40;
    for (QString& segment : segments) {
        if (segment.startsWith(u':')) {
            const QString value = QString::number(++serial);
            if (parameters) {
                parameters->insert(segment.mid(1), value);
            }
            segment = value;
        }
    }
    return segments.join(u'/');
}

struct Extra {
    int id = 0;
};

TEST(AppRouteCatalogue, HoldsTheWholeTableInItsShape) {
    const std::vector<AppRouteInfo>& routes = appRouteCatalogue();
    EXPECT_EQ(routes.size(), 282u);
    int topLevel = 0;
    int redirectOnlyWithoutName = 0;
    for (const AppRouteInfo& route : routes) {
        if (!route.insideFrame) {
            ++topLevel;
            redirectOnlyWithoutName += route.pageKind == AppPageKind::redirectOnly && route.name.isEmpty();
        }
    }
    EXPECT_EQ(topLevel, 33);
    EXPECT_EQ(redirectOnlyWithoutName, 15);  // "/login" and the fourteen older addresses

    const std::vector<RouteEntry> entries = buildAppRoutes(noScreens);
    ASSERT_EQ(entries.size(), 34u);
    ASSERT_TRUE(entries.back().isShell());
    std::size_t children = 0;
    for (const RouteEntry& entry : entries.back().children) {
        children += entry.children.size();
    }
    EXPECT_EQ(entries.back().children.size(), 227u);
    EXPECT_EQ(children, 22u);

    const RouteTable table(buildAppRoutes(noScreens));
    EXPECT_TRUE(table.problems().isEmpty()) << table.problems().join(u'\n').toStdString();
}

TEST(AppRouteCatalogue, EveryPatternMatchesItsOwnRouteWithItsParameters) {
    const RouteTable table(buildAppRoutes(noScreens));
    for (const AppRouteInfo& route : appRouteCatalogue()) {
        QMap<QString, QString> parameters;
        const QString location = sampleLocation(route.fullPath, &parameters);
        const RouteMatch match = table.match(RouteUri::parse(location + QStringLiteral("?q=1")));
        ASSERT_FALSE(match.isEmpty()) << location.toStdString();
        EXPECT_EQ(match.last().fullPath, route.fullPath) << location.toStdString();
        EXPECT_EQ(match.last().entry->name, route.name) << location.toStdString();
        EXPECT_EQ(match.pathParameters, parameters) << location.toStdString();
        EXPECT_EQ(match.steps.size() > 1, route.insideFrame) << location.toStdString();
        EXPECT_EQ(appRouteInfo(route.fullPath), &route);
    }
}

TEST(AppRouteCatalogue, NamedNavigationLeadsBackToTheSameRoute) {
    const RouteTable table(buildAppRoutes(noScreens));
    QSet<QString> names;
    for (const AppRouteInfo& route : appRouteCatalogue()) {
        if (route.name.isEmpty()) {
            continue;
        }
        EXPECT_FALSE(names.contains(route.name)) << route.name.toStdString();
        names.insert(route.name);
        QMap<QString, QString> parameters;
        sampleLocation(route.fullPath, &parameters);
        const std::optional<QString> location = table.namedLocation(route.name, parameters, {});
        ASSERT_TRUE(location) << route.name.toStdString();
        EXPECT_EQ(table.match(RouteUri::parse(*location)).last().fullPath, route.fullPath);
    }
}

TEST(AppRouteCatalogue, NamesFollowTheRuleUnlessTheTableSaysOtherwise) {
    const struct {
        const char* fullPath;
        const char* name;
    } cases[] = {
        {"/clients/detail/:id", "/clients/detail"},
        {"/reset-password/:token", "/reset-password"},
        {"/spot/:facilityId/:floorPlanId/:spotId", "floor-plan-spot"},
        {"/piece/:id", "piece-detail"},
        {"/company/:id", "company-profile"},
        {"/whatsapp/:chatId", "/whatsapp/:chatId"},
        {"/support-tickets/:id", "/support-tickets/detail"},
        {"/support-tickets/create", "/support-tickets/create"},
        {"/procurement/requisitions/new/:id", "/procurement/requisitions/new_edit"},
        {"/settings/public-screens/:id/edit", "/settings/public-screens/:id/edit"},
        {"/", "/"},
        {"/login", ""},
        {"/team", ""},
        {"/inventory/receipts/:id", ""},
        {"/piece/label/batch", ""},
        {"/pieces/:id", ""},
        {"/settings/omie", ""},
        {"/settings/conta-azul", ""},
    };
    for (const auto& c : cases) {
        const AppRouteInfo* route = appRouteInfo(QString::fromLatin1(c.fullPath));
        ASSERT_NE(route, nullptr) << c.fullPath;
        EXPECT_EQ(route->name, QString::fromLatin1(c.name)) << c.fullPath;
    }
}

TEST(AppRouteCatalogue, TheNamesCodeUsesExistInTheTable) {
    const RouteTable table(buildAppRoutes(noScreens));
    const char* names[] = {RouteNames::splash,
                           RouteNames::login,
                           RouteNames::registration,
                           RouteNames::resetPassword,
                           RouteNames::completeName,
                           RouteNames::userType,
                           RouteNames::initialPreferences,
                           RouteNames::locationPermission,
                           RouteNames::notificationPermission,
                           RouteNames::authCallback,
                           RouteNames::socialCallback,
                           RouteNames::home,
                           RouteNames::dashboard,
                           RouteNames::companySetup,
                           RouteNames::projectDetail,
                           RouteNames::quoteDetail,
                           RouteNames::quotes,
                           RouteNames::drawing,
                           RouteNames::projectCreate,
                           RouteNames::activityDetail,
                           RouteNames::invoiceDetail,
                           RouteNames::orderDetail,
                           RouteNames::accountDetail,
                           RouteNames::pieceDetail};
    for (const char* name : names) {
        EXPECT_NE(table.entryNamed(QString::fromLatin1(name)), nullptr) << name;
    }
    // The older sign-in address has no name: it only leads on.
    EXPECT_EQ(table.entryNamed(QString::fromLatin1(RouteNames::legacyLogin)), nullptr);
    EXPECT_FALSE(table.match(RouteUri::parse(QString::fromLatin1(RouteNames::legacyLogin))).isEmpty());
}

TEST(AppRouteCatalogue, SpecificPatternsWinOverParameters) {
    const RouteTable table(buildAppRoutes(noScreens));
    const struct {
        const char* location;
        const char* fullPath;
    } cases[] = {
        {"/piece/create", "/piece/create"},
        {"/piece/label/batch", "/piece/label/batch"},
        {"/piece/label/7", "/piece/label/:id"},
        {"/piece/7", "/piece/:id"},
        {"/company/team", "/company/team"},
        {"/company/edit", "/company/edit"},
        {"/company/setup", "/company/setup"},
        {"/company/pricing-settings", "/company/pricing-settings"},
        {"/company/7", "/company/:id"},
        {"/support-tickets/create", "/support-tickets/create"},
        {"/support-tickets/7", "/support-tickets/:id"},
    };
    for (const auto& c : cases) {
        const RouteMatch match = table.match(RouteUri::parse(QString::fromLatin1(c.location)));
        ASSERT_FALSE(match.isEmpty()) << c.location;
        EXPECT_EQ(match.last().fullPath, QString::fromLatin1(c.fullPath)) << c.location;
    }
    EXPECT_TRUE(table.match(RouteUri::parse(QStringLiteral("/Clients"))).isEmpty());
    EXPECT_TRUE(table.match(RouteUri::parse(QStringLiteral("/clients/detail"))).isEmpty());
}

// A router over the table without gates: only the routes' own redirects run.
class AppTableRouterTest : public ::testing::Test {
protected:
    std::unique_ptr<Router> routerAt(const QString& location, std::any extra = {}) {
        RouterConfig config;
        config.table = buildAppRouteTable(screens);
        config.initialLocation = location;
        config.initialExtra = std::move(extra);
        return std::make_unique<Router>(std::move(config));
    }
    QString landing(const QString& location, std::any extra = {}) {
        return routerAt(location, std::move(extra))->location();
    }

    AppScreenRegistry screens;
};

TEST_F(AppTableRouterTest, RouteRedirectsLeadWhereTheTableSays) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"/login", "/auth/login"},
        {"/login?redirect=%2Fprojects%2F12&x=a+b", "/auth/login?redirect=%2Fprojects%2F12&x=a+b"},
        {"/team?tab=roles", "/company/team"},
        {"/email", "/mail"},
        {"/website-chat", "/settings/chat-widget"},
        {"/automations", "/settings/kanban-workflow-designer"},
        {"/settings/workflow?x=1", "/settings/kanban-workflow-designer"},
        {"/purchase-orders", "/procurement/purchase-orders"},
        {"/billing/commissions", "/commissions"},
        {"/inventory/new?itemType=sink", "/inventory/form"},
        {"/onboarding/initial-preferences", "/initial-preferences"},
        {"/auth/register", "/register"},
        {"/billing/payments", "/payments"},
        {"/settings/company-notifications", "/settings/notifications/company"},
        {"/gcal-callback?gcal_connected=1&gcal_error=nope", "/settings/google-calendar"},
        {"/gcal-callback", "/settings"},
        {"/gcal-callback?gcal_error=", "/settings"},
        {"/gcal-callback?gcal_error=access%20denied", "/settings/google-calendar?gcal_error=access+denied"},
        {"/mscal-callback?mscal_error=", "/settings/microsoft-calendar"},
        {"/mscal-callback?mscal_error=a%26b", "/settings/microsoft-calendar?mscal_error=a%26b"},
        {"/pieces/77?from=list", "/piece/77"},
        {"/company/pricing-settings", "/company/edit"},
        {"/settings/facilities/service-areas", "/settings/facilities"},
        {"/payments/charge?amount=0&clientId=c&projectId=p", "/payments"},
        {"/payments/charge?amount=-3&clientId=c&projectId=p", "/payments"},
        {"/payments/charge?amount=ten&clientId=c&projectId=p", "/payments"},
        {"/payments/charge?amount=nan&clientId=c&projectId=p", "/payments"},
        {"/payments/charge?amount=inf&clientId=c&projectId=p", "/payments"},
        {"/payments/charge?amount=10.5&clientId=&projectId=p", "/payments"},
        {"/payments/charge?amount=10.5&clientId=c", "/payments"},
        {"/payments/charge?amount=10.5&clientId=c&projectId=p", "/payments/charge?amount=10.5&clientId=c&projectId=p"},
        {"/settings/activity-colors", "/settings/activity-types"},
        {"/best-day-route?date=2025-03-01", "/route-planner"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(landing(QString::fromUtf8(c.from)), QString::fromUtf8(c.to)) << c.from;
    }
}

TEST_F(AppTableRouterTest, ExtraObjectRoutesStayOnlyWithTheScreensOwnType) {
    ASSERT_TRUE(screens.add(QStringLiteral("/company/pricing-settings"),
                            {.build = [](const RouteState&) { return new QLabel; }, .acceptsExtra = extraIs<Extra>()}));
    EXPECT_EQ(landing(QStringLiteral("/company/pricing-settings"), Extra{3}),
              QStringLiteral("/company/pricing-settings"));
    EXPECT_EQ(landing(QStringLiteral("/company/pricing-settings"), QString("not a company")),
              QStringLiteral("/company/edit"));
    EXPECT_EQ(landing(QStringLiteral("/company/pricing-settings")), QStringLiteral("/company/edit"));
    // Without the screen's word the route cannot know what it needs: it sends away.
    EXPECT_EQ(landing(QStringLiteral("/settings/facilities/service-areas"), Extra{3}),
              QStringLiteral("/settings/facilities"));
}

TEST_F(AppTableRouterTest, PageKeysFollowEachRoutesKind) {
    auto keyAt = [this](const QString& location) { return routerAt(location)->contentPages().back()->key; };
    EXPECT_EQ(keyAt(QStringLiteral("/drawing/12")), QStringLiteral("drawing_12_new"));
    EXPECT_EQ(keyAt(QStringLiteral("/drawing/12?drawingId=d9&step=colorEdge")), QStringLiteral("drawing_12_d9"));
    EXPECT_EQ(keyAt(QStringLiteral("/drawing/12?drawingId=d9&step=priceDetails&view=3d&scratch=true")),
              QStringLiteral("drawing_12_d9"));
    EXPECT_NE(keyAt(QStringLiteral("/projects/detail/5?openChat=true")), keyAt(QStringLiteral("/projects/detail/5")));
    EXPECT_EQ(keyAt(QStringLiteral("/clients/detail/5?tab=a")), keyAt(QStringLiteral("/clients/detail/5?tab=b")));
    EXPECT_NE(keyAt(QStringLiteral("/clients/detail/5")), keyAt(QStringLiteral("/clients/detail/6")));
    EXPECT_NE(keyAt(QStringLiteral("/?a=1")), keyAt(QStringLiteral("/?a=2")));
    const QString charge = QStringLiteral("/payments/charge?amount=10.5&clientId=c&projectId=p");
    EXPECT_EQ(keyAt(charge), charge);
}

TEST_F(AppTableRouterTest, RoutesWithoutAScreenShowTheNotFoundPage) {
    auto router = routerAt(QStringLiteral("/clients"));
    RouterView view(router.get());
    auto* page = qobject_cast<RouteNotFoundPage*>(view.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->messageText(), QStringLiteral("/clients"));
    EXPECT_EQ(page->titleText(), QStringLiteral("Page not found"));
    EXPECT_FALSE(page->details().routerError);

    screens.add(QStringLiteral("/clients"), {.build = [](const RouteState&) {
                    auto* label = new QLabel(QStringLiteral("clients"));
                    label->setObjectName(QStringLiteral("clientsScreen"));
                    return label;
                }});
    router->go(QStringLiteral("/clients?page=2"));
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("clientsScreen"));
}

TEST_F(AppTableRouterTest, ScreensWithoutAnUpdateHookAreBuiltAfreshForANewLocation) {
    int built = 0;
    QStringList updates;
    screens.add(QStringLiteral("/settings/admin-company/:companyId"), {.build = [&built](const RouteState& state) {
                    ++built;
                    return new QLabel(state.pathParameter(QStringLiteral("companyId")));
                }});
    screens.add(QStringLiteral("/quotes"),
                {.build =
                     [&built](const RouteState&) {
                         ++built;
                         return new QLabel;
                     },
                 .update = [&updates](QWidget*, const RouteState& state) { updates << state.location(); }});
    auto router = routerAt(QStringLiteral("/settings/admin-company/1"));
    RouterView view(router.get());
    router->go(QStringLiteral("/settings/admin-company/2"));
    EXPECT_EQ(built, 2);
    EXPECT_EQ(qobject_cast<QLabel*>(view.currentPage())->text(), QStringLiteral("2"));

    router->go(QStringLiteral("/quotes"));
    router->go(QStringLiteral("/quotes?status=sent"));
    EXPECT_EQ(built, 3);
    EXPECT_EQ(updates, QStringList{QStringLiteral("/quotes?status=sent")});
}

TEST_F(AppTableRouterTest, TheFrameWrapsOnlyThePagesInsideIt) {
    int frames = 0;
    screens.setShellFrame([&frames](const RouteState&, QWidget* child) {
        ++frames;
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("scaffold"));
        child->setParent(frame);
        return frame;
    });
    auto router = routerAt(QStringLiteral("/auth/login"));
    RouterView view(router.get());
    EXPECT_EQ(frames, 0);
    router->go(QStringLiteral("/dashboard"));
    router->go(QStringLiteral("/clients"));
    EXPECT_EQ(frames, 1);
}

TEST(AppScreenRegistryTest, RefusesWhatIsNotARouteWithAPage) {
    AppScreenRegistry screens;
    const auto page = [](const RouteState&) { return new QWidget; };
    EXPECT_FALSE(screens.add(QStringLiteral("/nowhere"), {.build = page}));
    EXPECT_FALSE(screens.add(QStringLiteral("/clients/detail"), {.build = page}));  // a name, not a pattern
    EXPECT_FALSE(screens.add(QStringLiteral("/team"), {.build = page}));            // redirect only
    EXPECT_FALSE(screens.add(QStringLiteral("/auth/callback"), {.build = page}));
    EXPECT_FALSE(screens.add(QStringLiteral("/clients"), {}));
    EXPECT_TRUE(screens.registeredPaths().isEmpty());
    EXPECT_TRUE(screens.add(QStringLiteral("/clients/detail/:id"), {.build = page}));
    EXPECT_TRUE(screens.contains(QStringLiteral("/clients/detail/:id")));
}

RouteState stateAt(const QString& location, std::any extra = {}) {
    RouteState state;
    state.uri = RouteUri::parse(location);
    state.matchedLocation = state.uri.path;
    state.queryParameters = state.uri.queryParameters();
    state.extra = std::move(extra);
    return state;
}

TEST(AppRouteArguments, SpecialBuildersReadTheirQueriesByTheTablesRules) {
    using namespace route_args;
    EXPECT_EQ(trashInitialTab(stateAt(QStringLiteral("/settings/trash?tab=purchaseOrders"))),
              QStringLiteral("purchaseOrders"));
    EXPECT_EQ(trashInitialTab(stateAt(QStringLiteral("/settings/trash?tab=purchase_orders"))), std::nullopt);
    EXPECT_EQ(trashInitialTab(stateAt(QStringLiteral("/settings/trash"))), std::nullopt);

    EXPECT_EQ(inventoryItemType(stateAt(QStringLiteral("/inventory/form?itemType=sink"))), QStringLiteral("sink"));
    EXPECT_EQ(inventoryItemType(stateAt(QStringLiteral("/inventory/form?itemType=Sink"))), QStringLiteral("stone"));
    EXPECT_EQ(inventoryItemType(stateAt(QStringLiteral("/inventory/form"))), std::nullopt);

    EXPECT_EQ(drawingInitialStep(stateAt(QStringLiteral("/drawing/1?step=priceDetails"))),
              QStringLiteral("priceDetails"));
    EXPECT_EQ(drawingInitialStep(stateAt(QStringLiteral("/drawing/1?step=PriceDetails"))), std::nullopt);

    EXPECT_EQ(labelBatchIds(stateAt(QStringLiteral("/piece/label/batch?ids=a,,b,%20c,"))),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" c")}));
    EXPECT_TRUE(labelBatchIds(stateAt(QStringLiteral("/piece/label/batch"))).isEmpty());

    EXPECT_TRUE(
        queryIs(stateAt(QStringLiteral("/x?openChat=true")), QStringLiteral("openChat"), QStringLiteral("true")));
    EXPECT_FALSE(
        queryIs(stateAt(QStringLiteral("/x?openChat=True")), QStringLiteral("openChat"), QStringLiteral("true")));
    EXPECT_FALSE(queryIs(stateAt(QStringLiteral("/x")), QStringLiteral("openChat"), QStringLiteral("true")));
}

TEST(AppRouteArguments, PieceListSortPrefersRecentAndNeedsExactTrue) {
    using namespace route_args;
    const AppLocalizations english{Locale()};
    const PieceListArguments both =
        pieceListArguments(stateAt(QStringLiteral("/pieces?recent=true&featured=true")), english);
    EXPECT_EQ(both.sort, QStringLiteral("-created_at"));
    EXPECT_EQ(both.title, QStringLiteral("Pieces"));
    EXPECT_EQ(both.page, 1);
    EXPECT_EQ(pieceListArguments(stateAt(QStringLiteral("/pieces?featured=true")), english).sort,
              QStringLiteral("-views_count"));
    const PieceListArguments featuredOne =
        pieceListArguments(stateAt(QStringLiteral("/pieces?featured=1&title=Quartz&stoneTypeId=s2")), english);
    EXPECT_EQ(featuredOne.sort, std::nullopt);
    EXPECT_EQ(featuredOne.title, QStringLiteral("Quartz"));
    EXPECT_EQ(featuredOne.stoneTypeId, QStringLiteral("s2"));
}

TEST(AppRouteArguments, ChargeQuickPaymentAndPlannerDate) {
    using namespace route_args;
    const std::optional<ChargeArguments> charge = chargeArguments(
        stateAt(QStringLiteral("/payments/charge?amount=10.5&clientId=c&projectId=p&description=Slab")));
    ASSERT_TRUE(charge);
    EXPECT_DOUBLE_EQ(charge->amount, 10.5);
    EXPECT_EQ(charge->description, QStringLiteral("Slab"));
    EXPECT_FALSE(chargeArguments(stateAt(QStringLiteral("/payments/charge?amount=0&clientId=c&projectId=p"))));

    QVariantMap map{{QStringLiteral("quote_id"), QStringLiteral("q1")}, {QStringLiteral("quote_label"), 7}};
    const QuickPaymentArguments quick = quickPaymentArguments(stateAt(QStringLiteral("/quick-payment"), map));
    EXPECT_EQ(quick.quoteId, QStringLiteral("q1"));
    EXPECT_EQ(quick.quoteLabel, std::nullopt);
    EXPECT_EQ(quickPaymentArguments(stateAt(QStringLiteral("/quick-payment"), QString("q1"))), QuickPaymentArguments{});

    EXPECT_EQ(routePlannerDate(stateAt(QStringLiteral("/route-planner?date=2025-03-01")))->date(), QDate(2025, 3, 1));
    EXPECT_EQ(routePlannerDate(stateAt(QStringLiteral("/route-planner?date=2025-03-01T10:15:00Z")))->time(),
              QTime(10, 15));
    EXPECT_FALSE(routePlannerDate(stateAt(QStringLiteral("/route-planner?date=yesterday"))));
    EXPECT_FALSE(routePlannerDate(stateAt(QStringLiteral("/route-planner"))));
}

}  // namespace
}  // namespace calvora
