#include "presentation/common/tables/virtual_table.h"

#include "core/theme/app_glass.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/tables/row_selection.h"
#include "presentation/common/views/status_badge.h"
#include "presentation/common/views/view_kit.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <QtMath>

namespace calvora {

namespace {

constexpr int kCellPadH = 8;
constexpr int kCellPadV = 6;

// The rows of the table: uniform heights, and an empty stretch after the last row so the
// last rows can scroll above floating buttons.
class PaddedTableView : public QTableView {
public:
    explicit PaddedTableView(QWidget* parent) : QTableView(parent) {}

    int bottomPadding = 80;

protected:
    void updateGeometries() override {
        QTableView::updateGeometries();
        const int total = verticalHeader()->length();
        const int visible = viewport()->height();
        verticalScrollBar()->setPageStep(visible);
        verticalScrollBar()->setRange(0, std::max(0, total + bottomPadding - visible));
    }
};

// A 1-high line in the glass edge colour.
class GlassLine : public QWidget {
public:
    explicit GlassLine(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), AppGlass::border(themeOf(this)->brightness));
    }
};

// The header row's surface: transparent in an embedded table, the glass overlay fill
// otherwise.
class HeaderSurface : public QWidget {
public:
    explicit HeaderSurface(QWidget* parent) : QWidget(parent) {}
    bool transparent = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (transparent)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), AppGlass::overlayFill(themeOf(this)->colorScheme));
    }
};

}  // namespace

QColor virtualTableRowColor(int row, bool selected, const AppThemeData& theme) {
    if (selected)
        return withOpacity(SchemeRoles::primaryContainer(theme.colorScheme), 0.3);
    if (row % 2 == 1)
        return withOpacity(theme.colorScheme.onSurface, theme.isDark() ? 0.05 : 0.035);
    return {};
}

// Paints every cell: the row background, then the selection box, the column's own
// delegate or the text of the cell.
class VirtualTableCellDelegate : public QStyledItemDelegate {
public:
    explicit VirtualTableCellDelegate(VirtualTable* table) : QStyledItemDelegate(table), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto theme = themeOf(table_);
        const QColor background = virtualTableRowColor(index.row(), table_->isRowSelected(index.row()), *theme);
        if (background.isValid())
            painter->fillRect(option.rect, background);
        const int column = index.column();
        if (column < 0 || column >= table_->columns_.size())
            return;
        const VirtualTableColumn& spec = table_->columns_[column];
        if (spec.selectionColumn) {
            paintCheck(painter, option, index);
            return;
        }
        if (spec.delegate) {
            spec.delegate->paint(painter, option, index);
            return;
        }
        paintText(painter, option, index, *theme);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        hint.setHeight(std::max(hint.height() + 2 * kCellPadV, table_->minRowHeight_));
        return hint;
    }

private:
    void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QString id = index.data(table_->idRole()).toString();
        const bool ticked = table_->selection_ && table_->selection_->contains(id);
        const auto theme = themeOf(table_);
        const QRectF box(option.rect.center().x() - 8, option.rect.center().y() - 8, 18, 18);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        if (ticked) {
            painter->fillPath(shape, theme->colorScheme.primary);
            QPainterPath tick;
            tick.moveTo(box.left() + 4.5, box.center().y());
            tick.lineTo(box.left() + 7.5, box.bottom() - 5);
            tick.lineTo(box.right() - 4, box.top() + 5);
            painter->strokePath(tick,
                                QPen(theme->colorScheme.onPrimary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            painter->setPen(QPen(SchemeRoles::mutedText(theme->colorScheme), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(shape);
        }
        painter->restore();
    }

    void paintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const AppThemeData& theme) const {
        QRect area = option.rect.adjusted(kCellPadH, kCellPadV, -kCellPadH, -kCellPadV);
        const QVariant decoration = index.data(Qt::DecorationRole);
        const QVariant foregroundValue = index.data(Qt::ForegroundRole);
        QColor color = theme.colorScheme.onSurface;
        if (foregroundValue.canConvert<QBrush>())
            color = foregroundValue.value<QBrush>().color();
        if (decoration.isValid()) {
            const QRect iconBox(area.left(), area.center().y() - 9, 18, 18);
            if (decoration.canConvert<QIcon>())
                paintTintedIcon(*painter, decoration.value<QIcon>(), iconBox, color);
            else if (decoration.canConvert<QPixmap>())
                painter->drawPixmap(iconBox, decoration.value<QPixmap>());
            area.setLeft(area.left() + 18 + 8);
        }
        const QVariant fontValue = index.data(Qt::FontRole);
        const QFont font =
            fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : roleFont(theme, TextRole::bodyMedium);
        const QVariant alignValue = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment alignment =
            alignValue.isValid() ? Qt::Alignment(alignValue.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->save();
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(area, int(alignment | Qt::AlignVCenter),
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
        painter->restore();
    }

    VirtualTable* table_;
};

// --- SelectAllCheckbox --------------------------------------------------------------------

SelectAllCheckbox::SelectAllCheckbox(int selectedCount, int totalCount, std::function<void(bool)> onChanged,
                                     QWidget* parent)
    : QCheckBox(parent), onChanged_(std::move(onChanged)) {
    setTristate(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCounts(selectedCount, totalCount);
}

bool SelectAllCheckbox::allSelected(int selectedCount, int totalCount) {
    return totalCount >= 1 && selectedCount >= totalCount;
}

Qt::CheckState SelectAllCheckbox::stateFor(int selectedCount, int totalCount) {
    if (allSelected(selectedCount, totalCount))
        return Qt::Checked;
    return selectedCount != 0 ? Qt::PartiallyChecked : Qt::Unchecked;
}

void SelectAllCheckbox::setCounts(int selectedCount, int totalCount) {
    selected_ = selectedCount;
    total_ = totalCount;
    setCheckState(stateFor(selectedCount, totalCount));
    setEnabled(totalCount > 0);
}

void SelectAllCheckbox::nextCheckState() {
    // The box shows the counts it is given; a click only asks.
    const bool wanted = !allSelected(selected_, total_);
    setCheckState(stateFor(selected_, total_));
    if (onChanged_)
        onChanged_(wanted);
}

QCheckBox* selectableTableCheckboxCell(std::function<void(bool)> onChanged, bool value, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setChecked(value);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(box, &QCheckBox::toggled, box, [onChanged = std::move(onChanged)](bool on) {
        if (onChanged)
            onChanged(on);
    });
    return box;
}

// --- StatusBadgeDelegate ------------------------------------------------------------------

StatusBadgeDelegate::StatusBadgeDelegate(SpecOf specOf, QWidget* view)
    : QStyledItemDelegate(view), specOf_(std::move(specOf)), view_(view) {
}

void StatusBadgeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!specOf_)
        return;
    const std::optional<StatusBadgeSpec> spec = specOf_(index);
    if (!spec)
        return;
    const auto theme = themeOf(view_);
    const QSizeF size = statusBadgeSize(*spec, *theme);
    const QPointF topLeft(option.rect.left() + kCellPadH, option.rect.center().y() - size.height() / 2);
    paintStatusBadge(*painter, topLeft, *spec, *theme, scaledRadius(view_, 4.0));
}

QSize StatusBadgeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const std::optional<StatusBadgeSpec> spec = specOf_ ? specOf_(index) : std::nullopt;
    if (!spec)
        return {0, 0};
    const QSizeF size = statusBadgeSize(*spec, *themeOf(view_));
    return QSize(qCeil(size.width()) + 2 * kCellPadH, qCeil(size.height()) + 2 * kCellPadV);
}

// --- VirtualTable -------------------------------------------------------------------------

VirtualTable::VirtualTable(QList<VirtualTableColumn> columns, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)) {
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->viewport()->setAutoFillBackground(false);
    scroller_->viewport()->installEventFilter(this);
    outer->addWidget(scroller_);

    inner_ = new QWidget;
    inner_->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(inner_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new HeaderSurface(inner_);
    header_ = header;
    headerRow_ = new QHBoxLayout(header_);
    headerRow_->setContentsMargins(0, 0, 0, 0);
    headerRow_->setSpacing(0);
    column->addWidget(header_);
    divider_ = new GlassLine(inner_);
    column->addWidget(divider_);

    auto* view = new PaddedTableView(inner_);
    view_ = view;
    view_->setFrameShape(QFrame::NoFrame);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(minRowHeight_);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setMinimumSectionSize(0);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setMouseTracking(true);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->viewport()->setAutoFillBackground(false);
    cellDelegate_ = new VirtualTableCellDelegate(this);
    view_->setItemDelegate(cellDelegate_);
    column->addWidget(view_, 1);
    scroller_->setWidget(inner_);

    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        const int c = index.column();
        if (c >= 0 && c < columns_.size() && columns_[c].selectionColumn && selection_) {
            selection_->toggle(index.data(idRole_).toString());
            return;
        }
        emit rowTapped(index.row());
    });
    connect(view_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = view_->indexAt(pos);
        if (index.isValid())
            emit rowContextMenuRequested(index.row(), view_->viewport()->mapToGlobal(pos));
    });

    setEmbedded(false);
    rebuildHeader();
    restyle();
}

VirtualTable::~VirtualTable() = default;

void VirtualTable::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = view_->model())
        disconnect(old, nullptr, this, nullptr);
    view_->setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            updateSelectAll();
            relayout();
        });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
            updateSelectAll();
            relayout();
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
            updateSelectAll();
            relayout();
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            updateSelectAll();
            relayout();
        });
    }
    updateSelectAll();
    relayout();
}

QAbstractItemModel* VirtualTable::model() const {
    return view_->model();
}

void VirtualTable::setRowSelection(RowSelection* selection, int idRole) {
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    selection_ = selection;
    idRole_ = idRole;
    if (selection_) {
        connect(selection_, &RowSelection::changed, this, [this] {
            updateSelectAll();
            view_->viewport()->update();
        });
    }
    rebuildHeader();
    relayout();
}

void VirtualTable::setRowSelectedPredicate(std::function<bool(int)> isRowSelected) {
    isRowSelected_ = std::move(isRowSelected);
    view_->viewport()->update();
}

bool VirtualTable::isRowSelected(int row) const {
    if (isRowSelected_)
        return isRowSelected_(row);
    if (!selection_ || !view_->model())
        return false;
    return selection_->contains(view_->model()->index(row, 0).data(idRole_).toString());
}

void VirtualTable::setRowContextMenuEnabled(bool enabled) {
    view_->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void VirtualTable::setEmbedded(bool embedded) {
    embedded_ = embedded;
    static_cast<HeaderSurface*>(header_)->transparent = embedded;
    auto* outer = static_cast<QVBoxLayout*>(layout());
    if (embedded)
        outer->setContentsMargins(0, 0, 0, 0);
    else
        outer->setContentsMargins(16, 8, 16, 16);
    header_->update();
    updateClip();
    update();
}

void VirtualTable::setMinRowHeight(int height) {
    minRowHeight_ = height;
    view_->verticalHeader()->setDefaultSectionSize(height);
    relayout();
}

void VirtualTable::setBottomPadding(int padding) {
    bottomPadding_ = padding;
    static_cast<PaddedTableView*>(view_)->bottomPadding = padding;
    relayout();
}

void VirtualTable::rebuildHeader() {
    for (QWidget* cell : headerCells_)
        cell->deleteLater();
    headerCells_.clear();
    selectAll_ = nullptr;
    while (QLayoutItem* item = headerRow_->takeAt(0))
        delete item;
    for (const VirtualTableColumn& column : columns_) {
        QWidget* cell = nullptr;
        if (column.headerFactory) {
            cell = column.headerFactory();
        } else if (column.selectionColumn && selection_) {
            selectAll_ = new SelectAllCheckbox(0, 0, [this](bool all) {
                if (!selection_)
                    return;
                if (all)
                    selection_->selectAll(shownRowIds(view_->model(), idRole_));
                else
                    selection_->clear();
            });
            auto* holder = new QWidget;
            auto* centre = new QHBoxLayout(holder);
            centre->setContentsMargins(0, 0, 0, 0);
            centre->addWidget(selectAll_, 0, Qt::AlignCenter);
            cell = holder;
        } else {
            auto* label = new QLabel(column.header);
            label->setContentsMargins(kCellPadH, kCellPadV, kCellPadH, kCellPadV);
            label->setTextFormat(Qt::PlainText);
            cell = label;
        }
        cell->setParent(header_);
        headerRow_->addWidget(cell);
        headerCells_.append(cell);
    }
    headerTail_ = new QWidget(header_);
    headerTail_->setFixedWidth(0);
    headerRow_->addWidget(headerTail_);
    headerCells_.append(headerTail_);
    headerRow_->addStretch(1);
    restyle();
    updateSelectAll();
}

void VirtualTable::updateSelectAll() {
    if (!selectAll_ || !selection_)
        return;
    const QStringList shown = shownRowIds(view_->model(), idRole_);
    selectAll_->setCounts(selection_->countAmong(shown), int(shown.size()));
}

void VirtualTable::relayout() {
    if (relayingOut_)
        return;
    relayingOut_ = true;
    const int viewportWidth = scroller_->viewport()->width();
    const int rows = view_->model() ? view_->model()->rowCount() : 0;
    const int tableHeight = scroller_->viewport()->height() - header_->sizeHint().height() - 1;
    const bool needsBar = rows * minRowHeight_ + bottomPadding_ > tableHeight;
    const int bar = needsBar ? view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_) : 0;
    layout_ = layoutVirtualTableColumns(columns_, std::max(0, viewportWidth - bar));

    const QList<int> widths = roundedWidths(layout_.widths);
    for (int c = 0; c < columns_.size(); ++c) {
        const int at = int(layout_.visible.indexOf(c));
        const bool shown = at >= 0;
        view_->setColumnHidden(c, !shown);
        headerCells_[c]->setVisible(shown);
        if (shown) {
            view_->setColumnWidth(c, widths[at]);
            headerCells_[c]->setFixedWidth(widths[at]);
        }
    }
    headerTail_->setFixedWidth(bar);
    int content = 0;
    for (int w : widths)
        content += w;
    inner_->setMinimumWidth(layout_.scrolls ? content + bar : 0);
    relayingOut_ = false;
}

void VirtualTable::restyle() {
    const auto theme = themeOf(this);
    TextStyle headerStyle = theme->textTheme.bodySmall;
    headerStyle.fontWeight = FontWeight::w600;
    for (int c = 0; c < headerCells_.size(); ++c) {
        if (auto* label = qobject_cast<QLabel*>(headerCells_[c]))
            styleLabel(label, theme->font(headerStyle), theme->colorScheme.onSurface);
    }
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    view_->setPalette(palette);
    view_->viewport()->update();
}

void VirtualTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
    updateClip();
}

bool VirtualTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_->viewport() && event->type() == QEvent::Resize) {
        relayout();
        updateClip();
    }
    return QWidget::eventFilter(watched, event);
}

void VirtualTable::paintEvent(QPaintEvent*) {
    if (embedded_)
        return;
    const auto theme = themeOf(this);
    const QRectF box = QRectF(rect()).adjusted(16, 8, -16, -16);
    if (box.isEmpty())
        return;
    const double radius = scaledRadius(this, 16.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, AppGlass::surfaceFill(theme->colorScheme));
    painter.setPen(QPen(AppGlass::border(theme->brightness), 1));
    painter.drawPath(shape);
}

void VirtualTable::updateClip() {
    // The rows and header are clipped to the rounded frame.
    if (embedded_ || scroller_->size().isEmpty()) {
        scroller_->clearMask();
        return;
    }
    const double radius = scaledRadius(this, 16.0);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(scroller_->size())), radius, radius);
    scroller_->setMask(QRegion(inner.toFillPolygon().toPolygon()));
}

void VirtualTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event) && event->type() != QEvent::FontChange) {
        restyle();
        update();
    }
}

}  // namespace calvora
