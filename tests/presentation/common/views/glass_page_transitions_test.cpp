// The glass page transition: the builder hands its delegate the backdrop in place of the
// page, and on a router view the backdrop shows only while a page's own change runs.
#include <gtest/gtest.h>

#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/theme/seasonal_drifter.h"
#include "presentation/common/views/glass_page_transitions.h"
#include "presentation/common/views/glass_surfaces.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVariantAnimation>

#include <memory>

namespace calvora {
namespace {

void dropDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class RecordingDelegate : public PageTransitionsBuilder {
public:
    QWidget* buildTransitions(QWidget* page, QVariantAnimation* animation,
                              PageTransitionDirection direction) const override {
        *given = page;
        *givenAnimation = animation;
        *givenDirection = direction;
        return page;
    }
    int transitionDuration() const override { return 123; }

    std::shared_ptr<QWidget*> given = std::make_shared<QWidget*>(nullptr);
    std::shared_ptr<QVariantAnimation*> givenAnimation = std::make_shared<QVariantAnimation*>(nullptr);
    std::shared_ptr<PageTransitionDirection> givenDirection =
        std::make_shared<PageTransitionDirection>(PageTransitionDirection::push);
};

TEST(GlassPageTransitionsBuilder, HandsTheDelegateTheBackdropInPlaceOfThePage) {
    auto delegate = std::make_shared<RecordingDelegate>();
    const GlassPageTransitionsBuilder builder(delegate);
    EXPECT_EQ(builder.transitionDuration(), 123) << "the delegate decides the motion";

    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(50);
    auto* page = new QLabel(QStringLiteral("page"));
    page->resize(200, 100);
    std::unique_ptr<QWidget> shown(builder.buildTransitions(page, &animation, PageTransitionDirection::pop));

    auto* backdrop = qobject_cast<RouteGlassBackdrop*>(*delegate->given);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(shown.get(), backdrop) << "what the delegate built is what the builder gives";
    EXPECT_EQ(page->parentWidget(), backdrop);
    EXPECT_EQ(backdrop->size(), page->size());
    EXPECT_EQ(*delegate->givenAnimation, &animation);
    EXPECT_EQ(*delegate->givenDirection, PageTransitionDirection::pop);
    EXPECT_TRUE(backdrop->paintsBackdrop()) << "painted while the primary animation has not completed";
    emit animation.finished();
    EXPECT_FALSE(backdrop->paintsBackdrop());

    const auto themes = GlassPageTransitionsBuilder::forThemes();
    EXPECT_NE(dynamic_cast<const ZoomPageTransitionsBuilder*>(themes->delegate().get()), nullptr);
    EXPECT_EQ(themes, GlassPageTransitionsBuilder::forThemes()) << "one builder for light and dark";
}

TEST(ZoomPageTransitionsBuilder, ZoomsInOnPushAndOutInReverseOnPop) {
    struct Case {
        PageTransitionDirection direction;
        double value;
        double scale;
        double opacity;
    };
    const Case cases[] = {
        {PageTransitionDirection::push, 0.0, 0.85, 0.0}, {PageTransitionDirection::push, 0.6, -1, 1.0},
        {PageTransitionDirection::push, 1.0, 1.0, 1.0},  {PageTransitionDirection::pop, 1.0, 1.0, 1.0},
        {PageTransitionDirection::pop, 0.5, 0.95, 0.5},  {PageTransitionDirection::pop, 0.0, 0.90, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.direction == PageTransitionDirection::push ? "push " : "pop ")
                                        << c.value);
        if (c.scale >= 0) {
            EXPECT_NEAR(ZoomPageTransitionsBuilder::scaleAt(c.value, c.direction), c.scale, 1e-9);
        }
        EXPECT_NEAR(ZoomPageTransitionsBuilder::opacityAt(c.value, c.direction), c.opacity, 1e-9);
    }
    for (const auto direction : {PageTransitionDirection::push, PageTransitionDirection::pop}) {
        double last = 0;
        for (int step = 0; step <= 20; ++step) {
            const double scale = ZoomPageTransitionsBuilder::scaleAt(step / 20.0, direction);
            EXPECT_GE(scale, last) << "the page grows as the animation goes forward";
            last = scale;
        }
    }
}

struct GlassOnRouterView : ::testing::Test {
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    static RouteEntry page(const char* path) {
        RouteEntry entry;
        entry.path = QString::fromLatin1(path);
        entry.builder = [](const RouteState& state) -> QWidget* {
            auto* label = new QLabel(state.location());
            label->setObjectName(state.fullPath);
            return label;
        };
        return entry;
    }
    void SetUp() override {
        std::vector<RouteEntry> routes{page("/home"), page("/detail")};
        RouterConfig config;
        config.table = std::make_shared<RouteTable>(std::move(routes));
        config.initialLocation = QStringLiteral("/home");
        router = std::make_unique<Router>(std::move(config));
        view = std::make_unique<RouterView>(router.get());
        view->setPageTransitionsBuilder(GlassPageTransitionsBuilder::forThemes());
        view->resize(400, 300);
        view->show();
    }
    void TearDown() override {
        view.reset();
        router.reset();
        dropDeferred();
    }
    RouteGlassBackdrop* backdrop() const {
        QWidget* shown = view->transitionView();
        return shown ? qobject_cast<RouteGlassBackdrop*>(shown) : nullptr;
    }
    void runTo(double value) {
        QVariantAnimation* animation = view->transitionAnimation();
        ASSERT_NE(animation, nullptr);
        animation->setCurrentTime(qRound(value * animation->duration()));
    }
    void complete() {
        QVariantAnimation* animation = view->transitionAnimation();
        ASSERT_NE(animation, nullptr);
        runTo(animation->direction() == QAbstractAnimation::Forward ? 1.0 : 0.0);
        emit animation->finished();
        dropDeferred();
    }
};

TEST_F(GlassOnRouterView, APushedPageZoomsInOverTheBackdropAndThenShowsWithoutIt) {
    router->push(QStringLiteral("/detail"));
    RouteGlassBackdrop* glass = backdrop();
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->paintsBackdrop());
    auto* zoom = qobject_cast<ZoomTransitionEffect*>(glass->graphicsEffect());
    ASSERT_NE(zoom, nullptr) << "the backdrop moves with the page";
    EXPECT_NEAR(zoom->scale(), 0.85, 1e-9);
    runTo(0.5);
    EXPECT_GT(zoom->scale(), 0.85);
    EXPECT_LT(zoom->scale(), 1.0);
    EXPECT_EQ(view->grab().size(), view->size()) << "the change paints";

    complete();
    EXPECT_EQ(view->transitionView(), nullptr);
    EXPECT_TRUE(view->findChildren<RouteGlassBackdrop*>().isEmpty()) << "the page at rest lies on no backdrop";
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("/detail"));
    EXPECT_EQ(view->currentPage()->graphicsEffect(), nullptr) << "the live page is never transformed";
}

TEST_F(GlassOnRouterView, APoppedPageLeavesOverTheBackdropDuringTheReverseAnimation) {
    router->push(QStringLiteral("/detail"));
    complete();
    ASSERT_TRUE(router->pop());
    RouteGlassBackdrop* glass = backdrop();
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->paintsBackdrop());
    EXPECT_EQ(view->transitionAnimation()->direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("/home")) << "the page below is back, live";
    auto* zoom = qobject_cast<ZoomTransitionEffect*>(glass->graphicsEffect());
    ASSERT_NE(zoom, nullptr);
    EXPECT_NEAR(zoom->scale(), 1.0, 1e-9);
    runTo(0.3);
    EXPECT_TRUE(glass->paintsBackdrop()) << "still running backward";
    EXPECT_LT(zoom->scale(), 1.0);
    EXPECT_LT(zoom->opacity(), 1.0);
    complete();
    EXPECT_EQ(view->transitionView(), nullptr);
}

TEST_F(GlassOnRouterView, WithThePlatformsAnimationsOffPagesChangeAtOnce) {
    view->setPageTransitionsBuilder(GlassPageTransitionsBuilder::forThemes(true));
    router->push(QStringLiteral("/detail"));
    EXPECT_EQ(view->transitionView(), nullptr);
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("/detail"));
    ASSERT_TRUE(router->pop());
    EXPECT_EQ(view->transitionView(), nullptr);
}

}  // namespace
}  // namespace calvora
