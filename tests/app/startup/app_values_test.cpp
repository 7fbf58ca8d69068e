#include "app/startup/app_values.h"
#include "app/startup/floor_plan_editor_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

#include "core/async/run_task.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/dialog_actions.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "support/qt_printers.h"

namespace calvora {
namespace {

TEST(AppValuesTest, DecimalsWithTheCurrencysSeparators) {
    const struct {
        AppCurrency currency;
        double amount;
        QString text;
    } cases[] = {
        {AppCurrency::brl, -1234567.891, QStringLiteral("-1.234.567,89")},
        {AppCurrency::usd, -1234567.891, QStringLiteral("-1,234,567.89")},
        {AppCurrency::usd, 999.999, QStringLiteral("1,000.00")},
        {AppCurrency::eur, 1234.5, QStringLiteral("1.234,50")},
        {AppCurrency::gbp, 0, QStringLiteral("0.00")},
        {AppCurrency::clp, 100, QStringLiteral("100,00")},
        {AppCurrency::cad, 123456, QStringLiteral("123,456.00")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDecimal(c.currency, c.amount), c.text) << c.amount;
    }
}

TEST(AppValuesTest, LegalLinksCarryTheLanguageExceptEnglish) {
    EXPECT_EQ(AppUrls::legal(QStringLiteral("privacy"), QStringLiteral("en")), AppUrls::websiteRoot() + "/privacy");
    EXPECT_EQ(AppUrls::legal(QStringLiteral("terms"), QStringLiteral("pt")), AppUrls::websiteRoot() + "/pt/terms");
    EXPECT_EQ(AppUrls::legal(QStringLiteral("terms"), QStringLiteral("it")), AppUrls::websiteRoot() + "/it/terms");
    EXPECT_EQ(AppUrls::legal(QStringLiteral("terms"), QStringLiteral("fr")), AppUrls::websiteRoot() + "/terms");
    EXPECT_EQ(AppUrls::pieceDeepLink(QStringLiteral("p9")), AppUrls::webAppOrigin() + "/piece/p9");
    EXPECT_EQ(AppUrls::floorPlanSpotDeepLink(QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("R-12")),
              AppUrls::webAppOrigin() + "/spot/3/7/R-12");
}

TEST(AppConfirmDialogTest, DangerousQuestionInRedWithTheCatalogueTextAndDismissalAsNo) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    const auto ask = [&window] {
        return AppConfirmDialog::show(&window, {.title = QStringLiteral("Delete the rack?"),
                                                .message = QStringLiteral("Its plates stop working."),
                                                .isDangerous = true});
    };

    QCoro::Task<bool> dismissed = ask();
    QCoreApplication::processEvents();
    auto* dialog = window.findChild<ConfirmationDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->type(), ConfirmationDialogType::destructive);
    QPushButton* confirm = dialog->actionRow()->buttons().value(1);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), QStringLiteral("Confirm"));
    EXPECT_TRUE(confirm->styleSheet().contains(themeOf(&window)->colorScheme.error.name(), Qt::CaseInsensitive));
    Navigator::of(&window, true)->topRoute()->dismiss();
    EXPECT_FALSE(runTask(std::move(dismissed), {.timeLimit = std::chrono::seconds(5)}));

    QCoro::Task<bool> confirmed = ask();
    QCoreApplication::processEvents();
    dialog = Navigator::of(&window, true)->topRoute()->findChild<ConfirmationDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->actionRow()->buttons().value(1)->click();
    EXPECT_TRUE(runTask(std::move(confirmed), {.timeLimit = std::chrono::seconds(5)}));
}

// The floor plan editor's record with simple stand-ins for the facilities feature's types.
struct TestPlan {
    QString id;
    bool operator==(const TestPlan&) const = default;
};
enum class TestTool { select, rack };
using TestFloorPlanState = BasicFloorPlanEditorState<TestPlan, QString, TestTool>;

TEST(FloorPlanEditorStateTest, CopyKeepsWhatIsNotGivenAndOnlyTheFlagsClear) {
    TestFloorPlanState state;
    state.floorPlan = TestPlan{QStringLiteral("p1")};
    state.selectedZoneId = QStringLiteral("z1");
    state.selectedFrameId = QStringLiteral("f1");
    state.errorMessage = QStringLiteral("Could not save");
    state.undoStack = {TestPlan{QStringLiteral("p0")}};
    state.facilityLatitude = -23.5;

    EXPECT_EQ(state.copyWith({}), state);

    const TestFloorPlanState moved = state.copyWith({.currentTool = TestTool::rack, .isDirty = true});
    EXPECT_EQ(moved.currentTool, TestTool::rack);
    EXPECT_TRUE(moved.isDirty);
    EXPECT_EQ(moved.errorMessage, state.errorMessage) << "no error text given: the old one stays";
    EXPECT_EQ(moved.undoStack, state.undoStack);

    const TestFloorPlanState cleared = state.copyWith({.selectedZoneId = QStringLiteral("z2"),
                                                       .clearSelectedZone = true,
                                                       .clearSelectedFrame = true,
                                                       .clearError = true});
    EXPECT_FALSE(cleared.selectedZoneId) << "the flag wins over a value in the same call";
    EXPECT_FALSE(cleared.selectedFrameId);
    EXPECT_FALSE(cleared.errorMessage);
    EXPECT_EQ(cleared.floorPlan, state.floorPlan);
    EXPECT_EQ(cleared.facilityLatitude, -23.5);
}

}  // namespace
}  // namespace calvora
