// The router view's page-transition hook: which changes it animates, in which direction,
// over which place, and that the live page stays usable underneath.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/router/page_transitions_builder.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "router_test_support.h"

namespace calvora {
namespace {

using router_test::BuildLog;
using router_test::sampleTable;

struct SeenTransition {
    PageTransitionDirection direction;
    QSize pageSize;
    QAbstractAnimation::Direction animationDirection;
    double startValue;
};

// Records each call and shows the picture it was given as it is.
class RecordingTransitions : public PageTransitionsBuilder {
public:
    QWidget* buildTransitions(QWidget* page, QVariantAnimation* animation,
                              PageTransitionDirection direction) const override {
        seen->push_back({direction, page->size(), animation->direction(), animation->currentValue().toDouble()});
        return page;
    }
    int transitionDuration() const override { return duration; }

    std::shared_ptr<std::vector<SeenTransition>> seen = std::make_shared<std::vector<SeenTransition>>();
    int duration = 300;
};

struct RouterViewTransitionsTest : ::testing::Test {
    std::shared_ptr<BuildLog> log = std::make_shared<BuildLog>();
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;
    std::shared_ptr<RecordingTransitions> transitions = std::make_shared<RecordingTransitions>();

    void start(const QString& location, bool shown = true) {
        RouterConfig config;
        config.table = sampleTable(log);
        config.initialLocation = location;
        router = std::make_unique<Router>(std::move(config));
        view = std::make_unique<RouterView>(router.get());
        view->setPageTransitionsBuilder(transitions);
        view->resize(400, 300);
        if (shown) {
            view->show();
        }
    }
    void finish() {
        if (QVariantAnimation* animation = view->transitionAnimation()) {
            animation->setCurrentTime(animation->direction() == QAbstractAnimation::Forward ? animation->duration()
                                                                                            : 0);
            animation->stop();
            // A stopped animation reports no end; the view ends the change on `finished`.
            emit animation->finished();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void TearDown() override {
        view.reset();
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RouterViewTransitionsTest, PushAndPopAreAnimatedOverThePagesPlaceAndEndClean) {
    start(QStringLiteral("/splash"));
    EXPECT_TRUE(transitions->seen->empty()) << "the first page just appears";

    router->push(QStringLiteral("/auth/login"));
    ASSERT_EQ(transitions->seen->size(), 1u);
    EXPECT_EQ(transitions->seen->at(0).direction, PageTransitionDirection::push);
    EXPECT_EQ(transitions->seen->at(0).animationDirection, QAbstractAnimation::Forward);
    EXPECT_EQ(transitions->seen->at(0).pageSize, view->currentPage()->size());
    QWidget* stage = view->transitionView() ? view->transitionView()->parentWidget() : nullptr;
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->geometry(), QRect(view->currentPage()->mapTo(view.get(), QPoint()), view->currentPage()->size()));
    EXPECT_TRUE(stage->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the pointer reaches the live page";
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("/auth/login")) << "the live page is in place at once";
    EXPECT_EQ(view->transitionAnimation()->state(), QAbstractAnimation::Running);

    finish();
    EXPECT_EQ(view->transitionView(), nullptr);
    EXPECT_EQ(view->transitionAnimation(), nullptr);
    EXPECT_TRUE(view->findChildren<QWidget*>(QStringLiteral("pageTransitionStage")).isEmpty());

    ASSERT_TRUE(router->pop());
    ASSERT_EQ(transitions->seen->size(), 2u);
    const SeenTransition& pop = transitions->seen->at(1);
    EXPECT_EQ(pop.direction, PageTransitionDirection::pop);
    EXPECT_EQ(pop.animationDirection, QAbstractAnimation::Backward);
    EXPECT_DOUBLE_EQ(pop.startValue, 1.0) << "a pop starts from the end";
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("/splash"));
    finish();
    EXPECT_EQ(view->transitionView(), nullptr);
}

TEST_F(RouterViewTransitionsTest, ChangesWithoutANewTopPageHiddenViewsAndZeroDurationsAreNotAnimated) {
    start(QStringLiteral("/clients"));
    router->go(QStringLiteral("/clients?tab=2"));  // the same page, updated
    EXPECT_TRUE(transitions->seen->empty());

    transitions->duration = 0;
    router->push(QStringLiteral("/quotes"));
    EXPECT_TRUE(transitions->seen->empty());
    EXPECT_EQ(view->transitionView(), nullptr);

    transitions->duration = 300;
    view->hide();
    router->push(QStringLiteral("/dashboard"));
    EXPECT_TRUE(transitions->seen->empty());
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("/dashboard"));
}

TEST_F(RouterViewTransitionsTest, ANewChangeEndsTheRunningOneAndFocusStaysOnTheLivePage) {
    RouteEntry form;
    form.path = QStringLiteral("/form");
    form.builder = [](const RouteState&) -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("/form"));
        auto* field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("field"));
        (new QVBoxLayout(page))->addWidget(field);
        return page;
    };
    std::vector<RouteEntry> routes;
    routes.push_back(router_test::labelRoute(log, "/splash"));
    routes.push_back(form);
    routes.push_back(router_test::labelRoute(log, "/quotes"));
    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    config.initialLocation = QStringLiteral("/splash");
    router = std::make_unique<Router>(std::move(config));
    view = std::make_unique<RouterView>(router.get());
    view->setPageTransitionsBuilder(transitions);
    view->resize(400, 300);
    view->show();
    view->activateWindow();

    router->push(QStringLiteral("/form"));
    auto* field = view->currentPage()->findChild<QLineEdit*>(QStringLiteral("field"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    EXPECT_EQ(view->focusWidget(), field) << "the field of the live page takes the focus during the change";
    QPointer<QWidget> firstStage = view->transitionView()->parentWidget();

    router->push(QStringLiteral("/quotes"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstStage.isNull()) << "the earlier change ended when the next began";
    EXPECT_EQ(transitions->seen->size(), 2u);
    EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("pageTransitionStage")).size(), 1);

    // The stage never takes the focus.
    for (QWidget* w = view->transitionView(); w; w = w->parentWidget() == view.get() ? nullptr : w->parentWidget()) {
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
    view->setPageTransitionsBuilder(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->transitionView(), nullptr) << "removing the builder ends the change";
}

}  // namespace
}  // namespace calvora
