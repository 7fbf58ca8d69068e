#include "presentation/common/dialogs/bulk_delete.h"

#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "core/errors/app_exception.h"
#include "support/qt_printers.h"

#include "dialog_test_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace calvora {
namespace {

class BulkDeleteTest : public testing::DialogTestWindow {
protected:
    BulkDeleteProgressDialog* progress() const { return window()->findChild<BulkDeleteProgressDialog*>(); }
};

TEST_F(BulkDeleteTest, EmptyListOpensAndClosesTheDialogAtOnce) {
    auto run = runBulkDeleteWithProgress<QString>(
        screen(), {}, [](const QString&) -> QCoro::Task<bool> { co_return true; }, QStringLiteral("Delete Selected"));
    const BulkDeleteResult result = runTask(std::move(run));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.ok, 0);
    EXPECT_EQ(result.fail, 0);
    EXPECT_EQ(result.lastError, nullptr);
    settle();
    EXPECT_EQ(rootNavigator()->routes().size(), 0);
}

TEST_F(BulkDeleteTest, FailuresAreCountedAndTheLastThrownErrorKept) {
    QStringList ids;
    for (int i = 1; i <= 10; ++i)
        ids << QStringLiteral("q%1").arg(i);
    QStringList seen;
    QList<int> processedWhileRunning;
    QPointer<BulkDeleteProgressDialog> dialog;
    auto run = runBulkDeleteWithProgress<QString>(
        screen(), ids,
        [&](const QString& id) -> QCoro::Task<bool> {
            if (!dialog)
                dialog = progress();
            if (dialog)
                processedWhileRunning << dialog->processed();
            seen << id;
            co_await delay(Milliseconds(1));
            if (id == QStringLiteral("q4"))
                throw AppException(QStringLiteral("locked"));
            co_return id != QStringLiteral("q7");
        },
        QStringLiteral("Delete Selected"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete Selected"));
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("0 / 10"));
    const BulkDeleteResult result = runTask(std::move(run));
    EXPECT_EQ(seen, ids);
    EXPECT_EQ(result.ok, 8);
    EXPECT_EQ(result.fail, 2);
    EXPECT_FALSE(result.cancelled);
    ASSERT_NE(result.lastError, nullptr);
    try {
        std::rethrow_exception(result.lastError);
    } catch (const AppException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("locked"));
    }
    EXPECT_EQ(processedWhileRunning, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    settle();
    EXPECT_EQ(rootNavigator()->routes().size(), 0);
}

TEST_F(BulkDeleteTest, CancelTakesEffectAfterTheItemInProgress) {
    QList<int> ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int calls = 0;
    auto run = runBulkDeleteWithProgress<int>(
        screen(), ids,
        [&](const int& id) -> QCoro::Task<bool> {
            ++calls;
            if (id == 3) {
                QPushButton* cancel = progress()->cancelButton();
                EXPECT_TRUE(cancel->isEnabled());
                QTest::mouseClick(cancel, Qt::LeftButton);
                EXPECT_FALSE(cancel->isEnabled());
            }
            co_await delay(Milliseconds(1));
            co_return true;
        },
        QStringLiteral("Delete Selected"));
    const BulkDeleteResult result = runTask(std::move(run));
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.ok + result.fail, 3);
    EXPECT_EQ(calls, 3);
}

TEST_F(BulkDeleteTest, ProgressDialogIgnoresClicksOutsideAndTheBackKey) {
    auto* dialog = BulkDeleteProgressDialog::open(screen(), QStringLiteral("Delete Selected"), 4);
    ASSERT_NE(dialog, nullptr);
    OverlayRoute* route = topRoute();
    QTest::mouseClick(route, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::keyClick(route, Qt::Key_Escape);
    EXPECT_TRUE(route->isActive());
    dialog->setProcessed(3);
    EXPECT_EQ(dialog->progressBar()->value(), 3);
    EXPECT_EQ(dialog->progressBar()->maximum(), 4);
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("3 / 4"));
    dialog->finish();
    EXPECT_FALSE(route->isActive());
}

}  // namespace
}  // namespace calvora
