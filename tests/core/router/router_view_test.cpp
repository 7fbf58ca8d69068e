#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <stdexcept>

#include "core/router/router.h"
#include "core/router/router_view.h"
#include "router_test_support.h"

namespace calvora {
namespace {

using router_test::BuildLog;
using router_test::frameShell;
using router_test::labelRoute;
using router_test::sampleTable;

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whether `widget` would be on screen if `view` were: it and every parent up to the view.
bool shownIn(const QWidget* widget, const QWidget* view) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == view) {
            return true;
        }
        if (w->isHidden()) {
            return false;
        }
    }
    return false;
}

struct RouterViewFixture : ::testing::Test {
    std::shared_ptr<BuildLog> log = std::make_shared<BuildLog>();
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    void start(const QString& location, std::shared_ptr<const RouteTable> table = nullptr) {
        RouterConfig config;
        config.table = table ? std::move(table) : sampleTable(log);
        config.initialLocation = location;
        router = std::make_unique<Router>(std::move(config));
        view = std::make_unique<RouterView>(router.get());
        view->resize(400, 300);
        view->show();
    }
    void TearDown() override {
        view.reset();
        router.reset();
        flushDeletes();
    }
    QLabel* current() const { return qobject_cast<QLabel*>(view->currentPage()); }
};

TEST_F(RouterViewFixture, ShowsTheTopPageAndKeepsTheOthersAlive) {
    start("/auth/login");
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->objectName(), "/auth/login");
    EXPECT_TRUE(shownIn(current(), view.get()));
    QPointer<QWidget> login = current();

    router->push("/splash");
    EXPECT_EQ(current()->objectName(), "/splash");
    EXPECT_TRUE(shownIn(current(), view.get()));
    ASSERT_FALSE(login.isNull()) << "the page below stays alive";
    EXPECT_FALSE(shownIn(login, view.get()));

    router->pop();
    flushDeletes();
    EXPECT_EQ(current(), login.data()) << "the page below is shown again, not rebuilt";
    EXPECT_TRUE(shownIn(login, view.get()));
    EXPECT_EQ(log->pages["/auth/login"], 1);
    EXPECT_EQ(log->pages["/splash"], 1);
}

TEST_F(RouterViewFixture, PagesThatLeaveAreDeleted) {
    start("/auth/login");
    QPointer<QWidget> login = current();
    router->go("/splash");
    flushDeletes();
    EXPECT_TRUE(login.isNull());
    EXPECT_EQ(current()->objectName(), "/splash");
}

TEST_F(RouterViewFixture, ShellFrameWrapsItsPagesAndStaysAcrossThem) {
    start("/dashboard");
    QWidget* frame = view->findChild<QWidget*>("frame");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(frame->isAncestorOf(current())) << "the page is inside the frame";
    EXPECT_TRUE(shownIn(current(), view.get()));
    QPointer<QWidget> framePointer = frame;

    const char* moves[] = {"/clients", "/clients/detail/3", "/quotes"};
    for (const char* location : moves) {
        SCOPED_TRACE(location);
        router->go(location);
        flushDeletes();
        ASSERT_FALSE(framePointer.isNull());
        EXPECT_TRUE(frame->isAncestorOf(current()));
        EXPECT_EQ(current()->text(), location);
        EXPECT_TRUE(shownIn(current(), view.get()));
    }
    router->push("/dashboard");
    EXPECT_TRUE(frame->isAncestorOf(current()));
    EXPECT_EQ(log->frames["frame"], 1) << "one frame for all those pages";
    // The frame hears where its pages went.
    ASSERT_FALSE(log->updates.empty());
    EXPECT_EQ(log->updates.back(), std::make_pair(QString("frame"), QString("/dashboard")));

    // A page outside the shell covers the frame; going back shows the frame again.
    router->push("/auth/login");
    EXPECT_FALSE(frame->isAncestorOf(current()));
    EXPECT_FALSE(shownIn(frame, view.get()));
    router->pop();
    EXPECT_TRUE(shownIn(frame, view.get()));
    EXPECT_EQ(log->frames["frame"], 1);

    router->go("/auth/login");
    flushDeletes();
    EXPECT_TRUE(framePointer.isNull()) << "the frame goes with the last page of its shell";
}

TEST_F(RouterViewFixture, KeptPagesAreUpdatedNotRebuilt) {
    start("/clients/detail/1");
    QPointer<QWidget> detail = current();
    router->go("/clients/detail/2?tab=files");
    EXPECT_EQ(current(), detail.data());
    EXPECT_EQ(current()->text(), "/clients/detail/2?tab=files");
    EXPECT_EQ(log->pages["/clients/detail/:id"], 1);
    EXPECT_EQ(log->pages["/clients"], 1);

    // Pushed pages have keys of their own: the same location pushed twice builds twice.
    router->push("/clients/detail/2");
    router->push("/clients/detail/2");
    EXPECT_EQ(log->pages["/clients/detail/:id"], 3);
    router->pop();
    router->pop();
    EXPECT_EQ(current(), detail.data());
}

TEST_F(RouterViewFixture, ViewsOfTwoRoutersShowTheirOwnPages) {
    start("/dashboard");
    RouterConfig config;
    config.table = router->table();
    config.initialLocation = "/quotes";
    Router tabRouter(std::move(config));
    RouterView tabView(&tabRouter);

    tabRouter.go("/clients/detail/8");
    EXPECT_EQ(current()->objectName(), "/dashboard");
    auto* tabPage = qobject_cast<QLabel*>(tabView.currentPage());
    ASSERT_NE(tabPage, nullptr);
    EXPECT_EQ(tabPage->text(), "/clients/detail/8");
    EXPECT_EQ(RouterView::routerOf(tabPage), &tabRouter);
    EXPECT_EQ(RouterView::routerOf(current()), router.get());
    EXPECT_EQ(log->frames["frame"], 2) << "each router has its own frame";
}

TEST_F(RouterViewFixture, WidgetsFindTheirPage) {
    start("/dashboard");
    auto* child = new QPushButton(current());
    const auto id = RouterView::pageIdOf(child);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, router->contentPages().back()->id);
    EXPECT_EQ(view->pageWidget(*id), current());
    QWidget* frame = view->findChild<QWidget*>("frame");
    EXPECT_EQ(RouterView::pageIdOf(frame), router->pages().front().id);
    QWidget stray;
    EXPECT_FALSE(RouterView::pageIdOf(&stray).has_value());
    EXPECT_EQ(RouterView::routerOf(&stray), nullptr);
}

TEST_F(RouterViewFixture, PageThatNavigatesFromItsOwnButtonSurvivesTheCall) {
    auto table = [this] {
        std::vector<RouteEntry> routes;
        RouteEntry form = labelRoute(log, "/form");
        form.builder = [](const RouteState&) -> QWidget* {
            auto* button = new QPushButton("save");
            button->setObjectName("save");
            QObject::connect(button, &QPushButton::clicked, button, [button] {
                RouterView::routerOf(button)->go("/done");
                button->setText("saved");  // still alive: deletion waits for the event loop
            });
            return button;
        };
        routes.push_back(std::move(form));
        routes.push_back(labelRoute(log, "/done"));
        return std::make_shared<RouteTable>(std::move(routes));
    }();
    start("/form", table);
    auto* button = qobject_cast<QPushButton*>(view->currentPage());
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(router->location(), "/done");
    EXPECT_EQ(current()->objectName(), "/done");
}

TEST_F(RouterViewFixture, PageThatNavigatesWhileBeingBuiltIsFollowed) {
    Router* target = nullptr;
    std::vector<RouteEntry> routes;
    RouteEntry hop = labelRoute(log, "/hop");
    hop.builder = [&target](const RouteState&) -> QWidget* {
        target->go("/done");  // the router is idle here: this runs at once, mid-build
        return new QLabel("hop");
    };
    routes.push_back(std::move(hop));
    routes.push_back(labelRoute(log, "/done"));
    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    config.initialLocation = "/hop";
    router = std::make_unique<Router>(std::move(config));
    target = router.get();
    view = std::make_unique<RouterView>(router.get());
    flushDeletes();
    EXPECT_EQ(router->location(), "/done");
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->objectName(), "/done");
    EXPECT_EQ(view->findChildren<QLabel*>().size(), 1);
}

TEST_F(RouterViewFixture, FailingBuildersShowTheErrorPage) {
    std::vector<RouteEntry> routes;
    RouteEntry broken;
    broken.path = "/broken";
    broken.builder = [](const RouteState&) -> QWidget* { throw std::runtime_error("no data"); };
    routes.push_back(std::move(broken));
    RouteEntry empty;
    empty.path = "/empty";
    empty.builder = [](const RouteState&) -> QWidget* { return nullptr; };
    routes.push_back(std::move(empty));
    routes.push_back(shellRoute([](const RouteState&, QWidget*) -> QWidget* { throw std::runtime_error("frame"); },
                                {labelRoute(log, "/inside")}));
    auto table = std::make_shared<RouteTable>(std::move(routes));

    RouterConfig config;
    config.table = table;
    config.initialLocation = "/broken";
    QStringList errors;
    config.errorBuilder = [&errors](const RouteState& state) -> QWidget* {
        errors.append(state.error);
        auto* page = new QLabel(state.error);
        page->setObjectName("error");
        return page;
    };
    router = std::make_unique<Router>(std::move(config));
    view = std::make_unique<RouterView>(router.get());

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("no data")) << errors.front().toStdString();
    EXPECT_EQ(view->currentPage()->objectName(), "error");

    router->go("/empty");
    EXPECT_NE(view->currentPage(), nullptr) << "a builder giving nothing still leaves a page";

    router->go("/inside");
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->objectName(), "/inside") << "a failed frame still shows its pages";
    EXPECT_TRUE(shownIn(current(), view.get()));

    router->go("/missing");
    EXPECT_EQ(view->currentPage()->objectName(), "error");
    EXPECT_TRUE(errors.back().contains("no routes for location: /missing"));
}

TEST_F(RouterViewFixture, PlainErrorPageShowsLocationAndReason) {
    start("/nowhere");
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(current()->text().contains("/nowhere"));
    EXPECT_TRUE(current()->text().contains("no routes for location"));
    // A different failure is a different page.
    QPointer<QWidget> first = current();
    router->go("/elsewhere");
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(current()->text().contains("/elsewhere"));
}

}  // namespace
}  // namespace calvora
