#include "presentation/common/views/kpi_cards.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/common/views/warm_status_color.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <QtMath>

namespace calvora {

namespace {

DecoratedBox::Decoration themeCard(const AppThemeData& theme) {
    DecoratedBox::Decoration look;
    look.fill = theme.card.color;
    if (theme.card.shape.side) {
        look.border = theme.card.shape.side->color;
        look.borderWidth = theme.card.shape.side->width;
    }
    look.radius = theme.card.shape.radius.topLeft.x;
    look.scaleRadius = false;
    return look;
}

void iconInto(QLabel* view, const QIcon& icon, int size, const QColor& color) {
    view->setPixmap(tintedIconPixmap(icon, size, color, view->devicePixelRatioF()));
    view->setFixedSize(size, size);
}

int heightAt(QWidget* widget, int width) {
    if (!widget)
        return 0;
    if (widget->hasHeightForWidth())
        return std::max(widget->heightForWidth(width), widget->minimumSizeHint().height());
    return widget->sizeHint().height();
}

// A square of padding 8 tinted with the accent, holding the icon.
class TintedIconBox : public QWidget {
public:
    TintedIconBox(QLabel* icon, QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(icon);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QColor tint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = scaledRadius(this, 8.0);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), r, r);
        painter.fillPath(shape, withOpacity(tint, 0.15));
    }
};

}  // namespace

QString toString(KpiCardLayout layout) {
    return QStringLiteral("KpiCardLayout.") +
           (layout == KpiCardLayout::column ? QStringLiteral("column") : QStringLiteral("row"));
}

QString toString(StatItemLayout layout) {
    static const char* names[] = {"iconValueTop", "valueTop", "horizontal", "compact"};
    return QStringLiteral("StatItemLayout.") + QLatin1String(names[int(layout)]);
}

QString formatChangePercent(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

QColor changePercentColor(double percent) {
    return percent >= 0 ? QColor::fromRgba(0xFF4CAF50) : QColor::fromRgba(0xFFE53935);
}

// --- KpiCard ------------------------------------------------------------------------------

KpiCard::KpiCard(const QIcon& icon, const QString& label, const QString& value, KpiCardOptions options, QWidget* parent)
    : DecoratedBox(parent), iconSource_(icon), options_(std::move(options)) {
    auto* body = new QWidget;
    QBoxLayout* outer = options_.layout == KpiCardLayout::row ? static_cast<QBoxLayout*>(new QHBoxLayout(body))
                                                              : static_cast<QBoxLayout*>(new QVBoxLayout(body));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(options_.layout == KpiCardLayout::row ? 12 : 8);
    icon_ = new QLabel;
    if (options_.iconInBox) {
        iconBox_ = new TintedIconBox(icon_, body);
        outer->addWidget(iconBox_, 0, Qt::AlignLeft | Qt::AlignTop);
    } else {
        outer->addWidget(icon_, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    value_ = new QLabel(value);
    label_ = new QLabel(label);
    texts->addWidget(value_);
    texts->addWidget(label_);
    if (options_.subtitle) {
        texts->addSpacing(4);
        subtitle_ = new QLabel(*options_.subtitle);
        texts->addWidget(subtitle_);
    }
    if (options_.changePercent) {
        texts->addSpacing(4);
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        changeIcon_ = new QLabel;
        change_ = new QLabel(formatChangePercent(*options_.changePercent));
        line->addWidget(changeIcon_);
        line->addWidget(change_);
        line->addStretch(1);
        texts->addLayout(line);
    }
    texts->addStretch(1);
    outer->addLayout(texts, options_.layout == KpiCardLayout::row ? 1 : 0);
    if (options_.layout == KpiCardLayout::column)
        outer->addStretch(1);
    setContent(body);
    setPadding(EdgeInsets::all(16));
    restyle();
}

QColor KpiCard::accent() const {
    return options_.color.value_or(themeRef()->colorScheme.primary);
}

DecoratedBox::Decoration KpiCard::decoration(const AppThemeData& theme) const {
    return themeCard(theme);
}

void KpiCard::themeChanged() {
    restyle();
}

void KpiCard::restyle() {
    const auto theme = themeRef();
    const QColor a = accent();
    iconInto(icon_, iconSource_, 20, a);
    if (iconBox_)
        static_cast<TintedIconBox*>(iconBox_)->tint = a;
    styleLabel(value_, roleFont(*theme, TextRole::titleLarge, FontWeight::w700),
               options_.colorValue ? a : theme->textColor(TextRole::titleLarge));
    styleLabel(label_, roleFont(*theme, TextRole::bodySmall), SchemeRoles::mutedText(theme->colorScheme));
    if (subtitle_)
        styleLabel(subtitle_, roleFont(*theme, TextRole::labelSmall), a);
    if (change_) {
        const double p = *options_.changePercent;
        const QColor c = changePercentColor(p);
        iconInto(changeIcon_, displayIcon(p >= 0 ? DisplayIcon::trendingUp : DisplayIcon::trendingDown), 16, c);
        TextStyle style = theme->textTheme.bodySmall;
        style.fontSize = 12;
        styleLabel(change_, theme->font(style), c);
    }
}

// --- KpiCardGrid --------------------------------------------------------------------------

KpiCardGrid::KpiCardGrid(const QList<QWidget*>& cards, QWidget* parent) : QWidget(parent) {
    for (QWidget* card : cards) {
        if (!card)
            continue;
        card->setParent(this);
        cards_.append(card);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int KpiCardGrid::columnsFor(double width) {
    return kpiGridColumns(width >= 600);
}

QList<QRect> KpiCardGrid::placeFor(int width) const {
    QList<QRect> rects;
    const int n = columnsFor(width);
    const double cell = std::max(0.0, (width - 12.0 * (n - 1)) / n);
    int y = 0;
    for (int start = 0; start < cards_.size(); start += n) {
        int rowHeight = 0;
        for (int i = start; i < std::min<int>(start + n, cards_.size()); ++i)
            rowHeight = std::max(rowHeight, heightAt(cards_[i], int(cell)));
        for (int i = start; i < std::min<int>(start + n, cards_.size()); ++i) {
            const int column = i - start;
            const int x = qRound(column * (cell + 12));
            const int right = qRound(column * (cell + 12) + cell);
            rects.append(QRect(x, y, right - x, rowHeight));
        }
        y += rowHeight + 12;
    }
    return rects;
}

QRect KpiCardGrid::cardRect(int index) const {
    return placeFor(width()).value(index);
}

int KpiCardGrid::heightForWidth(int width) const {
    const QList<QRect> rects = placeFor(width);
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize KpiCardGrid::sizeHint() const {
    const int w = std::max(width(), 600);
    return QSize(w, heightForWidth(w));
}

void KpiCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QList<QRect> rects = placeFor(width());
    for (int i = 0; i < cards_.size(); ++i) {
        if (cards_[i])
            cards_[i]->setGeometry(rects[i]);
    }
}

// --- StatItem -----------------------------------------------------------------------------

StatItem::StatItem(const QString& value, const QString& label, StatItemLayout layout, StatItemOptions options,
                   QWidget* parent)
    : QWidget(parent), layout_(layout), options_(std::move(options)) {
    if (!options_.icon.isNull())
        icon_ = new QLabel;
    value_ = new QLabel(value);
    if (layout_ != StatItemLayout::compact)
        label_ = new QLabel(label);
    if (options_.subtitle && layout_ != StatItemLayout::compact)
        subtitle_ = new QLabel(*options_.subtitle);

    switch (layout_) {
        case StatItemLayout::iconValueTop: {
            auto* column = new QVBoxLayout(this);
            column->setContentsMargins(4, 8, 4, 8);
            column->setSpacing(2);
            auto* top = new QHBoxLayout;
            top->setSpacing(4);
            top->addStretch(1);
            if (icon_)
                top->addWidget(icon_);
            top->addWidget(value_);
            top->addStretch(1);
            column->addLayout(top);
            column->addWidget(label_, 0, Qt::AlignHCenter);
            if (subtitle_)
                column->addWidget(subtitle_, 0, Qt::AlignHCenter);
            break;
        }
        case StatItemLayout::valueTop: {
            auto* column = new QVBoxLayout(this);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            column->addWidget(value_);
            column->addWidget(label_);
            if (subtitle_)
                column->addWidget(subtitle_);
            break;
        }
        case StatItemLayout::horizontal: {
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(6);
            if (icon_)
                row->addWidget(icon_);
            auto* column = new QVBoxLayout;
            column->setSpacing(0);
            column->addWidget(label_);
            column->addWidget(value_);
            if (subtitle_)
                column->addWidget(subtitle_);
            row->addLayout(column, 1);
            break;
        }
        case StatItemLayout::compact: {
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(4);
            if (icon_)
                row->addWidget(icon_);
            row->addWidget(value_, 1);
            break;
        }
    }
    restyle();
}

QColor StatItem::itemColor() const {
    const auto theme = themeOf(this);
    return readableWarmColor(options_.color.value_or(theme->colorScheme.primary), theme->brightness);
}

void StatItem::restyle() {
    const auto theme = themeOf(this);
    const QColor c = itemColor();
    const QColor muted = SchemeRoles::mutedText(theme->colorScheme);
    const QColor outline = SchemeRoles::outline(theme->colorScheme);
    auto valueFont = [&](TextRole role, std::optional<FontWeight> weight) {
        return options_.valueStyle ? theme->font(*options_.valueStyle) : roleFont(*theme, role, weight);
    };
    auto valueColor = [&](const QColor& fallback) {
        return options_.valueStyle && options_.valueStyle->color ? *options_.valueStyle->color : fallback;
    };
    switch (layout_) {
        case StatItemLayout::iconValueTop:
            if (icon_)
                iconInto(icon_, options_.icon, 16, c);
            styleLabel(value_, valueFont(TextRole::titleLarge, FontWeight::w700), valueColor(c));
            styleLabel(label_, roleFont(*theme, TextRole::labelSmall), muted);
            if (subtitle_)
                styleLabel(subtitle_, roleFont(*theme, TextRole::labelSmall), outline);
            break;
        case StatItemLayout::valueTop:
            styleLabel(value_, valueFont(TextRole::headlineSmall, FontWeight::w700), valueColor(c));
            styleLabel(label_, roleFont(*theme, TextRole::labelMedium), theme->textColor(TextRole::labelMedium));
            if (subtitle_)
                styleLabel(subtitle_, roleFont(*theme, TextRole::labelSmall), outline);
            break;
        case StatItemLayout::horizontal:
            if (icon_)
                iconInto(icon_, options_.icon, 18, c);
            styleLabel(label_, roleFont(*theme, TextRole::labelSmall), muted);
            styleLabel(value_, valueFont(TextRole::bodyMedium, FontWeight::w600),
                       valueColor(theme->colorScheme.onSurface));
            if (subtitle_)
                styleLabel(subtitle_, roleFont(*theme, TextRole::labelSmall), outline);
            break;
        case StatItemLayout::compact:
            if (icon_)
                iconInto(icon_, options_.icon, 16, c);
            styleLabel(value_, valueFont(TextRole::bodySmall, FontWeight::w600),
                       valueColor(theme->colorScheme.onSurface));
            break;
    }
}

void StatItem::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// --- StatsSummaryCard ---------------------------------------------------------------------

// The items flowing into lines, spread with equal space around them.
class StatsFlow : public QWidget {
public:
    explicit StatsFlow(const QList<QWidget*>& items) {
        for (QWidget* item : items) {
            if (!item)
                continue;
            item->setParent(this);
            items_.append(item);
        }
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QList<QRect> rects = place(width);
        int bottom = 0;
        for (const QRect& r : rects)
            bottom = std::max(bottom, r.bottom() + 1);
        return bottom;
    }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QList<QRect> rects = place(width());
        for (int i = 0; i < items_.size(); ++i) {
            if (items_[i])
                items_[i]->setGeometry(rects[i]);
        }
    }

private:
    QList<QRect> place(int width) const {
        const double maxWidth = StatsSummaryCard::maxItemWidthFor(width);
        QList<QRect> rects;
        struct Line {
            QList<int> members;
            QList<int> widths;
            int used = 0;
            int height = 0;
        };
        QList<Line> lines(1);
        for (int i = 0; i < items_.size(); ++i) {
            const int w = std::min(int(maxWidth), items_[i] ? items_[i]->sizeHint().width() : 0);
            Line* line = &lines.last();
            const int needed = line->members.isEmpty() ? w : line->used + 12 + w;
            if (!line->members.isEmpty() && needed > width) {
                lines.append(Line{});
                line = &lines.last();
            }
            line->used = line->members.isEmpty() ? w : line->used + 12 + w;
            line->members.append(i);
            line->widths.append(w);
            line->height = std::max(line->height, heightAt(items_[i], w));
        }
        rects.resize(items_.size());
        int y = 0;
        for (const Line& line : lines) {
            if (line.members.isEmpty())
                continue;
            const double free = std::max(0, width - line.used);
            const double around = free / line.members.size();
            double x = around / 2;
            for (int k = 0; k < line.members.size(); ++k) {
                const int i = line.members[k];
                const int h = heightAt(items_[i], line.widths[k]);
                rects[i] = QRect(qRound(x), y + (line.height - h) / 2, line.widths[k], h);
                x += line.widths[k] + around + (k + 1 < line.members.size() ? 12 : 0);
            }
            y += line.height + 16;
        }
        return rects;
    }

    QList<QPointer<QWidget>> items_;
};

StatsSummaryCard::StatsSummaryCard(const QList<QWidget*>& items, QWidget* parent) : DecoratedBox(parent) {
    flow_ = new StatsFlow(items);
    setContent(flow_);
    setMargin(EdgeInsets::all(16));
    setPadding(EdgeInsets::all(16));
}

double StatsSummaryCard::maxItemWidthFor(double offeredWidth) {
    return offeredWidth >= 600 ? offeredWidth : std::max(0.0, (offeredWidth - 12) / 2);
}

DecoratedBox::Decoration StatsSummaryCard::decoration(const AppThemeData& theme) const {
    return themeCard(theme);
}

// --- ResponsiveCardGrid -------------------------------------------------------------------

ResponsiveCardGrid::ResponsiveCardGrid(int count, ItemBuilder itemBuilder, QWidget* parent)
    : QWidget(parent), builder_(std::move(itemBuilder)), count_(std::max(0, count)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    area_ = new QScrollArea(this);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidgetResizable(false);
    area_->viewport()->setAutoFillBackground(false);
    canvas_ = new QWidget;
    canvas_->setAutoFillBackground(false);
    area_->setWidget(canvas_);
    area_->viewport()->installEventFilter(this);
    outer->addWidget(area_);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { relayout(); });
    built_.resize(count_);
}

int ResponsiveCardGrid::columnsFor(double width, double minItemWidth, int maxColumns) {
    if (minItemWidth <= 0)
        return std::max(1, maxColumns);
    const int columns = int(std::floor(width / minItemWidth));
    return std::clamp(columns, 1, std::max(1, maxColumns));
}

void ResponsiveCardGrid::setMinItemWidth(double width) {
    minItemWidth_ = width;
    relayout();
}

void ResponsiveCardGrid::setMaxColumns(int columns) {
    maxColumns_ = columns;
    relayout();
}

void ResponsiveCardGrid::setPadding(const EdgeInsets& padding) {
    padding_ = padding;
    relayout();
}

void ResponsiveCardGrid::setSingleColumnPadding(std::optional<EdgeInsets> padding) {
    singlePadding_ = padding;
    relayout();
}

void ResponsiveCardGrid::setSpacing(double spacing) {
    spacing_ = spacing;
    relayout();
}

void ResponsiveCardGrid::setCount(int count, ItemBuilder itemBuilder) {
    for (QPointer<QWidget>& card : built_) {
        if (card)
            card->deleteLater();
    }
    built_.clear();
    count_ = std::max(0, count);
    builder_ = std::move(itemBuilder);
    built_.resize(count_);
    relayout();
}

int ResponsiveCardGrid::columns() const {
    return columnsFor(area_->viewport()->width(), minItemWidth_, maxColumns_);
}

int ResponsiveCardGrid::builtCount() const {
    return int(std::count_if(built_.begin(), built_.end(), [](const QPointer<QWidget>& w) { return !w.isNull(); }));
}

EdgeInsets ResponsiveCardGrid::effectivePadding() const {
    return columns() == 1 && singlePadding_ ? *singlePadding_ : padding_;
}

void ResponsiveCardGrid::relayout() {
    if (relayingOut_)
        return;
    relayingOut_ = true;
    const int width = area_->viewport()->width();
    const int cols = columns();
    const EdgeInsets pad = effectivePadding();
    const double inner = std::max(0.0, width - pad.left - pad.right);
    const double cell = std::max(0.0, (inner - spacing_ * (cols - 1)) / cols);
    const int wanted = area_->verticalScrollBar()->value() + 2 * std::max(1, area_->viewport()->height());
    double y = pad.top;
    int lastRowHeight = 0;
    int rows = (count_ + cols - 1) / cols;
    int row = 0;
    for (; row < rows; ++row) {
        if (y > wanted && !built_[row * cols])
            break;
        int rowHeight = 0;
        for (int c = 0; c < cols; ++c) {
            const int i = row * cols + c;
            if (i >= count_)
                break;
            if (!built_[i] && builder_) {
                QWidget* card = builder_(i);
                if (card) {
                    card->setParent(canvas_);
                    card->show();
                }
                built_[i] = card;
            }
            rowHeight = std::max(rowHeight, heightAt(built_[i], int(cell)));
        }
        for (int c = 0; c < cols; ++c) {
            const int i = row * cols + c;
            if (i >= count_ || !built_[i])
                continue;
            const double x = pad.left + c * (cell + spacing_);
            built_[i]->setGeometry(qRound(x), qRound(y), qRound(x + cell) - qRound(x), rowHeight);
        }
        y += rowHeight;
        lastRowHeight = rowHeight;
    }
    // Rows not built yet are counted at the height of the last one built, so the scroll
    // bar tells the whole length.
    y += (rows - row) * lastRowHeight + pad.bottom;
    canvas_->resize(width, qRound(y));
    relayingOut_ = false;
}

void ResponsiveCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool ResponsiveCardGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_->viewport() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

}  // namespace calvora
