#include "presentation/common/views/search_filter_panel.h"

#include "core/theme/app_glass.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/view_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace calvora {

namespace {

// A 1-high line in the glass edge colour.
class PanelLine : public QWidget {
public:
    PanelLine() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), AppGlass::border(themeOf(this)->brightness));
    }
};

// A block with a divider, a gap of 8, the content and a gap of 4.
QWidget* dividedSection(QWidget* content, QWidget** divider) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);
    *divider = new PanelLine;
    column->addWidget(*divider);
    column->addSpacing(8);
    column->addWidget(content);
    return section;
}

}  // namespace

// --- WrapRow ------------------------------------------------------------------------------

WrapRow::WrapRow(double spacing, double runSpacing, QWidget* parent)
    : QWidget(parent), spacing_(spacing), runSpacing_(runSpacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapRow::setItems(const QList<QWidget*>& items) {
    for (const QPointer<QWidget>& item : items_) {
        if (item && !items.contains(item.data()))
            item->deleteLater();
    }
    items_.clear();
    for (QWidget* item : items) {
        if (!item)
            continue;
        item->setParent(this);
        item->show();
        items_.append(item);
    }
    updateGeometry();
    resizeEvent(nullptr);
}

QList<QRect> WrapRow::place(int width, int* lines) const {
    QList<QRect> rects(items_.size());
    QList<QList<int>> rows{{}};
    QList<int> rowWidths{0};
    for (int i = 0; i < items_.size(); ++i) {
        const int w = items_[i] ? items_[i]->sizeHint().width() : 0;
        const bool first = rows.last().isEmpty();
        const int needed = first ? w : rowWidths.last() + int(spacing_) + w;
        if (!first && needed > width) {
            rows.append(QList<int>());
            rowWidths.append(0);
        }
        rowWidths.last() = rows.last().isEmpty() ? w : rowWidths.last() + int(spacing_) + w;
        rows.last().append(i);
    }
    int y = 0;
    int count = 0;
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].isEmpty())
            continue;
        ++count;
        int height = 0;
        for (int i : rows[r])
            height = std::max(height, items_[i] ? items_[i]->sizeHint().height() : 0);
        int x = std::max(0, (width - rowWidths[r]) / 2);
        for (int i : rows[r]) {
            const QSize hint = items_[i] ? items_[i]->sizeHint() : QSize();
            rects[i] = QRect(x, y + (height - hint.height()) / 2, hint.width(), hint.height());
            x += hint.width() + int(spacing_);
        }
        y += height + int(runSpacing_);
    }
    if (lines)
        *lines = count;
    return rects;
}

int WrapRow::lineCount() const {
    int lines = 0;
    place(width(), &lines);
    return lines;
}

int WrapRow::heightForWidth(int width) const {
    int bottom = 0;
    for (const QRect& r : place(width))
        bottom = std::max(bottom, r.bottom() + 1);
    return bottom;
}

QSize WrapRow::sizeHint() const {
    int w = 0;
    for (const QPointer<QWidget>& item : items_)
        w += item ? item->sizeHint().width() + int(spacing_) : 0;
    return QSize(w, heightForWidth(std::max(1, width())));
}

QSize WrapRow::minimumSizeHint() const {
    return QSize(0, heightForWidth(std::max(1, width())));
}

void WrapRow::resizeEvent(QResizeEvent*) {
    const QList<QRect> rects = place(width());
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i])
            items_[i]->setGeometry(rects[i]);
    }
    const int wanted = heightForWidth(width());
    if (minimumHeight() != wanted)
        setMinimumHeight(wanted);
}

// --- SearchFilterPanel --------------------------------------------------------------------

SearchFilterPanel::SearchFilterPanel(const QString& hintText, std::function<void(const QString&)> onChanged,
                                     QWidget* parent)
    : GlassPanel(nullptr, parent), onChanged_(std::move(onChanged)) {
    setPadding(EdgeInsets::symmetric(12, 4));
    setMargin({16, 8, 16, 0});
    setCornerRadius(16);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* body = new QWidget;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* searchLine = new QWidget;
    searchRow_ = new QHBoxLayout(searchLine);
    searchRow_->setContentsMargins(0, 0, 0, 0);
    searchRow_->setSpacing(0);
    searchIcon_ = new QLabel;
    searchRow_->addWidget(searchIcon_);
    searchRow_->addSpacing(8);
    field_ = new QLineEdit;
    field_->setPlaceholderText(hintText);
    field_->setFrame(false);
    field_->setClearButtonEnabled(false);
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 12px 0px; }"));
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (onChanged_)
            onChanged_(text);
    });
    searchRow_->addWidget(field_, 1);
    column_->addWidget(searchLine);

    chipScroller_ = new QScrollArea;
    chipScroller_->setFrameShape(QFrame::NoFrame);
    chipScroller_->setFixedHeight(40);
    chipScroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroller_->setWidgetResizable(false);
    chipScroller_->viewport()->setAutoFillBackground(false);
    chipWrap_ = new WrapRow(6, 6);
    auto* chipHolder = new QWidget;
    auto* chipColumn = new QVBoxLayout(chipHolder);
    chipColumn->setContentsMargins(0, 0, 0, 0);
    chipColumn->addWidget(chipScroller_);
    chipColumn->addWidget(chipWrap_);
    chipSection_ = dividedSection(chipHolder, &chipDivider_);
    chipSection_->hide();
    column_->addWidget(chipSection_);

    setContent(body);
    restyle();
}

HapticChip* SearchFilterPanel::filterChip(const QString& label, std::function<void()> onTap, bool selected) {
    return new HapticChip(label, selected, [onTap = std::move(onTap)](bool) {
        if (onTap)
            onTap();
    });
}

QWidget* SearchFilterPanel::groupIcon(const QWidget* context, const QIcon& icon) {
    auto* view = new QLabel;
    const QColor muted = SchemeRoles::mutedText(themeOf(context)->colorScheme);
    view->setPixmap(tintedIconPixmap(icon, 16, muted, context ? context->devicePixelRatioF() : 1.0));
    view->setFixedSize(16, 16);
    return view;
}

void SearchFilterPanel::setFilterChips(const QList<QWidget*>& chips) {
    for (const QPointer<QWidget>& chip : chips_) {
        if (chip && !chips.contains(chip.data()))
            chip->deleteLater();
    }
    chips_.clear();
    for (QWidget* chip : chips) {
        if (chip)
            chips_.append(chip);
    }
    rebuildChips();
}

void SearchFilterPanel::setExtraContent(QWidget* content) {
    if (extraSection_) {
        column_->removeWidget(extraSection_);
        extraSection_->deleteLater();
        extraSection_ = nullptr;
        extraDivider_ = nullptr;
    }
    extra_ = content;
    if (extra_) {
        extraSection_ = dividedSection(extra_, &extraDivider_);
        column_->addWidget(extraSection_);
    }
}

void SearchFilterPanel::setTrailing(QWidget* trailing) {
    if (trailing_)
        trailing_->deleteLater();
    trailing_ = trailing;
    if (trailing_)
        searchRow_->addWidget(trailing_);
}

void SearchFilterPanel::setScrollableChips(bool scrollable) {
    if (scrollable_ == scrollable)
        return;
    scrollable_ = scrollable;
    rebuildChips();
}

void SearchFilterPanel::setAutofocus(bool autofocus) {
    autofocus_ = autofocus;
    if (autofocus_ && isVisible())
        field_->setFocus(Qt::OtherFocusReason);
}

QString SearchFilterPanel::query() const {
    return field_->text();
}

QWidget* SearchFilterPanel::chipArea() const {
    if (chips_.isEmpty())
        return nullptr;
    return scrollable_ ? static_cast<QWidget*>(chipScroller_) : static_cast<QWidget*>(chipWrap_);
}

bool SearchFilterPanel::showsChipDivider() const {
    return !chips_.isEmpty();
}

bool SearchFilterPanel::showsExtraDivider() const {
    return extraSection_ != nullptr;
}

void SearchFilterPanel::rebuildChips() {
    QList<QWidget*> chips;
    for (const QPointer<QWidget>& chip : chips_) {
        if (chip)
            chips.append(chip);
    }
    chipSection_->setVisible(!chips.isEmpty());
    if (scrollable_) {
        // Take the chips back from the wrapping row without deleting them.
        for (QWidget* chip : chips)
            chip->setParent(nullptr);
        chipWrap_->setItems({});
        chipWrap_->hide();
        QWidget* line = chipScroller_->takeWidget();
        if (line && line != chipLine_)
            line->deleteLater();
        chipLine_ = new QWidget;
        auto* row = new QHBoxLayout(chipLine_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (QWidget* chip : chips)
            row->addWidget(chip, 0, Qt::AlignVCenter);
        chipLine_->setFixedHeight(40);
        chipLine_->adjustSize();
        chipScroller_->setWidget(chipLine_);
        chipScroller_->show();
    } else {
        if (chipLine_) {
            for (QWidget* chip : chips)
                chip->setParent(nullptr);
            chipScroller_->takeWidget();
            chipLine_->deleteLater();
            chipLine_ = nullptr;
        }
        chipScroller_->hide();
        chipWrap_->setItems(chips);
        chipWrap_->show();
    }
}

void SearchFilterPanel::restyle() {
    const auto theme = themeRef();
    const ColorScheme& s = theme->colorScheme;
    searchIcon_->setPixmap(
        tintedIconPixmap(displayIcon(DisplayIcon::search), 20, SchemeRoles::mutedText(s), devicePixelRatioF()));
    searchIcon_->setFixedSize(20, 20);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::PlaceholderText, withOpacity(s.onSurface, 0.5));
    palette.setColor(QPalette::Text, s.onSurface);
    field_->setPalette(palette);
    field_->setFont(theme->font(TextRole::bodyLarge));
}

void SearchFilterPanel::themeChanged() {
    restyle();
}

void SearchFilterPanel::showEvent(QShowEvent* event) {
    GlassPanel::showEvent(event);
    if (autofocus_)
        field_->setFocus(Qt::OtherFocusReason);
}

}  // namespace calvora
