#include "presentation/common/tables/bulk_actions.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/view_kit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

namespace calvora {

namespace {
constexpr int kShadowHeight = 8;
}

// The selected-count pill: primary container, radius 8 (scaled), padding 12 × 6, large
// label text semi-bold on one line, cut with an ellipsis when the bar is short of room.
class BulkLabelPill : public QWidget {
public:
    explicit BulkLabelPill(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QString text;

    QFont font() const { return roleFont(*themeOf(this), TextRole::labelLarge, FontWeight::w600); }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return QSize(qCeil(metrics.horizontalAdvance(text) + 24), qCeil(metrics.height() + 12));
    }
    QSize minimumSizeHint() const override { return QSize(40, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = scaledRadius(this, 8.0);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, SchemeRoles::primaryContainer(theme->colorScheme));
        painter.setFont(font());
        painter.setPen(SchemeRoles::onPrimaryContainer(theme->colorScheme));
        const QRectF textBox = QRectF(rect()).adjusted(12, 6, -12, -6);
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetricsF(font()).elidedText(text, Qt::ElideRight, textBox.width()));
    }
};

BulkActionBar::BulkActionBar(const QString& label, const QList<QWidget*>& actions, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8 + kShadowHeight, 12, 8);
    row->setSpacing(8);
    pill_ = new BulkLabelPill(this);
    pill_->text = label;
    row->addWidget(pill_, 0);
    row->addStretch(1);
    for (QWidget* action : actions) {
        if (action)
            row->addWidget(action);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    restyle();
}

void BulkActionBar::setLabel(const QString& label) {
    pill_->text = label;
    pill_->updateGeometry();
    pill_->update();
}

QString BulkActionBar::label() const {
    return pill_->text;
}

void BulkActionBar::restyle() {
    update();
}

void BulkActionBar::paintEvent(QPaintEvent*) {
    const auto theme = themeOf(this);
    QPainter painter(this);
    // The shadow above the bar: black at 10 % fading upwards over the blur.
    QLinearGradient shadow(0, kShadowHeight, 0, 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 26));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(0, 0, width(), kShadowHeight), shadow);
    painter.fillRect(QRect(0, kShadowHeight, width(), height() - kShadowHeight), theme->colorScheme.surface);
}

void BulkActionBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event))
        restyle();
}

// --- BulkActionMenu -----------------------------------------------------------------------

BulkActionMenu::BulkActionMenu(const QString& label, const QIcon& icon, QList<BulkMenuEntry> items,
                               std::function<void(const QString&)> onSelected, QWidget* parent)
    : QToolButton(parent), icon_(icon), items_(std::move(items)), onSelected_(std::move(onSelected)) {
    setText(label);
    setToolTip(label);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    menu_ = new QMenu(this);
    setMenu(menu_);
    rebuild();
}

void BulkActionMenu::choose(const QString& value) {
    if (onSelected_)
        onSelected_(value);
}

void BulkActionMenu::rebuild() {
    const auto theme = themeOf(this);
    const QColor content = theme->colorScheme.onSurface;
    setIcon(QIcon(tintedIconPixmap(icon_, 18, content, devicePixelRatioF())));
    setStyleSheet(QStringLiteral("QToolButton { padding: 4px 10px; border: 1px solid %1; border-radius: %2px; }"
                                 " QToolButton::menu-indicator { image: none; width: 0px; }")
                      .arg(theme->colorScheme.outline.name(QColor::HexArgb))
                      .arg(qRound(scaledRadius(this, 8.0))));
    menu_->clear();
    for (const BulkMenuEntry& entry : items_) {
        const QColor color = entry.destructive ? theme->colorScheme.error : content;
        QAction* action =
            menu_->addAction(QIcon(tintedIconPixmap(entry.icon, 18, color, devicePixelRatioF())), entry.label);
        const QString value = entry.value;
        connect(action, &QAction::triggered, this, [this, value] { choose(value); });
    }
}

void BulkActionMenu::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

// --- HorizontalTableScroll ----------------------------------------------------------------

HorizontalTableScroll::HorizontalTableScroll(QWidget* content, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    area_ = new QScrollArea(this);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidgetResizable(true);
    area_->viewport()->setAutoFillBackground(false);
    holder_ = new QWidget;
    auto* inner = new QVBoxLayout(holder_);
    inner->setSizeConstraint(QLayout::SetMinAndMaxSize);
    if (content)
        inner->addWidget(content);
    area_->setWidget(holder_);
    outer->addWidget(area_);
    setPadding(0, 0, 0, 12);
}

void HorizontalTableScroll::setPadding(int left, int top, int right, int bottom) {
    holder_->layout()->setContentsMargins(left, top, right, bottom);
}

}  // namespace calvora
