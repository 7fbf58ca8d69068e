#include "presentation/common/tables/virtual_table_layout.h"

#include <cmath>

namespace calvora {

VirtualTableColumn VirtualTableColumn::flexible(const QString& header, int flex) {
    VirtualTableColumn column;
    column.header = header;
    column.flex = flex;
    return column;
}

VirtualTableColumn VirtualTableColumn::fixed(const QString& header, double width) {
    VirtualTableColumn column;
    column.header = header;
    column.width = width;
    return column;
}

VirtualTableColumn VirtualTableColumn::selection() {
    VirtualTableColumn column;
    column.width = 48;
    column.selectionColumn = true;
    return column;
}

VirtualTableColumn VirtualTableColumn::actions() {
    VirtualTableColumn column;
    column.width = 48;
    return column;
}

double minWidthOf(const QList<VirtualTableColumn>& columns, const QList<int>& indices) {
    double sum = 0;
    for (int index : indices)
        sum += columns[index].minWidth();
    return sum;
}

VirtualTableLayout layoutVirtualTableColumns(const QList<VirtualTableColumn>& columns, double availableWidth) {
    VirtualTableLayout layout;
    for (int i = 0; i < columns.size(); ++i)
        layout.visible.append(i);
    const bool bounded = std::isfinite(availableWidth);
    if (bounded) {
        for (int j = columns.size() - 1; j >= 0; --j) {
            if (availableWidth >= minWidthOf(columns, layout.visible))
                break;
            if (columns[j].hideWhenNarrow)
                layout.visible.removeOne(j);
        }
    }
    const double a = minWidthOf(columns, layout.visible);
    if (bounded && availableWidth < a) {
        layout.scrolls = true;
        layout.scale = 1.0;
    } else {
        double b = 0;
        for (int index : layout.visible) {
            if (columns[index].grows())
                b += columns[index].minWidth();
        }
        layout.scale = (bounded && b > 0) ? (availableWidth - a) / b + 1 : 1.0;
    }
    for (int index : layout.visible) {
        const VirtualTableColumn& column = columns[index];
        const double w = column.grows() ? column.minWidth() * layout.scale : column.minWidth();
        layout.widths.append(w);
        layout.contentWidth += w;
    }
    return layout;
}

QList<int> roundedWidths(const QList<double>& widths) {
    QList<int> result;
    double exact = 0;
    int given = 0;
    for (double w : widths) {
        exact += w;
        const int upTo = int(std::lround(exact));
        result.append(upTo - given);
        given = upTo;
    }
    return result;
}

}  // namespace calvora
