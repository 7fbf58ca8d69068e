#pragma once

// The shared table of the list screens: a fixed header row over a scrolling list of rows
// built only as they come into view (QTableView over the screen's model), column widths
// from VirtualTableColumn, an optional check-box column bound to a RowSelection, zebra
// stripes, a highlight on selected rows, row taps and a per-row context menu.
//
//   QList<VirtualTableColumn> columns{
//       VirtualTableColumn::selection(),
//       VirtualTableColumn::flexible(texts.invoice(), 2),
//       VirtualTableColumn::flexible(texts.client(), 3),
//       VirtualTableColumn::fixed(texts.total(), 120),
//       VirtualTableColumn::actions(),
//   };
//   auto* table = new VirtualTable(columns, this);
//   table->setModel(proxy);                              // one model column per table column
//   table->setRowSelection(selection, RecordTableRoles::IdRole);
//   connect(table, &VirtualTable::rowTapped, this, [this](int row) { open(row); });
//   table->setRowContextMenuEnabled(true);
//   connect(table, &VirtualTable::rowContextMenuRequested, this, [](int row, QPoint at) { … });
//
// Rows are the rows of the model given (map a proxy row to its source yourself). Cells
// show the model's DisplayRole text (ForegroundRole, FontRole, DecorationRole and
// TextAlignmentRole honoured) padded 8 × 6, unless the column has a delegate of its own;
// StatusBadgeDelegate draws badges. A selected row takes the primary container at 30 %;
// odd rows otherwise a faint stripe of the on-surface colour.

#include "presentation/common/tables/virtual_table_layout.h"

#include <QCheckBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QHBoxLayout;

namespace calvora {

class RowSelection;
struct StatusBadgeSpec;

// The row background of the table: the selected colour, else the stripe on odd rows,
// else none (invalid colour).
QColor virtualTableRowColor(int row, bool selected, const struct AppThemeData& theme);

// The tri-state select-all box: checked when every row (at least one) is selected,
// indeterminate when some are, unchecked otherwise; disabled without rows. A click asks
// for the negation of "all selected" (true selects all, false clears); the owner updates
// the counts.
class SelectAllCheckbox : public QCheckBox {
    Q_OBJECT
public:
    SelectAllCheckbox(int selectedCount, int totalCount, std::function<void(bool)> onChanged,
                      QWidget* parent = nullptr);

    void setCounts(int selectedCount, int totalCount);
    static Qt::CheckState stateFor(int selectedCount, int totalCount);
    static bool allSelected(int selectedCount, int totalCount);

protected:
    void nextCheckState() override;

private:
    int selected_ = 0;
    int total_ = 0;
    std::function<void(bool)> onChanged_;
};

// A compact check box for a cell of a selectable data table (tables that are not
// virtual); its change callback gets the new value.
QCheckBox* selectableTableCheckboxCell(std::function<void(bool)> onChanged, bool value, QWidget* parent = nullptr);

// Draws a StatusBadge in a cell from the badge description a function makes of the cell's index.
class StatusBadgeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using SpecOf = std::function<std::optional<StatusBadgeSpec>(const QModelIndex&)>;
    StatusBadgeDelegate(SpecOf specOf, QWidget* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    SpecOf specOf_;
    QPointer<QWidget> view_;
};

class VirtualTable : public QWidget {
    Q_OBJECT
public:
    explicit VirtualTable(QList<VirtualTableColumn> columns, QWidget* parent = nullptr);
    ~VirtualTable() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    // Ticks kept by id (read from `idRole`); the selection column shows and toggles them,
    // and ticked rows are highlighted unless a predicate is set.
    void setRowSelection(RowSelection* selection, int idRole);
    RowSelection* rowSelection() const { return selection_; }
    // Which rows are highlighted, when not the RowSelection's ticks.
    void setRowSelectedPredicate(std::function<bool(int row)> isRowSelected);
    bool isRowSelected(int row) const;
    void setRowContextMenuEnabled(bool enabled);
    // Inside a card of its own: no frame and a transparent header.
    void setEmbedded(bool embedded);
    bool embedded() const { return embedded_; }
    void setMinRowHeight(int height);
    void setBottomPadding(int padding);
    int bottomPadding() const { return bottomPadding_; }

    const QList<VirtualTableColumn>& columns() const { return columns_; }
    // The layout in force (after the last resize).
    const VirtualTableLayout& currentLayout() const { return layout_; }
    QTableView* view() const { return view_; }
    QWidget* header() const { return header_; }
    // The select-all box of the selection column's header, when the table made one.
    SelectAllCheckbox* selectAllBox() const { return selectAll_; }

signals:
    void rowTapped(int row);
    void rowContextMenuRequested(int row, const QPoint& globalPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildHeader();
    void relayout();
    void restyle();
    void updateSelectAll();
    void updateClip();
    int idRole() const { return idRole_; }

    friend class VirtualTableCellDelegate;

    QList<VirtualTableColumn> columns_;
    VirtualTableLayout layout_;
    QScrollArea* scroller_ = nullptr;
    QWidget* inner_ = nullptr;
    QWidget* header_ = nullptr;
    QHBoxLayout* headerRow_ = nullptr;
    QList<QWidget*> headerCells_;
    QWidget* headerTail_ = nullptr;
    QWidget* divider_ = nullptr;
    QTableView* view_ = nullptr;
    QStyledItemDelegate* cellDelegate_ = nullptr;
    QPointer<RowSelection> selection_;
    SelectAllCheckbox* selectAll_ = nullptr;
    int idRole_ = Qt::UserRole + 1;
    std::function<bool(int)> isRowSelected_;
    bool embedded_ = false;
    int minRowHeight_ = 48;
    int bottomPadding_ = 80;
    bool relayingOut_ = false;
};

}  // namespace calvora
