#include "presentation/common/views/info_rows.h"

#include "core/async/detach.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/clipboard_helper.h"
#include "presentation/common/views/action_views.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/view_kit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

void setIconPixmap(QLabel* view, const QIcon& icon, int size, const QColor& color) {
    view->setPixmap(tintedIconPixmap(icon, size, color, view->devicePixelRatioF()));
    view->setFixedSize(size, size);
}

QString copyTooltip(const QWidget* view) {
    return LocalizationScope::instance() ? AppLocalizations::of(view).copy() : QStringLiteral("Copy");
}

}  // namespace

// --- InfoRow ------------------------------------------------------------------------------

InfoRow::InfoRow(const QString& label, const QString& value, const QIcon& icon, InfoRowOptions options, QWidget* parent)
    : QWidget(parent), iconSource_(icon), options_(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    icon_ = new QLabel(this);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    label_ = new QLabel(label, this);
    value_ = new CopyableText(value, std::nullopt, options_.maxLines, this);
    column->addWidget(label_);
    column->addWidget(value_);
    row->addLayout(column, 1);
    if (options_.copyable && !value.trimmed().isEmpty()) {
        copyButton_ = new QToolButton(this);
        copyButton_->setAutoRaise(true);
        copyButton_->setIconSize(QSize(18, 18));
        copyButton_->setToolTip(copyTooltip(this));
        connect(copyButton_, &QToolButton::clicked, this,
                [this, value] { detach(ClipboardHelper::copy(this, value), "copy"); });
        row->addWidget(copyButton_, 0, Qt::AlignVCenter);
    }
    if (options_.onTap)
        setCursor(Qt::PointingHandCursor);
    restyle();
}

void InfoRow::restyle() {
    const auto theme = themeOf(this);
    const QColor muted = SchemeRoles::mutedText(theme->colorScheme);
    setIconPixmap(icon_, iconSource_, 18, muted);
    styleLabel(label_, roleFont(*theme, TextRole::bodySmall), muted);
    TextStyle valueStyle = options_.valueStyle.value_or([&] {
        TextStyle s = theme->textTheme.bodyMedium;
        s.fontWeight = FontWeight::w500;
        return s;
    }());
    value_->setTextStyle(valueStyle);
    if (copyButton_)
        copyButton_->setIcon(
            QIcon(tintedIconPixmap(displayIcon(DisplayIcon::contentCopy), 18, muted, devicePixelRatioF())));
}

void InfoRow::mouseReleaseEvent(QMouseEvent* event) {
    if (options_.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        options_.onTap();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void InfoRow::paintEvent(QPaintEvent*) {
    if (!options_.onTap || !hovered_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = scaledRadius(this, 8.0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, withOpacity(themeOf(this)->colorScheme.onSurface, 0.06));
}

void InfoRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovered_ = true;
    update();
}

void InfoRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_ = false;
    update();
}

void InfoRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event) && event->type() != QEvent::FontChange)
        restyle();
}

// --- InfoRowInline ------------------------------------------------------------------------

InfoRowInline::InfoRowInline(const QString& label, const QString& value, const QIcon& icon, QWidget* parent)
    : QWidget(parent), iconSource_(icon) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!icon.isNull()) {
        icon_ = new QLabel(this);
        row->addWidget(icon_);
        row->addSpacing(4);
    }
    label_ = new QLabel(label + QStringLiteral(": "), this);
    value_ = new CopyableText(value, std::nullopt, std::nullopt, this);
    row->addWidget(label_);
    row->addWidget(value_, 1);
    restyle();
}

void InfoRowInline::restyle() {
    const auto theme = themeOf(this);
    const QColor muted = SchemeRoles::mutedText(theme->colorScheme);
    if (icon_)
        setIconPixmap(icon_, iconSource_, 14, muted);
    styleLabel(label_, roleFont(*theme, TextRole::bodySmall), muted);
    value_->setTextStyle(theme->textTheme.bodySmall);
}

void InfoRowInline::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event) && event->type() != QEvent::FontChange)
        restyle();
}

// --- DetailRow ----------------------------------------------------------------------------

DetailRow::DetailRow(const QString& label, const QString& value, DetailRowOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    const EdgeInsets padding = options_.padding.value_or(EdgeInsets{0, 0, 0, 8});
    row->setContentsMargins(qRound(padding.left), qRound(padding.top), qRound(padding.right), qRound(padding.bottom));
    row->setSpacing(0);
    if (!options_.icon.isNull()) {
        icon_ = new QLabel(this);
        row->addWidget(icon_, 0, Qt::AlignTop);
        row->addSpacing(8);
    }
    if (options_.labelWidth > 0) {
        label_ = new QLabel(label, this);
        label_->setFixedWidth(qRound(options_.labelWidth));
        label_->setWordWrap(true);
        row->addWidget(label_, 0, Qt::AlignTop);
    }
    value_ = new QLabel(value, this);
    value_->setWordWrap(true);
    makeSelectable(value_);
    row->addWidget(value_, 1, Qt::AlignTop);
    restyle();
}

void DetailRow::restyle() {
    const auto theme = themeOf(this);
    const QColor muted = SchemeRoles::mutedText(theme->colorScheme);
    if (icon_)
        setIconPixmap(icon_, options_.icon, 16, muted);
    if (label_)
        styleLabel(label_, roleFont(*theme, TextRole::bodySmall), muted);
    std::optional<FontWeight> weight = options_.valueWeight;
    if (!weight && options_.valueColor)
        weight = FontWeight::w600;
    styleLabel(value_, roleFont(*theme, TextRole::bodyMedium, weight),
               options_.valueColor.value_or(theme->textColor(TextRole::bodyMedium)));
}

void DetailRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event) && event->type() != QEvent::FontChange)
        restyle();
}

// --- SummaryInfoRow -----------------------------------------------------------------------

SummaryInfoRow::SummaryInfoRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    label_ = new QLabel(label, this);
    value_ = new QLabel(value, this);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label_);
    row->addStretch(1);
    row->addWidget(value_);
    restyle();
}

void SummaryInfoRow::restyle() {
    const auto theme = themeOf(this);
    const QColor text = theme->textColor(TextRole::bodySmall);
    styleLabel(label_, roleFont(*theme, TextRole::bodySmall), text);
    styleLabel(value_, roleFont(*theme, TextRole::bodySmall, FontWeight::w600), text);
}

void SummaryInfoRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// --- IconInfoLine -------------------------------------------------------------------------

IconInfoLine::IconInfoLine(const QIcon& icon, const QString& text, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), icon_(icon), text_(text), color_(std::move(color)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QColor IconInfoLine::effectiveColor() const {
    return color_.value_or(SchemeRoles::mutedText(themeOf(this)->colorScheme));
}

QFont IconInfoLine::textFont() const {
    return roleFont(*themeOf(this), TextRole::labelSmall, std::nullopt, 10.0);
}

QSize IconInfoLine::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    return QSize(qCeil(13 + metrics.horizontalAdvance(text_)), qCeil(1 + std::max(10.0, metrics.height())));
}

QSize IconInfoLine::minimumSizeHint() const {
    return QSize(20, sizeHint().height());
}

void IconInfoLine::paintEvent(QPaintEvent*) {
    const QColor c = effectiveColor();
    QPainter painter(this);
    const double mid = 1 + (height() - 1) / 2.0;
    paintTintedIcon(painter, icon_, QRectF(0, mid - 5, 10, 10), c);
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(c);
    const QRectF textBox(13, 1, width() - 13, height() - 1);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(text_, Qt::ElideRight, textBox.width()));
}

}  // namespace calvora
