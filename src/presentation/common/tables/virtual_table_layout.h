#pragma once

// Column widths of the shared table: per-column minimum widths and flex factors, columns
// that may be dropped when the table is narrow, and fixed columns that grow with the
// spare width.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemDelegate;
class QWidget;

namespace calvora {

struct VirtualTableColumn {
    // The header: a text, or a widget made by the factory (the select-all box).
    QString header;
    std::function<QWidget*()> headerFactory;
    // Fixed width; none makes a flex column whose minimum width is flex × 56.
    std::optional<double> width;
    int flex = 1;
    bool hideWhenNarrow = false;
    // A fixed column that grows with the spare width like the flex columns.
    bool stretchable = false;
    // How the cells are drawn; null: the table's text cells. Not owned.
    QAbstractItemDelegate* delegate = nullptr;
    // The check-box column of selectable rows (VirtualTable::setRowSelection).
    bool selectionColumn = false;

    static constexpr double kFlexUnit = 56;

    double minWidth() const { return width ? *width : flex * kFlexUnit; }
    bool grows() const { return !width || stretchable; }

    // Column builders for the usual pattern.
    static VirtualTableColumn flexible(const QString& header, int flex = 1);
    static VirtualTableColumn fixed(const QString& header, double width);
    // The first column, 48 wide: a select-all box over the rows' check boxes.
    static VirtualTableColumn selection();
    // The last column, 48 wide with an empty header: the row's action button.
    static VirtualTableColumn actions();
};

struct VirtualTableLayout {
    QList<int> visible;       // column indices shown, in order
    QList<double> widths;     // width of each visible column
    double scale = 1.0;       // factor of the growing columns
    bool scrolls = false;     // too narrow: header and rows scroll sideways
    double contentWidth = 0;  // the width the columns take together
};

// The sum of the minimum widths of the given columns.
double minWidthOf(const QList<VirtualTableColumn>& columns, const QList<int>& indices);

// The layout for an available width (infinity: unbounded). Columns marked hideWhenNarrow
// are dropped from the right, only while the rest does not fit; when even then the rest
// does not fit, the table scrolls at scale 1; otherwise growing columns take
// (W − A) / B + 1 times their minimum width (A: all minimum widths, B: those of the
// growing columns), so the row fills W exactly.
VirtualTableLayout layoutVirtualTableColumns(const QList<VirtualTableColumn>& columns, double availableWidth);

// Whole pixels that add up to the rounded total, for column widths.
QList<int> roundedWidths(const QList<double>& widths);

}  // namespace calvora
