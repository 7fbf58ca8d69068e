#include "presentation/common/dialogs/app_bottom_sheet.h"
#include "presentation/common/dialogs/dialog_header.h"
#include "presentation/common/dialogs/draggable_dialog.h"
#include "presentation/common/dialogs/embedded_screen_dialog.h"
#include "presentation/common/dialogs/responsive_dialog.h"

#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "support/qt_printers.h"

#include "dialog_test_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {
namespace {

// A dialog body: a label, a text field and a button, optionally under a header.
QWidget* sampleDialog(bool withHeader) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("body"));
    auto* layout = new QVBoxLayout(body);
    if (withHeader)
        layout->addWidget(new DialogHeader({.title = QStringLiteral("Offsets"), .transparent = false}));
    auto* label = new QLabel(QStringLiteral("Drag me"));
    label->setObjectName(QStringLiteral("label"));
    label->setFixedSize(200, 60);
    layout->addWidget(label);
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    return body;
}

class MovableDialogTest : public testing::DialogTestWindow {
protected:
    void SetUp() override {
        DialogTestWindow::SetUp();
        attachContainer(window(), windowContainer);
    }

    QPointF lastOffset() { return windowContainer.read(draggableDialogPlacementProvider)->lastOffset; }

    ProviderContainer windowContainer;

    // Presses on `target` and moves by `delta` in steps, then releases.
    static void drag(QWidget* target, QPoint delta) {
        const QPoint start = target->rect().center();
        // The pointer's screen position does not follow the dialog as it moves.
        const QPoint startGlobal = target->mapToGlobal(start);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, start);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = start + delta * i / steps;
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(startGlobal + delta * i / steps), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, start + delta);
    }
};

TEST_F(MovableDialogTest, MovesOnlyFromEightPixelsOn) {
    DraggableDialogRoute* route = showDraggableDialog(screen(), [](QWidget*) { return sampleDialog(false); });
    ASSERT_NE(route, nullptr);
    settle();
    auto* label = route->findChild<QLabel*>(QStringLiteral("label"));
    const QPoint before = route->content()->pos();
    drag(label, QPoint(7, 0));
    EXPECT_EQ(route->content()->pos(), before);
    drag(label, QPoint(8, 0));
    EXPECT_EQ(route->content()->pos(), before + QPoint(8, 0));
    EXPECT_EQ(lastOffset(), QPointF(8, 0));
}

TEST_F(MovableDialogTest, TextFieldsSelectInsteadOfDragging) {
    DraggableDialogRoute* route = showDraggableDialog(screen(), [](QWidget*) { return sampleDialog(false); });
    settle();
    const QPoint before = route->content()->pos();
    drag(route->findChild<QLineEdit*>(QStringLiteral("field")), QPoint(30, 0));
    EXPECT_EQ(route->content()->pos(), before);
}

TEST_F(MovableDialogTest, DialogWithAHandleMovesOnlyByIt) {
    DraggableDialogRoute* route = showDraggableDialog(screen(), [](QWidget*) { return sampleDialog(true); });
    settle();
    const QPoint before = route->content()->pos();
    drag(route->findChild<QLabel*>(QStringLiteral("label")), QPoint(10, 0));
    EXPECT_EQ(route->content()->pos(), before);
    auto* header = route->findChild<DialogHeader*>();
    drag(header->titleLabel(), QPoint(10, 10));
    EXPECT_EQ(route->content()->pos(), before + QPoint(10, 10));
    EXPECT_EQ(header->dragHandle()->cursor().shape(), Qt::SizeAllCursor);

    // The next movable dialog opens where this one was left.
    route->close();
    settle();
    DraggableDialogRoute* next = showDraggableDialog(screen(), [](QWidget*) { return sampleDialog(true); });
    settle();
    EXPECT_EQ(next->offset(), QPointF(10, 10));
}

// The next dialog opens where the last one of the same program was left: a window of
// another container, or of none, starts its dialogs centred.
TEST_F(MovableDialogTest, DialogsOpenWhereTheirOwnProgramLeftTheLast) {
    DraggableDialogRoute* route = showDraggableDialog(screen(), [](QWidget*) { return sampleDialog(false); });
    settle();
    drag(route->findChild<QLabel*>(QStringLiteral("label")), QPoint(20, 10));
    EXPECT_EQ(lastOffset(), QPointF(20, 10));

    ProviderContainer otherContainer;
    for (ProviderContainer* other : {&otherContainer, static_cast<ProviderContainer*>(nullptr)}) {
        QWidget otherWindow;
        applyTheme(&otherWindow, AppTheme::lightTheme());
        otherWindow.resize(800, 600);
        if (other)
            attachContainer(&otherWindow, *other);
        auto* otherScreen = new QWidget(&otherWindow);
        otherScreen->setGeometry(otherWindow.rect());
        otherWindow.show();
        DraggableDialogRoute* elsewhere =
            showDraggableDialog(otherScreen, [](QWidget*) { return sampleDialog(false); });
        settle();
        ASSERT_NE(elsewhere, nullptr);
        EXPECT_EQ(elsewhere->offset(), QPointF()) << (other ? "another container" : "no container");
        elsewhere->close();
        settle();
    }
    EXPECT_EQ(otherContainer.read(draggableDialogPlacementProvider)->lastOffset, QPointF());

    route->close();
    settle();
    DraggableDialogRoute* next = showDraggableDialog(screen(), [](QWidget*) { return sampleDialog(false); });
    settle();
    EXPECT_EQ(next->offset(), QPointF(20, 10));
}

TEST_F(MovableDialogTest, DraggingAButtonDoesNotClickIt) {
    int clicks = 0;
    DraggableDialogRoute* route = showDraggableDialog(screen(), [&](QWidget*) {
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        auto* button = new QPushButton(QStringLiteral("Apply"));
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        layout->addWidget(button);
        return body;
    });
    settle();
    auto* button = route->findChild<QPushButton*>();
    drag(button, QPoint(20, 0));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MovableDialogTest, EmbeddedDialogFollowsTheWindowSize) {
    struct Case {
        EmbeddedScreenDialogOptions options;
        QSize expected;
    };
    for (const Case& c :
         {Case{{}, QSize(900, 680)}, Case{{.widthFactor = 0.95, .heightFactor = 0.92}, QSize(950, 736)}}) {
        auto* screenWidget = new QLabel(QStringLiteral("quote"));
        EmbeddedScreenDialogRoute* route = showEmbeddedScreenDialog(screen(), screenWidget, c.options);
        settle();
        EXPECT_EQ(route->content()->size(), c.expected);
        EXPECT_TRUE(EmbeddedScope::of(screenWidget));
        route->dismiss();
        settle();
    }
    EXPECT_FALSE(EmbeddedScope::of(screen()));
}

TEST_F(MovableDialogTest, PopAfterEmbeddedActionReturnsToTheScreenThenClosesTheDialog) {
    auto* embedded = new QLabel(QStringLiteral("invoice"));
    EmbeddedScreenDialogRoute* route = showEmbeddedScreenDialog(screen(), embedded);
    settle();
    Navigator* nested = route->nestedNavigator();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(Navigator::of(embedded), nested);
    QToolButton* leading = embeddedDialogLeading(embedded);
    EXPECT_EQ(leading->toolTip(), QStringLiteral("Close"));
    delete leading;

    auto* inner = new QLabel(QStringLiteral("payment"));
    static_cast<NestedNavigatorView*>(nested->host())->pushPage(inner, embedded);
    EXPECT_TRUE(nested->canPop());
    QToolButton* back = embeddedDialogLeading(inner);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Back"));
    delete back;

    popAfterEmbeddedAction(inner, QStringLiteral("/invoices"), true);
    EXPECT_TRUE(route->isActive());
    EXPECT_FALSE(nested->canPop());
    popAfterEmbeddedAction(embedded, QStringLiteral("/invoices"), true);
    EXPECT_FALSE(route->isActive());
}

TEST_F(MovableDialogTest, EmbeddedDetailOpensInsideTheDialog) {
    QString builtFor;
    EmbeddedDetailBuilders builders;
    builders.order = [&](const QString& id, bool embedded) {
        builtFor = id + (embedded ? QStringLiteral(":embedded") : QString());
        return new QLabel(QStringLiteral("order ") + id);
    };
    ProviderContainer container{ContainerOptions{.overrides = {embeddedDetailBuildersProvider.overrideWithValue(
                                                     std::make_shared<const EmbeddedDetailBuilders>(builders))}}};
    attachContainer(window(), container);
    auto* embedded = new QLabel(QStringLiteral("quote"));
    EmbeddedScreenDialogRoute* route = showEmbeddedScreenDialog(screen(), embedded);
    settle();
    auto opening = openOrderDetail(embedded, QStringLiteral("o-7"), true);
    EXPECT_EQ(builtFor, QStringLiteral("o-7:embedded"));
    EXPECT_EQ(route->nestedNavigator()->routes().size(), 2);
    route->nestedNavigator()->pop();
    runTask(std::move(opening));
    EXPECT_TRUE(route->isActive());
}

// The builders come from the opening screen's container: another container's builders
// (or none) never open their screen here.
TEST_F(MovableDialogTest, EmbeddedDetailUsesTheBuildersOfItsContainer) {
    int built = 0;
    EmbeddedDetailBuilders elsewhere;
    elsewhere.order = [&](const QString& id, bool) {
        ++built;
        return new QLabel(id);
    };
    ProviderContainer other{ContainerOptions{.overrides = {embeddedDetailBuildersProvider.overrideWithValue(
                                                 std::make_shared<const EmbeddedDetailBuilders>(elsewhere))}}};
    ProviderContainer own;
    attachContainer(window(), own);
    auto* embedded = new QLabel(QStringLiteral("quote"));
    EmbeddedScreenDialogRoute* route = showEmbeddedScreenDialog(screen(), embedded);
    settle();
    auto opening = openOrderDetail(embedded, QStringLiteral("o-8"), true);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(route->nestedNavigator()->routes().size(), 1) << "no builder here: nothing opens in the dialog";
    runTask(std::move(opening));
}

TEST_F(MovableDialogTest, BottomSheetTakesThreeQuartersAndClosesOnAClickOutside) {
    BottomSheetRoute* route = AppBottomSheet::show(screen(), [](QWidget*) {
        auto* sheet = new QWidget;
        auto* layout = new QVBoxLayout(sheet);
        layout->addWidget(AppBottomSheet::dragHandle());
        layout->addWidget(new QLabel(QStringLiteral("Filters")));
        return sheet;
    });
    settle();
    EXPECT_EQ(route->content()->height(), 600);
    EXPECT_EQ(route->content()->geometry().bottom(), 799);
    EXPECT_EQ(route->content()->width(), BottomSheetRoute::kMaxWidth);
    auto answer = awaitRouteResult<int>(route);
    QTest::mouseClick(route, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(runTask(std::move(answer)), std::nullopt);

    BottomSheetRoute* simple = AppBottomSheet::showSimple(screen(), [](QWidget*) {
        auto* label = new QLabel(QStringLiteral("10 minutes"));
        label->setFixedHeight(120);
        return label;
    });
    settle();
    EXPECT_EQ(simple->content()->height(), 120);
    auto chosen = awaitRouteResult<int>(simple);
    simple->close(10);
    EXPECT_EQ(runTask(std::move(chosen)), std::optional(10));
}

TEST_F(MovableDialogTest, ResponsiveDialogWidths) {
    const std::vector<std::pair<int, std::optional<int>>> cases = {{599, std::nullopt}, {600, 560},  {899, 560},
                                                                   {900, 700},          {1199, 700}, {1200, 800}};
    for (const auto& [width, expected] : cases)
        EXPECT_EQ(ResponsiveDialog::contentWidthFor(width), expected) << width;

    window()->resize(1000, 800);
    auto* dialog = new ResponsiveDialog(new QLabel(QStringLiteral("Split phases")),
                                        [](QWidget*) { return new QLabel(QStringLiteral("form")); }, {});
    DialogRoute::open(screen(), dialog);
    settle();
    EXPECT_EQ(dialog->scrollArea()->width(), 700);
    EXPECT_LE(dialog->scrollArea()->maximumHeight(), 640);
}

}  // namespace
}  // namespace calvora
