#include "presentation/common/dialogs/loading_overlay.h"

#include "presentation/common/states/app_loader.h"
#include "support/qt_printers.h"

#include "dialog_test_window.h"

#include <QLabel>

#include <chrono>

namespace calvora {
namespace {

using namespace std::chrono_literals;

class LoadingOverlayTest : public testing::DialogTestWindow {
protected:
    OverlayRoute* overlay() const {
        return window()->findChild<OverlayRoute*>(QStringLiteral("calvora_loading_overlay"));
    }
    bool shown() const {
        OverlayRoute* route = overlay();
        return route && route->isActive();
    }

    ManualTimerSource timers_;
};

TEST_F(LoadingOverlayTest, ShowsOnlyBetweenTheDelayAndTheTimeout) {
    auto close = showLoadingOverlay(
        screen(), {.message = QStringLiteral("Generating…"), .rootNavigator = true, .timers = &timers_});
    timers_.advance(399ms);
    EXPECT_FALSE(shown());
    timers_.advance(1ms);
    ASSERT_TRUE(shown());
    auto* loader = overlay()->content()->findChild<AppLoader*>();
    auto* asLoader = qobject_cast<AppLoader*>(overlay()->content());
    AppLoader* shownLoader = asLoader ? asLoader : loader;
    ASSERT_NE(shownLoader, nullptr);
    EXPECT_EQ(shownLoader->loader()->loaderSize(), 60);
    ASSERT_NE(shownLoader->messageLabel(), nullptr);
    EXPECT_EQ(shownLoader->messageLabel()->text(), QStringLiteral("Generating…"));

    timers_.advance(4599ms);
    EXPECT_TRUE(shown());
    timers_.advance(1ms);
    EXPECT_FALSE(shown());
    close();
    close();
    EXPECT_EQ(timers_.pendingCount(), 0);
}

TEST_F(LoadingOverlayTest, ClosedBeforeTheDelayNeverShows) {
    auto close = showLoadingOverlay(screen(), {.timers = &timers_});
    timers_.advance(100ms);
    close();
    timers_.advance(10s);
    EXPECT_EQ(overlay(), nullptr);
    close();
    EXPECT_EQ(rootNavigator()->routes().size(), 0);
}

TEST_F(LoadingOverlayTest, BackKeyDoesNotCloseItAndCloseRemovesItUnderAnotherRoute) {
    auto close = showLoadingOverlay(screen(), {.rootNavigator = true, .timeout = 120s, .timers = &timers_});
    timers_.advance(400ms);
    ASSERT_TRUE(shown());
    QTest::keyClick(overlay(), Qt::Key_Escape);
    QTest::mouseClick(overlay(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(shown());

    auto* above = new OverlayRoute({}, new QLabel(QStringLiteral("above")));
    rootNavigator()->push(above, screen());
    close();
    EXPECT_FALSE(shown());
    EXPECT_EQ(rootNavigator()->topRoute(), above);
    EXPECT_EQ(rootNavigator()->routes().size(), 1);
}

TEST_F(LoadingOverlayTest, RemovedBySomeoneElseEndsTheCall) {
    auto close = showLoadingOverlay(screen(), {.timers = &timers_});
    timers_.advance(400ms);
    ASSERT_TRUE(shown());
    rootNavigator()->removeRoute(overlay());
    EXPECT_EQ(timers_.pendingCount(), 0) << "the time-out is cancelled";
    close();
}

TEST_F(LoadingOverlayTest, ContextGoneBeforeTheDelayShowsNothing) {
    auto* doomed = new QWidget(screen());
    auto close = showLoadingOverlay(doomed, {.timers = &timers_});
    delete doomed;
    timers_.advance(10s);
    EXPECT_EQ(overlay(), nullptr);
    close();
}

}  // namespace
}  // namespace calvora
