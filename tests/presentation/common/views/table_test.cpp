#include "presentation/common/tables/bulk_actions.h"
#include "presentation/common/tables/record_table_model.h"
#include "presentation/common/tables/row_selection.h"
#include "presentation/common/tables/virtual_table.h"
#include "presentation/common/views/display_icons.h"
#include "support/qt_printers.h"

#include <QAbstractTableModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSortFilterProxyModel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

VirtualTableColumn flexColumn(int flex, bool hide = false) {
    VirtualTableColumn c = VirtualTableColumn::flexible(QStringLiteral("f"), flex);
    c.hideWhenNarrow = hide;
    return c;
}

VirtualTableColumn fixedColumn(double width, bool hide = false, bool stretch = false) {
    VirtualTableColumn c = VirtualTableColumn::fixed(QStringLiteral("w"), width);
    c.hideWhenNarrow = hide;
    c.stretchable = stretch;
    return c;
}

TEST(VirtualTableLayout, TooNarrowScrollsAtMinimumWidths) {
    const QList<VirtualTableColumn> columns{fixedColumn(48), flexColumn(2), flexColumn(1), fixedColumn(120)};
    const VirtualTableLayout layout = layoutVirtualTableColumns(columns, 200);
    EXPECT_TRUE(layout.scrolls);
    EXPECT_DOUBLE_EQ(layout.scale, 1.0);
    EXPECT_EQ(layout.widths, (QList<double>{48, 112, 56, 120}));
    EXPECT_DOUBLE_EQ(layout.contentWidth, 336);
}

TEST(VirtualTableLayout, DropsHideableColumnsFromTheRightOnlyUntilTheRestFits) {
    // Minimum widths 48 + 112 + 100 + 56 + 80 = 396.
    const QList<VirtualTableColumn> columns{fixedColumn(48), flexColumn(2), fixedColumn(100, true), flexColumn(1),
                                            fixedColumn(80, true)};
    struct Case {
        double width;
        QList<int> visible;
    };
    const Case cases[] = {
        {396, {0, 1, 2, 3, 4}}, {395, {0, 1, 2, 3}},                    // the right-most hideable column goes first
        {316, {0, 1, 2, 3}},    {315, {0, 1, 3}},    {100, {0, 1, 3}},  // nothing else may go: it scrolls
    };
    for (const Case& c : cases) {
        const VirtualTableLayout layout = layoutVirtualTableColumns(columns, c.width);
        EXPECT_EQ(layout.visible, c.visible) << c.width;
    }
    EXPECT_TRUE(layoutVirtualTableColumns(columns, 100).scrolls);
}

TEST(VirtualTableLayout, GrowingColumnsShareTheSpareWidth) {
    const QList<VirtualTableColumn> columns{fixedColumn(48), flexColumn(2), flexColumn(1),
                                            fixedColumn(100, false, true)};
    // A = 48 + 112 + 56 + 100 = 316, B = 268; at 584: s = 268/268 + 1 = 2.
    const VirtualTableLayout layout = layoutVirtualTableColumns(columns, 584);
    EXPECT_FALSE(layout.scrolls);
    EXPECT_DOUBLE_EQ(layout.scale, 2.0);
    EXPECT_EQ(layout.widths, (QList<double>{48, 224, 112, 200}));
    EXPECT_DOUBLE_EQ(layout.contentWidth, 584);

    const VirtualTableLayout unbounded = layoutVirtualTableColumns(columns, std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(unbounded.scale, 1.0);
    EXPECT_EQ(unbounded.visible.size(), 4);

    const QList<VirtualTableColumn> rigid{fixedColumn(48), fixedColumn(100)};
    const VirtualTableLayout noGrowth = layoutVirtualTableColumns(rigid, 900);
    EXPECT_DOUBLE_EQ(noGrowth.scale, 1.0);
    EXPECT_EQ(noGrowth.widths, (QList<double>{48, 100}));

    const QList<int> rounded = roundedWidths({10.4, 10.4, 10.4});
    EXPECT_EQ(rounded[0] + rounded[1] + rounded[2], 31);
}

TEST(VirtualTableRows, HighlightAndStripes) {
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();
    EXPECT_EQ(virtualTableRowColor(2, true, light), virtualTableRowColor(3, true, light));
    EXPECT_EQ(virtualTableRowColor(2, true, light).alpha(), qRound(255 * 0.3));
    EXPECT_FALSE(virtualTableRowColor(2, false, light).isValid());
    EXPECT_EQ(virtualTableRowColor(1, false, light).alpha(), qRound(255 * 0.035));
    EXPECT_EQ(virtualTableRowColor(1, false, dark).alpha(), qRound(255 * 0.05));
}

TEST(SelectAllCheckbox, StatesAndRequests) {
    std::vector<bool> asked;
    SelectAllCheckbox none(0, 0, [&](bool v) { asked.push_back(v); });
    EXPECT_FALSE(none.isEnabled());
    EXPECT_EQ(none.checkState(), Qt::Unchecked);

    SelectAllCheckbox all(3, 3, [&](bool v) { asked.push_back(v); });
    EXPECT_EQ(all.checkState(), Qt::Checked);
    all.click();
    EXPECT_EQ(all.checkState(), Qt::Checked);  // it shows the counts, not the click

    SelectAllCheckbox some(1, 3, [&](bool v) { asked.push_back(v); });
    EXPECT_EQ(some.checkState(), Qt::PartiallyChecked);
    some.click();
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

struct Row {
    QString id;
    QString name;
    double amount = 0;
};

// A model that counts the cells it was asked for.
class CountingModel : public RecordTableModel<Row> {
public:
    using RecordTableModel<Row>::RecordTableModel;
    mutable int cellReads = 0;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole)
            ++cellReads;
        return RecordTableModel<Row>::data(index, role);
    }
};

struct TableFixture {
    CountingModel* model = nullptr;
    QSortFilterProxyModel proxy;
    RowSelection selection;
    QWidget window;
    VirtualTable* table = nullptr;

    explicit TableFixture(int rows) {
        RecordTableModel<Row>::Columns columns{
            {},
            {[](const Row& r, int role) -> QVariant {
                return role == Qt::DisplayRole ? QVariant(r.name) : QVariant();
            }},
            {[](const Row& r, int role) -> QVariant {
                if (role == Qt::DisplayRole)
                    return QString::number(r.amount, 'f', 2);
                if (role == RecordTableRoles::SortRole)
                    return r.amount;
                return {};
            }},
            {},
        };
        model = new CountingModel(
            columns, [](const Row& r) { return r.id; }, &window);
        QList<Row> records;
        records.reserve(rows);
        for (int i = 0; i < rows; ++i)
            records.append(
                {QStringLiteral("id-%1").arg(i), QStringLiteral("Client %1").arg(i), double((i * 37) % 1000)});
        model->setRecords(records);
        proxy.setSourceModel(model);
        proxy.setSortRole(RecordTableRoles::SortRole);
        proxy.setFilterKeyColumn(1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        table =
            new VirtualTable({VirtualTableColumn::selection(), VirtualTableColumn::flexible(QStringLiteral("Name"), 3),
                              VirtualTableColumn::fixed(QStringLiteral("Amount"), 120), VirtualTableColumn::actions()},
                             &window);
        table->setModel(&proxy);
        table->setRowSelection(&selection, RecordTableRoles::IdRole);
        window.resize(900, 600);
        table->resize(900, 600);
        window.show();
    }

    QPoint cellCentre(int row, int column) const {
        return table->view()->visualRect(proxy.index(row, column)).center();
    }
};

TEST(VirtualTable, TenThousandRowsBuildOnlyWhatIsShown) {
    TableFixture f(10000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QTest::qWait(10);
    EXPECT_EQ(f.proxy.rowCount(), 10000);
    EXPECT_GT(f.model->cellReads, 0);
    EXPECT_LT(f.model->cellReads, 200);  // about a screenful of rows, never all of them
    EXPECT_FALSE(f.table->currentLayout().scrolls);
    EXPECT_EQ(f.table->view()->columnWidth(0), 48);
    EXPECT_EQ(f.table->view()->columnWidth(3), 48);
}

TEST(VirtualTable, SelectAllTicksTheRowsShownAndClearsEverything) {
    TableFixture f(10000);
    SelectAllCheckbox* box = f.table->selectAllBox();
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_EQ(f.selection.count(), 10000);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    EXPECT_EQ(f.selection.count(), 0);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);

    // Filtered: only the rows shown are ticked, and the box counts only them.
    f.proxy.setFilterFixedString(QStringLiteral("Client 99"));  // 99, 990-999, 9900-9999
    EXPECT_EQ(f.proxy.rowCount(), 111);
    box->click();
    EXPECT_EQ(f.selection.count(), 111);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    f.proxy.setFilterFixedString(QString());
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(f.selection.contains(QStringLiteral("id-9950")));
    EXPECT_FALSE(f.selection.contains(QStringLiteral("id-50")));
}

TEST(VirtualTable, CheckCellTogglesAndRowClickTaps) {
    TableFixture f(50);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy taps(f.table, &VirtualTable::rowTapped);
    QTest::mouseClick(f.table->view()->viewport(), Qt::LeftButton, {}, f.cellCentre(2, 0));
    EXPECT_TRUE(f.selection.contains(QStringLiteral("id-2")));
    EXPECT_TRUE(f.table->isRowSelected(2));
    EXPECT_FALSE(f.table->isRowSelected(3));
    EXPECT_EQ(taps.count(), 0);
    EXPECT_EQ(f.table->selectAllBox()->checkState(), Qt::PartiallyChecked);

    QTest::mouseClick(f.table->view()->viewport(), Qt::LeftButton, {}, f.cellCentre(4, 1));
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.first().first().toInt(), 4);

    // Sorting moves rows, not ticks.
    f.proxy.sort(2, Qt::DescendingOrder);
    const int row = f.proxy.mapFromSource(f.model->index(2, 0)).row();
    EXPECT_TRUE(f.table->isRowSelected(row));
}

TEST(VirtualTable, ContextMenuOnlyWhenEnabled) {
    TableFixture f(20);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy menus(f.table, &VirtualTable::rowContextMenuRequested);
    const QPoint at = f.cellCentre(3, 1);
    auto rightClick = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.table->view()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(f.table->view()->viewport(), &event);
    };
    rightClick();
    EXPECT_EQ(menus.count(), 0);
    f.table->setRowContextMenuEnabled(true);
    rightClick();
    ASSERT_EQ(menus.count(), 1);
    EXPECT_EQ(menus.first().first().toInt(), 3);
}

TEST(VirtualTable, NarrowTableScrollsSideways) {
    QWidget window;
    auto* table =
        new VirtualTable({VirtualTableColumn::selection(), VirtualTableColumn::flexible(QStringLiteral("A"), 3),
                          VirtualTableColumn::fixed(QStringLiteral("B"), 300)},
                         &window);
    table->setEmbedded(true);
    QStandardItemModel model(5, 3);
    table->setModel(&model);
    window.resize(300, 300);
    table->resize(300, 300);
    window.show();
    EXPECT_TRUE(table->currentLayout().scrolls);
    EXPECT_EQ(table->view()->columnWidth(1), 168);
    EXPECT_EQ(table->view()->columnWidth(2), 300);
}

TEST(BulkActions, MenuReportsTheChosenValueAndBarShowsItsLabel) {
    QString chosen;
    auto* owned = new BulkActionMenu(
        QStringLiteral("Actions"), displayIcon(DisplayIcon::moreHoriz),
        {{QStringLiteral("export"), QStringLiteral("Export"), {}, false},
         {QStringLiteral("delete"), QStringLiteral("Delete"), displayIcon(DisplayIcon::deleteOutline), true}},
        [&](const QString& value) { chosen = value; });
    BulkActionMenu& menu = *owned;
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Actions"));
    ASSERT_EQ(menu.popupMenu()->actions().size(), 2);
    menu.popupMenu()->actions().at(1)->trigger();
    EXPECT_EQ(chosen, QStringLiteral("delete"));

    BulkActionBar bar(QStringLiteral("3 selected"), {owned});  // the bar owns its actions
    EXPECT_EQ(bar.label(), QStringLiteral("3 selected"));
    bar.setLabel(QStringLiteral("4 selected"));
    EXPECT_EQ(bar.label(), QStringLiteral("4 selected"));
}

TEST(RowSelection, KeepsIdsAcrossReloads) {
    RowSelection selection;
    QSignalSpy changed(&selection, &RowSelection::changed);
    selection.selectAll({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    selection.toggle(QStringLiteral("b"));
    selection.setSelected(QStringLiteral("a"), true);  // no change, no signal
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(selection.countAmong({QStringLiteral("a"), QStringLiteral("b")}), 1);
    selection.retainOnly({QStringLiteral("c")});
    EXPECT_EQ(selection.ids(), (QSet<QString>{QStringLiteral("c")}));
}

}  // namespace
}  // namespace calvora
