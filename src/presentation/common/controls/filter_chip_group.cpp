#include "presentation/common/controls/filter_chip_group.h"

#include "core/theme/theme_application.h"

#include <QPushButton>
#include <QWidgetItem>

namespace calvora {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), hSpacing_(horizontalSpacing), vSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        width += item->sizeHint().width() + (width > 0 ? hSpacing_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + vSpacing_;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + hSpacing_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

FilterChipGroup::FilterChipGroup(QList<FilterOption> options, std::optional<QString> selected, SelectAction onSelected,
                                 std::optional<QString> allLabel, QWidget* parent)
    : ThemedWidget(parent),
      options_(std::move(options)),
      selected_(std::move(selected)),
      onSelected_(std::move(onSelected)) {
    auto* flow = new FlowLayout(this, 8, 4);
    if (allLabel) {
        all_ = new QPushButton(*allLabel, this);
        all_->setCheckable(true);
        connect(all_, &QPushButton::clicked, this, [this] {
            refreshChecks();
            if (onSelected_)
                onSelected_(std::nullopt);
        });
        chips_.append(all_);
        flow->addWidget(all_);
    }
    for (int i = 0; i < options_.size(); ++i) {
        auto* chip = new QPushButton(options_[i].label, this);
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, i] { choose(i); });
        chips_.append(chip);
        flow->addWidget(chip);
    }
    refreshChecks();
}

void FilterChipGroup::choose(int optionIndex) {
    const QString& value = options_[optionIndex].value;
    const bool wasSelected = selected_ == value;
    // The chips show the given selection until the owner changes it.
    refreshChecks();
    if (!onSelected_)
        return;
    if (wasSelected && all_)
        onSelected_(std::nullopt);
    else
        onSelected_(value);
}

void FilterChipGroup::setSelected(const std::optional<QString>& value) {
    selected_ = value;
    refreshChecks();
}

void FilterChipGroup::refreshChecks() {
    int index = 0;
    if (all_) {
        all_->setChecked(!selected_.has_value());
        ++index;
    }
    for (const FilterOption& option : options_)
        chips_[index++]->setChecked(selected_ == option.value);
    if (const ThemeRef theme = themeOf(this))
        restyle(*theme);
}

void FilterChipGroup::restyle(const AppThemeData& theme) {
    const ChipStyle& chip = theme.chip;
    int index = 0;
    for (QPushButton* button : chips_) {
        const bool selected = button->isChecked();
        const TextStyle& text = selected ? chip.selectedLabelStyle : chip.labelStyle;
        const QColor ink = text.color.value_or(theme.colorScheme.onSurface);
        button->setFont(theme.font(text));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: %3px solid %4; border-radius: %5px; "
                           "padding: %6px %7px; min-height: 0px; min-width: 0px; }")
                .arg(styleSheetColor(selected ? chip.selectedColor : chip.background), styleSheetColor(ink))
                .arg(int(chip.side.width))
                .arg(styleSheetColor(selected ? chip.selectedColor : chip.side.color))
                .arg(int(std::min(chip.shape.radius.topLeft.x, 12.0)))
                .arg(int(chip.padding.top + 2))
                .arg(int(chip.padding.left + 4)));
        const int optionIndex = all_ ? index - 1 : index;
        if (optionIndex >= 0 && options_[optionIndex].icon) {
            button->setIcon(appIcon(*options_[optionIndex].icon, ink, 16));
            button->setIconSize(QSize(16, 16));
        }
        ++index;
    }
}

}  // namespace calvora
