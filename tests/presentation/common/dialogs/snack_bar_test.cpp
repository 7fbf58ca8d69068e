#include "presentation/common/dialogs/clipboard_helper.h"
#include "presentation/common/dialogs/snack_bar_helper.h"

#include "core/async/run_task.h"
#include "core/async/timer_source.h"
#include "core/errors/app_exception.h"
#include "presentation/common/overlay/status_colors.h"
#include "support/qt_printers.h"

#include "dialog_test_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <chrono>
#include <stdexcept>

namespace calvora {
namespace {

using namespace std::chrono_literals;

class SnackBarTest : public testing::DialogTestWindow {
protected:
    void SetUp() override {
        DialogTestWindow::SetUp();
        host_ = SnackBarHost::install(window());
        host_->setTimerSource(&timers_);
    }

    SnackBar* current() const { return host_->current(); }

    ManualTimerSource timers_;
    SnackBarHost* host_ = nullptr;
};

TEST_F(SnackBarTest, NextMessageReplacesTheCurrentOneAtOnce) {
    SnackBarHelper::showError(screen(), QStringLiteral("first"), {.action = std::nullopt, .duration = 60s});
    QPointer<SnackBar> first = current();
    ASSERT_TRUE(first);
    SnackBarHelper::showSuccess(screen(), QStringLiteral("second"));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->text(), QStringLiteral("second"));
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    // The first one's long duration plays no part any more: the second goes after its 3 s.
    timers_.advance(3s);
    EXPECT_EQ(current(), nullptr);
    testing::DialogTestWindow::settle();
    EXPECT_TRUE(first.isNull());
}

TEST_F(SnackBarTest, EachKindGoesAfterItsDurationUnlessItCarriesAnAction) {
    struct Case {
        const char* name;
        std::function<void(QWidget*, bool withAction)> show;
        std::chrono::milliseconds duration;
        bool mayCarryAction;
    };
    const SnackBarAction action{QStringLiteral("Undo"), [] {}};
    const std::vector<Case> cases = {
        {"error",
         [&](QWidget* w, bool a) {
             SnackBarHelper::showError(w, QStringLiteral("e"), {.action = a ? std::optional(action) : std::nullopt});
         },
         4s, true},
        {"success",
         [&](QWidget* w, bool a) {
             SnackBarHelper::showSuccess(w, QStringLiteral("s"), {.action = a ? std::optional(action) : std::nullopt});
         },
         3s, true},
        {"plain",
         [&](QWidget* w, bool a) {
             SnackBarHelper::show(w, QStringLiteral("p"), {.action = a ? std::optional(action) : std::nullopt});
         },
         3s, true},
        {"warning", [](QWidget* w, bool) { SnackBarHelper::showWarning(w, QStringLiteral("w")); }, 3s, false},
        {"info", [](QWidget* w, bool) { SnackBarHelper::showInfo(w, QStringLiteral("i")); }, 3s, false},
        {"loading", [](QWidget* w, bool) { SnackBarHelper::showLoading(w, QStringLiteral("l")); }, 30s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(screen(), false);
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->duration(), c.duration);
        timers_.advance(c.duration - 1ms);
        EXPECT_NE(current(), nullptr) << "gone too early";
        timers_.advance(1ms);
        EXPECT_EQ(current(), nullptr) << "still there after its duration";

        if (c.mayCarryAction) {
            c.show(screen(), true);
            ASSERT_NE(current(), nullptr);
            EXPECT_TRUE(current()->hasAction());
            timers_.advance(c.duration * 10);
            EXPECT_NE(current(), nullptr) << "a message with an action stays until dismissed";
            host_->hideCurrent();
        }
    }
}

TEST_F(SnackBarTest, ColouredKindsUseTheirColoursIconsAndMargins) {
    SnackBarHelper::showError(screen(), QStringLiteral("x"));
    EXPECT_EQ(current()->background(), StatusColors::failure());
    EXPECT_EQ(current()->background().rgba(), 0xFFE53935u);
    EXPECT_EQ(current()->outerMargins(), QMargins(16, 0, 16, 88));
    const QRect bar = current()->geometry();
    EXPECT_EQ(bar.left(), 16);
    EXPECT_EQ(window()->width() - bar.right() - 1, 16);
    EXPECT_EQ(window()->height() - bar.bottom() - 1, 88);

    SnackBarHelper::showSuccess(screen(), QStringLiteral("x"));
    EXPECT_EQ(current()->background().rgba(), 0xFF4CAF50u);
    SnackBarHelper::showWarning(screen(), QStringLiteral("x"));
    EXPECT_EQ(current()->background().rgba(), 0xFFFFA726u);
    SnackBarHelper::showInfo(screen(), QStringLiteral("x"));
    EXPECT_EQ(current()->background().rgba(), 0xFF586F7Du);
    EXPECT_NE(current()->closeButton(), nullptr);
    SnackBarHelper::showLoading(screen(), QStringLiteral("x"));
    EXPECT_EQ(current()->closeButton(), nullptr);
}

TEST_F(SnackBarTest, CloseButtonAndActionDismiss) {
    int undone = 0;
    SnackBarHelper::showSuccess(screen(), QStringLiteral("Deleted"),
                                {.action = SnackBarAction{QStringLiteral("Undo"), [&] { ++undone; }}});
    ASSERT_NE(current()->actionButton(), nullptr);
    QTest::mouseClick(current()->actionButton(), Qt::LeftButton);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(current(), nullptr);

    SnackBarHelper::showError(screen(), QStringLiteral("Oops"));
    QTest::mouseClick(current()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(current(), nullptr);
}

TEST_F(SnackBarTest, FailureShortcutsShowTheErrorTextOrTheFallbackForSixSeconds) {
    SnackBarHelper::showDataFailure(screen(), std::exception_ptr(), QStringLiteral("Could not load"));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->text(), QStringLiteral("Could not load"));
    EXPECT_EQ(current()->kind(), SnackBarKind::error);
    EXPECT_EQ(current()->duration(), 6s);

    SnackBarHelper::showActionFailure(
        screen(), std::make_exception_ptr(AppException(QStringLiteral("Quote is locked"))), QStringLiteral("fallback"));
    EXPECT_EQ(current()->text(), QStringLiteral("Quote is locked"));
    EXPECT_EQ(current()->duration(), 6s);

    SnackBarHelper::showApiError(screen(), std::make_exception_ptr(42));
    EXPECT_EQ(current()->text(), QStringLiteral("An error occurred"));
    SnackBarHelper::showApiError(screen(), std::runtime_error("socket closed"));
    EXPECT_EQ(current()->text(), QStringLiteral("An error occurred"));
    EXPECT_EQ(current()->duration(), 6s);

    struct Result {
        std::exception_ptr failure;
        std::exception_ptr error() const { return failure; }
    };
    SnackBarHelper::showDataFailure(screen(), Result{}, QStringLiteral("typed fallback"));
    EXPECT_EQ(current()->text(), QStringLiteral("typed fallback"));

    SnackBarHelper::showAutoSaved(screen());
    EXPECT_EQ(current()->text(), QStringLiteral("Saved successfully"));
    EXPECT_EQ(current()->duration(), 2s);
}

TEST_F(SnackBarTest, MessagesFromADialogReachTheHostOfItsOpener) {
    auto* area = new QWidget(screen());
    SnackBarHost* areaHost = SnackBarHost::install(area);
    auto* route = new OverlayRoute({}, new QLabel(QStringLiteral("dialog")));
    rootNavigator()->push(route, area);
    SnackBarHelper::showInfo(route->content(), QStringLiteral("from the dialog"));
    ASSERT_NE(areaHost->current(), nullptr);
    EXPECT_EQ(areaHost->current()->text(), QStringLiteral("from the dialog"));
    EXPECT_EQ(current(), nullptr);
}

TEST_F(SnackBarTest, ClipboardCopyConfirmsWithTheDefaultText) {
    runTask(ClipboardHelper::copy(screen(), QStringLiteral("INV-0042")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("INV-0042"));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->text(), QStringLiteral("Copied to clipboard"));
    EXPECT_EQ(current()->kind(), SnackBarKind::success);
    EXPECT_EQ(current()->duration(), 2s);

    runTask(ClipboardHelper::copy(screen(), QStringLiteral("x"), QStringLiteral("Link copied")));
    EXPECT_EQ(current()->text(), QStringLiteral("Link copied"));
}

}  // namespace
}  // namespace calvora
