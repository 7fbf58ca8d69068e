#include "core/async/run_task.h"
#include "core/router/route_observer.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/state/provider_container.h"
#include "presentation/common/views/layout_views.h"
#include "presentation/common/views/navigation_pulse.h"
#include "presentation/common/views/pulsing_unread_badge.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(PulsingUnreadBadge, Labels) {
    EXPECT_EQ(PulsingUnreadBadge::labelFor(0), QStringLiteral("0"));
    EXPECT_EQ(PulsingUnreadBadge::labelFor(99), QStringLiteral("99"));
    EXPECT_EQ(PulsingUnreadBadge::labelFor(100), QStringLiteral("99+"));
    EXPECT_EQ(PulsingUnreadBadge::labelFor(2500), QStringLiteral("99+"));
}

TEST(PulsingUnreadBadge, PulseCurve) {
    EXPECT_DOUBLE_EQ(PulsingUnreadBadge::pulseScaleAt(0), 1.0);
    EXPECT_NEAR(PulsingUnreadBadge::pulseScaleAt(0.4), 1.35, 1e-9);
    EXPECT_NEAR(PulsingUnreadBadge::pulseScaleAt(0.7), 0.95, 1e-9);
    EXPECT_NEAR(PulsingUnreadBadge::pulseScaleAt(1.0), 1.0, 1e-9);
    EXPECT_GT(PulsingUnreadBadge::pulseScaleAt(0.2), 1.0);
    EXPECT_LT(PulsingUnreadBadge::pulseScaleAt(0.2), 1.35);
}

TEST(PulsingUnreadBadge, PulsesOnlyWhenTheCountRises) {
    PulsingUnreadBadge badge(PulsingUnreadBadge::Form::pill, 3);
    EXPECT_EQ(badge.pulsesStarted(), 0);  // the first appearance does not pulse
    std::vector<int> pulsedAt;
    for (int count : {5, 5, 4, 6}) {
        const int before = badge.pulsesStarted();
        badge.setCount(count);
        if (badge.pulsesStarted() > before)
            pulsedAt.push_back(count);
    }
    EXPECT_EQ(pulsedAt, (std::vector<int>{5, 6}));
    EXPECT_EQ(badge.lastSeenCount(), 6);
}

TEST(PulsingUnreadBadge, RiseDuringAPulseRestartsIt) {
    PulsingUnreadBadge badge(PulsingUnreadBadge::Form::pill, 1);
    badge.setCount(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge.currentScale() > 1.2; }, 2000));
    badge.setCount(3);
    EXPECT_DOUBLE_EQ(badge.currentScale(), 1.0);
    EXPECT_TRUE(badge.isPulsing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !badge.isPulsing(); }, 3000));
    EXPECT_DOUBLE_EQ(badge.currentScale(), 1.0);
}

TEST(PulsingUnreadBadge, ZeroDrawsNothingAsCapsuleAndTheBareIconAsBadge) {
    PulsingUnreadBadge pill(PulsingUnreadBadge::Form::pill, 0);
    EXPECT_TRUE(pill.drawsNothing());
    EXPECT_EQ(pill.sizeHint(), QSize(0, 0));
    PulsingUnreadBadge icon(PulsingUnreadBadge::Form::icon, 0);
    EXPECT_FALSE(icon.drawsNothing());
    EXPECT_GT(icon.sizeHint().width(), 0);
    pill.setCount(4);
    EXPECT_FALSE(pill.drawsNothing());
    EXPECT_GT(pill.sizeHint().width(), 0);
}

RoutePage page(quint64 id) {
    RoutePage p;
    p.id = id;
    return p;
}

TEST(NavigationPulse, TracksTheTopPageAndNotifiesEveryTime) {
    NavigationPulse pulse;
    QSignalSpy changed(&pulse, &NavigationPulse::changed);
    EXPECT_FALSE(pulse.currentRoute().has_value());
    const RoutePage a = page(1), b = page(2), c = page(3);
    pulse.didPush(a, nullptr);
    pulse.didPush(b, &a);
    EXPECT_EQ(pulse.currentRoute()->id, 2u);
    pulse.didPop(b, &a);
    EXPECT_EQ(pulse.currentRoute()->id, 1u);
    EXPECT_EQ(changed.count(), 3);

    pulse.didRemove(c, &a);  // not the top page: unchanged, still told
    EXPECT_EQ(pulse.currentRoute()->id, 1u);
    EXPECT_EQ(changed.count(), 4);
    pulse.didReplace(c, b);  // replacing another page: unchanged
    EXPECT_EQ(pulse.currentRoute()->id, 1u);
    pulse.didReplace(c, a);
    EXPECT_EQ(pulse.currentRoute()->id, 3u);
    pulse.didRemove(c, nullptr);
    EXPECT_FALSE(pulse.currentRoute().has_value());
    EXPECT_EQ(changed.count(), 7);
}

// Each container's main router reports to that container's pulse: a router observed by one
// program's pulse leaves another program's pulse untouched.
TEST(NavigationPulse, EachContainerHasItsOwnPulse) {
    std::vector<RouteEntry> routes(2);
    routes[0].path = QStringLiteral("/");
    routes[0].builder = [](const RouteState&) { return new QWidget; };
    routes[1].path = QStringLiteral("/clients");
    routes[1].builder = [](const RouteState&) { return new QWidget; };
    ProviderContainer first;
    ProviderContainer second;
    const std::shared_ptr<NavigationPulse> pulse = first.read(navigationPulseProvider);
    const std::shared_ptr<NavigationPulse> otherPulse = second.read(navigationPulseProvider);
    ASSERT_NE(pulse, otherPulse);
    EXPECT_EQ(first.read(navigationPulseProvider), pulse) << "one pulse for the life of its container";
    QSignalSpy changed(pulse.get(), &NavigationPulse::changed);
    QSignalSpy otherChanged(otherPulse.get(), &NavigationPulse::changed);

    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    config.observers.push_back(pulse.get());
    Router router(std::move(config));
    router.push(QStringLiteral("/clients"));
    QCoreApplication::processEvents();
    EXPECT_GE(changed.count(), 1);
    ASSERT_TRUE(pulse->currentRoute().has_value());
    EXPECT_EQ(otherChanged.count(), 0);
    EXPECT_FALSE(otherPulse->currentRoute().has_value());
}

TEST(WideContentCap, CentresAtMost1600) {
    EXPECT_EQ(WideContentCap::childRect(QSize(1400, 500), 1600), QRect(0, 0, 1400, 500));
    EXPECT_EQ(WideContentCap::childRect(QSize(2000, 500), 1600), QRect(200, 0, 1600, 500));
    WideContentCap cap(new QLabel(QStringLiteral("detail")));
    cap.resize(2000, 300);
    cap.show();
    EXPECT_EQ(cap.child()->geometry(), QRect(200, 0, 1600, 300));
}

struct ScrollAwayFixture {
    QWidget window;
    QLabel* header = nullptr;
    QListWidget* list = nullptr;
    ScrollAwayHeader* view = nullptr;

    explicit ScrollAwayFixture(int width) {
        header = new QLabel(QStringLiteral("filters"));
        header->setFixedHeight(60);
        list = new QListWidget;
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int i = 0; i < 200; ++i)
            list->addItem(QStringLiteral("row %1").arg(i));
        view = new ScrollAwayHeader({nullptr, header}, list, &window);
        window.resize(width, 400);
        view->resize(width, 400);
        window.show();
    }
};

TEST(ScrollAwayHeader, HeadersScrollAwayOnlyBelowTheBreakpoint) {
    ScrollAwayFixture narrow(599);
    EXPECT_EQ(narrow.view->headerCount(), 1);
    ASSERT_TRUE(narrow.view->headersScrollAway());
    EXPECT_EQ(narrow.view->scrollBy(40), 40);
    EXPECT_EQ(narrow.list->verticalScrollBar()->value(), 0);  // the headers go first
    EXPECT_EQ(narrow.view->scrollBy(50), 20);
    EXPECT_EQ(narrow.view->headerOffset(), 60);
    EXPECT_EQ(narrow.list->verticalScrollBar()->value(), 30);
    EXPECT_EQ(narrow.header->mapTo(narrow.view, QPoint(0, narrow.header->height() - 1)).y(), -1);
    // Upwards the body comes back first, then the headers.
    EXPECT_EQ(narrow.view->scrollBy(-50), -20);
    EXPECT_EQ(narrow.list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(narrow.view->headerOffset(), 40);

    ScrollAwayFixture wide(600);
    EXPECT_FALSE(wide.view->headersScrollAway());
    EXPECT_EQ(wide.view->scrollBy(40), 0);
    EXPECT_EQ(wide.view->headerOffset(), 0);
    EXPECT_EQ(wide.list->verticalScrollBar()->value(), 40);
}

TEST(ScrollAwayHeader, OnlyAbsentHeadersShowTheBodyAlone) {
    QWidget window;
    auto* body = new QLabel(QStringLiteral("body"));
    auto* view = new ScrollAwayHeader({nullptr, nullptr}, body, &window);
    window.resize(500, 300);
    view->resize(500, 300);
    window.show();
    EXPECT_EQ(view->headerCount(), 0);
    EXPECT_EQ(body->geometry(), QRect(0, 0, 500, 300));
}

TEST(LazySection, BuildsOnceScrolledIntoViewAndKeepsItsContent) {
    QScrollArea area;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* spacer = new QWidget;
    spacer->setFixedHeight(1000);
    layout->addWidget(spacer);
    int builds = 0;
    auto* lazy = new LazySection(QStringLiteral("billing"), [&] {
        ++builds;
        auto* card = new QLabel(QStringLiteral("billing"));
        card->setFixedHeight(100);
        return card;
    });
    layout->addWidget(lazy);
    area.setWidget(column);
    area.setWidgetResizable(true);
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QTest::qWait(20);
    EXPECT_FALSE(lazy->isShown());
    EXPECT_EQ(lazy->probeKey(), QStringLiteral("lazy_billing"));

    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lazy->isShown(); }, 2000));
    EXPECT_EQ(builds, 1);
    area.verticalScrollBar()->setValue(0);
    QTest::qWait(20);
    EXPECT_TRUE(lazy->isShown());
    EXPECT_NE(lazy->content(), nullptr);
    EXPECT_EQ(builds, 1);

    LazySection unnamed(QString(), [] { return new QLabel; });
    EXPECT_TRUE(unnamed.probeKey().startsWith(QStringLiteral("lazy_")));
    EXPECT_GT(unnamed.probeKey().size(), 5);
}

TEST(SafeSetState, DoesNothingOnceTheViewIsGone) {
    auto* dialog = new QWidget;
    int updates = 0;
    int rebuilds = 0;
    SafeSetState setState(dialog, [&] { ++rebuilds; });
    EXPECT_TRUE(setState([&] { ++updates; }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(rebuilds, 1);
    delete dialog;
    EXPECT_FALSE(setState.mounted());
    EXPECT_FALSE(setState([&] { ++updates; }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(rebuilds, 1);
}

}  // namespace
}  // namespace calvora
