#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/dialog_actions.h"
#include "presentation/common/dialogs/dialog_header.h"
#include "presentation/common/dialogs/info_banner.h"

#include "core/async/run_task.h"
#include "support/qt_printers.h"

#include "dialog_test_window.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

namespace calvora {
namespace {

class ConfirmationDialogTest : public testing::DialogTestWindow {
protected:
    ConfirmationDialog* dialog() const { return window()->findChild<ConfirmationDialog*>(); }
};

TEST_F(ConfirmationDialogTest, AnswersByHowTheDialogWasClosed) {
    struct Case {
        const char* name;
        std::function<void(ConfirmationDialog*, OverlayRoute*)> close;
        std::optional<bool> expected;
    };
    const std::vector<Case> cases = {
        {"confirm",
         [](ConfirmationDialog* d, OverlayRoute*) { QTest::mouseClick(d->actionRow()->buttons()[1], Qt::LeftButton); },
         true},
        {"cancel",
         [](ConfirmationDialog* d, OverlayRoute*) { QTest::mouseClick(d->actionRow()->buttons()[0], Qt::LeftButton); },
         false},
        {"escape", [](ConfirmationDialog*, OverlayRoute* r) { QTest::keyClick(r, Qt::Key_Escape); }, std::nullopt},
        {"click outside",
         [](ConfirmationDialog*, OverlayRoute* r) {
             QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = ConfirmationDialog::show(screen(), {.title = QStringLiteral("Send quote?"),
                                                          .message = QStringLiteral("The client gets an e-mail.")});
        ASSERT_NE(dialog(), nullptr);
        OverlayRoute* route = topRoute();
        ASSERT_NE(route, nullptr);
        c.close(dialog(), route);
        EXPECT_EQ(runTask(std::move(answer)), c.expected);
        settle();
        EXPECT_EQ(topRoute(), nullptr);
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(ConfirmationDialogTest, PresetsSetLabelTypeAndIcon) {
    auto answer = ConfirmationDialog::showDelete(screen(), QStringLiteral("Delete quote?"), QStringLiteral("Q-12"));
    ConfirmationDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), ConfirmationDialogType::destructive);
    EXPECT_EQ(d->actionRow()->buttons()[1]->text(), QStringLiteral("Delete"));
    EXPECT_EQ(d->actionRow()->buttons()[0]->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(d->actionRow()->actions()[1].isDestructive);
    EXPECT_TRUE(d->actionRow()->actions()[1].isPrimary);
    EXPECT_FALSE(d->actionRow()->actions()[0].isDestructive);
    ASSERT_NE(d->iconView(), nullptr);
    EXPECT_EQ(d->iconView()->icon(), AppIcon::deleteOutline);
    EXPECT_EQ(d->iconView()->color().rgba(), 0xFFE53935u);
    EXPECT_EQ(d->iconView()->iconSize(), 32);
    QTest::mouseClick(d->actionRow()->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(answer)), std::optional(true));
    settle();

    auto archive = ConfirmationDialog::showSoftDelete(screen(), QStringLiteral("Archive?"), QStringLiteral("x"));
    d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), ConfirmationDialogType::warning);
    EXPECT_EQ(d->actionRow()->buttons()[1]->text(), QStringLiteral("Archive"));
    EXPECT_FALSE(d->actionRow()->actions()[1].isDestructive);
    EXPECT_EQ(d->iconView()->icon(), AppIcon::archiveOutlined);
    EXPECT_EQ(d->iconView()->color().rgba(), 0xFFFFA726u);
    topRoute()->dismiss();
    EXPECT_EQ(runTask(std::move(archive)), std::nullopt);
    EXPECT_EQ(toString(ConfirmationDialogType::warning), QStringLiteral("ConfirmationDialogType.warning"));
}

TEST_F(ConfirmationDialogTest, DetailsBannerIsAWarningOnlyForDestructiveDialogs) {
    for (auto [type, expected] : {std::pair{ConfirmationDialogType::destructive, InfoBannerType::warning},
                                  std::pair{ConfirmationDialogType::warning, InfoBannerType::info},
                                  std::pair{ConfirmationDialogType::normal, InfoBannerType::info}}) {
        SCOPED_TRACE(toString(type).toStdString());
        DialogRoute* route =
            ConfirmationDialog::open(screen(), {.title = QStringLiteral("t"),
                                                .message = QStringLiteral("m"),
                                                .type = type,
                                                .details = QStringLiteral("All its payments go too.")});
        ConfirmationDialog* d = dialog();
        ASSERT_NE(d->detailsBanner(), nullptr);
        EXPECT_EQ(d->detailsBanner()->options().type, expected);
        ASSERT_NE(d->detailsBanner()->titleLabel(), nullptr);
        EXPECT_EQ(d->detailsBanner()->titleLabel()->text(), QStringLiteral("What happens next"));
        EXPECT_EQ(d->detailsBanner()->messageLabel()->text(), QStringLiteral("All its payments go too."));
        route->dismiss();
        settle();
    }
    ConfirmationDialog::open(screen(), {.title = QStringLiteral("t"), .message = QStringLiteral("m")});
    EXPECT_EQ(dialog()->detailsBanner(), nullptr);
    EXPECT_EQ(dialog()->iconView(), nullptr);
    EXPECT_EQ(dialog()->actionRow()->buttons()[1]->text(), QStringLiteral("Confirm"));
}

TEST_F(ConfirmationDialogTest, DialogActionsWidthRule) {
    auto buttons = [](int n) {
        QList<QWidget*> list;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                list.append(makeDialogActionSpacer());
            list.append(new QPushButton(QString::number(i)));
        }
        return list;
    };
    window()->resize(599, 800);
    QList<QWidget*> three = buttons(3);
    const QList<QWidget*> stacked = dialogActions(screen(), three);
    ASSERT_EQ(stacked.size(), 1);
    const auto stackedButtons = stacked[0]->findChildren<QPushButton*>();
    ASSERT_EQ(stackedButtons.size(), 3);
    stacked[0]->resize(300, stacked[0]->sizeHint().height());
    stacked[0]->layout()->activate();
    // Primary (the last) on top, full width, 8 apart.
    QList<QPushButton*> byTop = stackedButtons;
    std::sort(byTop.begin(), byTop.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    EXPECT_EQ(byTop[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(byTop[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(byTop[0]->width(), 300);
    EXPECT_EQ(byTop[1]->y() - byTop[0]->geometry().bottom() - 1, 8);
    delete stacked[0];

    QList<QWidget*> two = buttons(2);
    EXPECT_EQ(dialogActions(screen(), two), two);
    qDeleteAll(two);

    window()->resize(600, 800);
    QList<QWidget*> wide = buttons(3);
    EXPECT_EQ(dialogActions(screen(), wide), wide);
    qDeleteAll(wide);
}

TEST_F(ConfirmationDialogTest, DialogActionsKindsAndGaps) {
    int pressed = 0;
    DialogActions actions(
        {{.label = QStringLiteral("Remove"), .onPressed = [&] { ++pressed; }, .isDestructive = true},
         {.label = QStringLiteral("Save"), .onPressed = [&] { ++pressed; }, .isPrimary = true, .enabled = false}},
        QMargins(16, 16, 16, 16), screen());
    actions.resize(500, 80);
    actions.show();
    settle();
    EXPECT_EQ(DialogActions::kindOf(actions.actions()[0]), ButtonKind::outlined);
    EXPECT_EQ(DialogActions::kindOf(actions.actions()[1]), ButtonKind::filled);
    EXPECT_FALSE(actions.buttons()[1]->isEnabled());
    EXPECT_TRUE(actions.buttons()[1]->isVisible());
    EXPECT_EQ(actions.buttons()[1]->x() - actions.buttons()[0]->geometry().right() - 1, 16);
    EXPECT_EQ(500 - actions.buttons()[1]->geometry().right() - 1, 16);
    QTest::mouseClick(actions.buttons()[1], Qt::LeftButton);
    EXPECT_EQ(pressed, 0);
    QTest::mouseClick(actions.buttons()[0], Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(
        actions.buttons()[0]->styleSheet().contains(themeOf(screen())->colorScheme.error.name(), Qt::CaseInsensitive));
}

TEST_F(ConfirmationDialogTest, HeaderCloseButtonAndColours) {
    auto* content =
        new DialogHeader({.title = QStringLiteral("Export"), .subtitle = QStringLiteral("PDF"), .transparent = false});
    DialogRoute* route = DialogRoute::open(screen(), content);
    settle();
    const ThemeRef theme = themeOf(screen());
    EXPECT_EQ(content->fill(), theme->colorScheme.primaryContainer);
    EXPECT_EQ(content->foreground(), theme->colorScheme.onPrimaryContainer);
    EXPECT_TRUE(DraggableDialogDragHandle::isHandle(content->dragHandle()));
    QPointer<DialogRoute> guard(route);
    QTest::mouseClick(content->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(route->hasEnded());
    EXPECT_EQ(route->result(), std::nullopt);
    settle();

    DialogHeader plain({.title = QStringLiteral("Filters"),
                        .subtitle = QStringLiteral("3 active"),
                        .showCloseButton = false,
                        .transparent = true},
                       screen());
    plain.show();
    settle();
    EXPECT_FALSE(plain.closeButton()->isEnabled());
    EXPECT_TRUE(plain.closeButton()->isVisible());
    EXPECT_FALSE(plain.fill().isValid());
    EXPECT_TRUE(plain.subtitleLabel()->styleSheet().contains(theme->colorScheme.outline.name(), Qt::CaseInsensitive));
}

}  // namespace
}  // namespace calvora
