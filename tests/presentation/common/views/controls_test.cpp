#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "presentation/common/views/action_views.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/info_rows.h"
#include "presentation/common/views/layout_views.h"
#include "presentation/common/views/view_kit.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

// Records the haptic signals of the controls under its container and, for the awaited
// ones, lets a test see that the action waits for the signal to finish.
class HapticRecorder : public ::testing::Test {
protected:
    void TearDown() override {
        // Signals started without waiting finish before the recorder goes.
        EXPECT_TRUE(QTest::qWaitFor([this] { return pending_ == 0; }, 2000));
    }

    // Puts `control` under the recording container.
    void attach(QWidget& control) { attachContainer(&control, container); }

    std::vector<HapticKind> signals_;
    int pending_ = 0;
    ProviderContainer container{ContainerOptions{
        .overrides = {hapticHandlerProvider.overrideWithValue([this](HapticKind kind) -> QCoro::Task<> {
            signals_.push_back(kind);
            ++pending_;
            auto wait = delay(Milliseconds(30));
            co_await wait;
            --pending_;
        })}}};
};

using HapticControls = HapticRecorder;

TEST_F(HapticControls, ButtonWithoutActionIsDisabledAndSilent) {
    HapticButton idle(QStringLiteral("Save"), {});
    attach(idle);
    EXPECT_FALSE(idle.isEnabled());
    idle.click();
    EXPECT_TRUE(signals_.empty());

    int ran = 0;
    HapticButton save(QStringLiteral("Save"), [&] { ++ran; });
    attach(save);
    save.click();
    EXPECT_EQ(ran, 1);  // the action does not wait for the signal
    EXPECT_EQ(signals_, (std::vector<HapticKind>{HapticKind::lightImpact}));

    // A control under another container signals through that one's handler only.
    std::vector<HapticKind> elsewhere;
    ProviderContainer other{ContainerOptions{
        .overrides = {hapticHandlerProvider.overrideWithValue([&elsewhere](HapticKind kind) -> QCoro::Task<> {
            elsewhere.push_back(kind);
            co_return;
        })}}};
    HapticButton there(QStringLiteral("Save"), [&] { ++ran; });
    attachContainer(&there, other);
    there.click();
    EXPECT_EQ(elsewhere, (std::vector<HapticKind>{HapticKind::lightImpact}));
    EXPECT_EQ(signals_.size(), 1u);
}

TEST_F(HapticControls, ChipsAskForTheOppositeWithASelectionClick) {
    std::vector<bool> asked;
    HapticChip selected(QStringLiteral("Overdue"), true, [&](bool on) { asked.push_back(on); });
    HapticChoiceChip unselected(QStringLiteral("All"), false, [&](bool on) { asked.push_back(on); });
    attach(selected);
    attach(unselected);
    selected.click();
    unselected.click();
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    EXPECT_EQ(signals_, (std::vector<HapticKind>{HapticKind::selectionClick, HapticKind::selectionClick}));
}

TEST_F(HapticControls, DismissibleWaitsForTheErrorSignalBeforeRemoving) {
    std::vector<int> dismissedWhilePending;
    auto* card = new QLabel(QStringLiteral("notification"));
    HapticDismissible item(card, [&](DismissDirection) { dismissedWhilePending.push_back(pending_); });
    attach(item);
    item.resize(300, 60);
    item.show();
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(280, 30));
    QTest::mouseMove(card, QPoint(100, 30));
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(100, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dismissedWhilePending.empty(); }, 2000));
    EXPECT_EQ(signals_, (std::vector<HapticKind>{HapticKind::error}));
    EXPECT_EQ(dismissedWhilePending, (std::vector<int>{0}));
}

TEST_F(HapticControls, ShortSwipeSpringsBack) {
    bool dismissed = false;
    auto* card = new QLabel(QStringLiteral("notification"));
    HapticDismissible item(card, [&](DismissDirection) { dismissed = true; });
    attach(item);
    item.resize(300, 60);
    item.show();
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(280, 30));
    QTest::mouseMove(card, QPoint(240, 30));
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(240, 30));
    QTest::qWait(60);
    EXPECT_FALSE(dismissed);
    EXPECT_EQ(item.dragOffset(), 0);
    EXPECT_TRUE(signals_.empty());
}

TEST_F(HapticControls, RefreshIndicatorSpinsUntilTheRefreshCompletes) {
    bool finished = false;
    auto* list = new QListWidget;
    HapticRefreshIndicator indicator(list, [&]() -> QCoro::Task<> {
        auto work = delay(Milliseconds(200));
        co_await work;
        finished = true;
    });
    attach(indicator);
    indicator.resize(200, 200);
    indicator.show();
    auto refresh = indicator.refresh();
    EXPECT_TRUE(indicator.isRefreshing());
    runTask(std::move(refresh));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(indicator.isRefreshing());
    EXPECT_EQ(signals_, (std::vector<HapticKind>{HapticKind::mediumImpact}));
}

TEST(LabeledIconAction, LabelFromAWindowWidthOf900) {
    for (auto [width, label] : {std::pair{899, false}, std::pair{900, true}}) {
        QWidget window;
        window.resize(width, 200);
        auto* action =
            new LabeledIconAction(displayIcon(DisplayIcon::filterList), QStringLiteral("Filter"), {}, &window);
        window.show();
        EXPECT_EQ(action->showsLabel(), label) << width;
        EXPECT_EQ(action->textButton()->isVisible(), label) << width;
        EXPECT_EQ(action->iconButton()->isVisible(), !label) << width;
        EXPECT_EQ(action->iconButton()->toolTip(), QStringLiteral("Filter"));
    }
}

TEST(SaveButtonBar, SavingDisablesTheButtonAndWidthsFollowTheBar) {
    int saves = 0;
    SaveButtonBar bar([&] { ++saves; });
    bar.resize(800, 80);
    bar.show();
    bar.button()->click();
    EXPECT_EQ(saves, 1);
    bar.setSaving(true);
    EXPECT_FALSE(bar.button()->isEnabled());
    bar.button()->click();
    EXPECT_EQ(saves, 1);
    bar.setSaving(false);
    EXPECT_TRUE(bar.button()->isEnabled());
    EXPECT_EQ(bar.button()->text(), QStringLiteral("Save"));

    EXPECT_DOUBLE_EQ(SaveButtonBar::buttonWidthFor(599), 567);
    EXPECT_DOUBLE_EQ(SaveButtonBar::buttonWidthFor(600), 320);
    EXPECT_DOUBLE_EQ(SaveButtonBar::buttonWidthFor(1200), 320);
    EXPECT_EQ(bar.button()->width(), 320);
}

TEST(ContextMenuRegion, RightClickRunsTheActionAndWithoutOneNothingHappens) {
    std::vector<QPoint> asked;
    ContextMenuRegion region(new QLabel(QStringLiteral("quote")), [&](const QPoint& p) { asked.push_back(p); });
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
    QApplication::sendEvent(&region, &mouse);
    EXPECT_EQ(asked, (std::vector<QPoint>{QPoint(105, 205)}));

    ContextMenuRegion plain(new QLabel(QStringLiteral("quote")), {});
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
    QApplication::sendEvent(&plain, &again);
    EXPECT_FALSE(again.isAccepted());
}

TEST(InfoRows, CopyButtonOnlyForNonBlankCopyableValues) {
    InfoRowOptions copyable;
    copyable.copyable = true;
    InfoRow blank(QStringLiteral("Phone"), QStringLiteral("   "), displayIcon(DisplayIcon::badge), copyable);
    EXPECT_EQ(blank.copyButton(), nullptr);
    InfoRow plain(QStringLiteral("Phone"), QStringLiteral("555"), displayIcon(DisplayIcon::badge));
    EXPECT_EQ(plain.copyButton(), nullptr);

    InfoRow phone(QStringLiteral("Phone"), QStringLiteral("555-0101"), displayIcon(DisplayIcon::badge), copyable);
    ASSERT_NE(phone.copyButton(), nullptr);
    phone.copyButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() == QStringLiteral("555-0101"); }, 2000));

    int taps = 0;
    InfoRowOptions tappable;
    tappable.onTap = [&] { ++taps; };
    InfoRow link(QStringLiteral("Client"), QStringLiteral("Ana"), displayIcon(DisplayIcon::personOutline), tappable);
    link.resize(200, 40);
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(taps, 1);
}

TEST(InfoRows, DetailRowWithoutLabelWidthShowsNoLabel) {
    DetailRowOptions none;
    none.labelWidth = 0;
    DetailRow bare(QStringLiteral("Supplier"), QStringLiteral("Stone Co"), none);
    EXPECT_EQ(bare.labelView(), nullptr);
    DetailRowOptions wide;
    wide.labelWidth = 130;
    wide.valueColor = QColor::fromRgba(0xFF4CAF50);
    DetailRow row(QStringLiteral("Supplier"), QStringLiteral("Stone Co"), wide);
    ASSERT_NE(row.labelView(), nullptr);
    EXPECT_EQ(row.labelView()->width(), 130);
    EXPECT_EQ(row.valueView()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(row.valueView()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF4CAF50));
}

TEST(InfoRows, SummaryRowAndIconLineColours) {
    IconInfoLine plain(displayIcon(DisplayIcon::badge), QStringLiteral("120 x 65 in"));
    EXPECT_EQ(plain.effectiveColor(), SchemeRoles::mutedText(AppTheme::lightTheme().colorScheme));
    IconInfoLine stock(displayIcon(DisplayIcon::badge), QStringLiteral("4 in stock"), QColor::fromRgba(0xFF4CAF50));
    EXPECT_EQ(stock.effectiveColor(), QColor::fromRgba(0xFF4CAF50));
    SummaryInfoRow zones(QStringLiteral("Zones"), QStringLiteral("3"));
    EXPECT_EQ(zones.valueView()->font().weight(), QFont::DemiBold);
}

TEST(ResizeGrip, ReportsEachDragStep) {
    ResizeGrip grip(Qt::SizeFDiagCursor);
    grip.resize(12, 12);
    QSignalSpy steps(&grip, &ResizeGrip::dragged);
    QTest::mousePress(&grip, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&grip, QPoint(9, 7));
    QTest::mouseRelease(&grip, Qt::LeftButton, {}, QPoint(9, 7));
    ASSERT_EQ(steps.count(), 1);
    EXPECT_EQ(steps.first().first().toPointF(), QPointF(4, 2));
    EXPECT_EQ(grip.cursor().shape(), Qt::SizeFDiagCursor);
}

}  // namespace
}  // namespace calvora
