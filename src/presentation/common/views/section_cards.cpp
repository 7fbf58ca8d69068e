#include "presentation/common/views/section_cards.h"

#include "core/theme/app_glass.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "core/utils/readable_color.h"
#include "presentation/common/views/view_kit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <QtMath>

namespace calvora {

namespace {

QColor over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a), 1.0);
}

void setMargins(QLayout* layout, const EdgeInsets& e) {
    layout->setContentsMargins(qRound(e.left), qRound(e.top), qRound(e.right), qRound(e.bottom));
}

void setIconLabel(QLabel* view, const QIcon& icon, double size, const QColor& color) {
    const int s = qRound(size);
    view->setPixmap(tintedIconPixmap(icon, s, color, view->devicePixelRatioF()));
    view->setFixedSize(s, s);
}

}  // namespace

// --- SectionCard --------------------------------------------------------------------------

SectionCard::SectionCard(QWidget* child, QWidget* parent) : DecoratedBox(parent), child_(child) {
    body_ = new QWidget;
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    titleRow_ = new QWidget(body_);
    titleLayout_ = new QHBoxLayout(titleRow_);
    titleLayout_->setContentsMargins(0, 0, 0, 0);
    titleLayout_->setSpacing(8);
    icon_ = new QLabel(titleRow_);
    icon_->hide();
    titleLayout_->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = new QLabel(titleRow_);
    title_->setWordWrap(true);
    subtitle_ = new QLabel(titleRow_);
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    titleLayout_->addLayout(texts, 1);
    titleRow_->hide();
    column_->addWidget(titleRow_);
    if (child_)
        column_->addWidget(child_, 0);
    column_->addStretch(0);
    setContent(body_);
    setPadding(EdgeInsets::all(16));
    restyle();
}

bool SectionCard::hasTitleRow() const {
    return titleText_.has_value();
}

void SectionCard::setTitle(const std::optional<QString>& title) {
    titleText_ = title;
    restyle();
}

void SectionCard::setSubtitle(const std::optional<QString>& subtitle) {
    subtitleText_ = subtitle;
    restyle();
}

void SectionCard::setIcon(const QIcon& icon) {
    iconSource_ = icon;
    restyle();
}

void SectionCard::setTrailing(QWidget* trailing) {
    if (trailing_ == trailing)
        return;
    if (trailing_) {
        titleLayout_->removeWidget(trailing_);
        trailing_->deleteLater();
    }
    trailing_ = trailing;
    if (trailing_)
        titleLayout_->addWidget(trailing_, 0, Qt::AlignTop);
}

QWidget* SectionCard::takeTrailing() {
    QWidget* taken = trailing_;
    if (taken) {
        titleLayout_->removeWidget(taken);
        taken->setParent(nullptr);
    }
    trailing_ = nullptr;
    return taken;
}

void SectionCard::setBoldTitle(bool bold) {
    bold_ = bold;
    restyle();
}

void SectionCard::setLargeTitle(bool large) {
    large_ = large;
    restyle();
}

void SectionCard::setBackgroundColor(std::optional<QColor> color) {
    background_ = std::move(color);
    restyle();
    update();
}

void SectionCard::setTitleColor(std::optional<QColor> color) {
    titleColor_ = std::move(color);
    restyle();
}

void SectionCard::setAccentColor(std::optional<QColor> color) {
    accent_ = std::move(color);
    restyle();
    updateLayoutMargins();
    update();
}

void SectionCard::setExpandChild(bool expand) {
    expand_ = expand;
    if (child_)
        column_->setStretchFactor(child_, expand ? 1 : 0);
    column_->setStretch(column_->count() - 1, expand ? 0 : 1);
}

std::optional<QColor> SectionCard::surface() const {
    if (!background_)
        return std::nullopt;
    return over(*background_, themeRef()->colorScheme.surface);
}

std::optional<QColor> SectionCard::effectiveTitleColor() const {
    const std::optional<QColor> chosen = titleColor_ ? titleColor_ : accent_;
    if (!chosen)
        return std::nullopt;
    if (const auto s = surface())
        return readableOn(*chosen, *s, 4.5);
    return chosen;
}

std::optional<QColor> SectionCard::effectiveAccentColor() const {
    if (!accent_)
        return std::nullopt;
    if (const auto s = surface())
        return readableOn(*accent_, *s, 3.0);
    return accent_;
}

DecoratedBox::Decoration SectionCard::decoration(const AppThemeData& theme) const {
    Decoration look;
    look.fill = background_.value_or(theme.card.color);
    if (theme.card.shape.side) {
        look.border = theme.card.shape.side->color;
        look.borderWidth = theme.card.shape.side->width;
    }
    // The theme's card radius already carries the radius scale.
    look.radius = theme.card.shape.radius.topLeft.x;
    look.scaleRadius = false;
    if (const auto accent = effectiveAccentColor()) {
        look.leftStripe = *accent;
        look.leftStripeWidth = 4;
    }
    return look;
}

void SectionCard::themeChanged() {
    restyle();
}

void SectionCard::restyle() {
    const auto theme = themeRef();
    titleRow_->setVisible(titleText_.has_value());
    if (!titleText_)
        return;
    title_->setText(*titleText_);
    TextStyle style = large_ ? theme->textTheme.titleLarge : theme->textTheme.titleMedium;
    style.fontWeight = bold_ ? FontWeight::w700 : FontWeight::w600;
    const QColor titleColor = effectiveTitleColor().value_or(style.color.value_or(theme->colorScheme.onSurface));
    styleLabel(title_, theme->font(style), titleColor);
    subtitle_->setVisible(subtitleText_.has_value());
    if (subtitleText_) {
        subtitle_->setText(*subtitleText_);
        styleLabel(subtitle_, roleFont(*theme, TextRole::bodySmall), SchemeRoles::mutedText(theme->colorScheme));
    }
    icon_->setVisible(!iconSource_.isNull());
    if (!iconSource_.isNull())
        setIconLabel(icon_, iconSource_, 20, effectiveAccentColor().value_or(theme->colorScheme.primary));
}

// --- SectionHeader ------------------------------------------------------------------------

SectionHeader::SectionHeader(const QString& title, const QString& actionLabel, std::function<void()> onAction,
                             QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    title_ = new QLabel(title, this);
    title_->setMinimumWidth(0);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    action_ = new QPushButton(actionLabel, this);
    action_->setProperty(ThemeRoles::property, ThemeRoles::text);
    connect(action_, &QPushButton::clicked, this, [onAction = std::move(onAction)] {
        if (onAction)
            onAction();
    });
    row->addWidget(title_, 1);
    row->addWidget(action_);
    restyle();
}

void SectionHeader::restyle() {
    const auto theme = themeOf(this);
    styleLabel(title_, roleFont(*theme, TextRole::titleLarge, FontWeight::w600),
               theme->textColor(TextRole::titleLarge));
    action_->setFont(roleFont(*theme, TextRole::labelLarge));
}

void SectionHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// --- FormSectionHeader --------------------------------------------------------------------

FormSectionHeader::FormSectionHeader(const QString& title, const std::optional<QString>& subtitle,
                                     const EdgeInsets& padding, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    setMargins(column, padding);
    column->setSpacing(2);
    title_ = new QLabel(title, this);
    column->addWidget(title_);
    if (subtitle) {
        subtitle_ = new QLabel(*subtitle, this);
        subtitle_->setWordWrap(true);
        column->addWidget(subtitle_);
    }
    restyle();
}

void FormSectionHeader::restyle() {
    const auto theme = themeOf(this);
    styleLabel(title_, roleFont(*theme, TextRole::titleSmall, FontWeight::w600),
               theme->textColor(TextRole::titleSmall));
    if (subtitle_)
        styleLabel(subtitle_, roleFont(*theme, TextRole::bodySmall), SchemeRoles::mutedText(theme->colorScheme));
}

void FormSectionHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// --- MailDaySectionHeader -----------------------------------------------------------------

MailDaySectionHeader::MailDaySectionHeader(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 4);
    title_ = new QLabel(title, this);
    column->addWidget(title_);
    restyle();
}

void MailDaySectionHeader::restyle() {
    const auto theme = themeOf(this);
    styleLabel(title_, roleFont(*theme, TextRole::labelMedium, FontWeight::w600), theme->colorScheme.primary);
}

void MailDaySectionHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// --- SubsectionHeader ---------------------------------------------------------------------

SubsectionHeader::SubsectionHeader(const QString& title, const QIcon& icon, QWidget* parent)
    : QWidget(parent), iconSource_(icon) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 8);
    row_->setSpacing(0);
    if (!icon.isNull()) {
        icon_ = new QLabel(this);
        row_->addWidget(icon_);
        row_->addSpacing(8);
    }
    title_ = new QLabel(title, this);
    row_->addWidget(title_);
    row_->addStretch(1);
    restyle();
}

void SubsectionHeader::setColor(std::optional<QColor> color) {
    color_ = std::move(color);
    restyle();
}

void SubsectionHeader::setIconSize(double size) {
    iconSize_ = size;
    restyle();
}

void SubsectionHeader::setTextStyle(std::optional<TextStyle> style) {
    style_ = std::move(style);
    restyle();
}

void SubsectionHeader::setPadding(const EdgeInsets& padding) {
    setMargins(row_, padding);
}

void SubsectionHeader::setScopeChip(QWidget* chip) {
    if (chip_) {
        row_->removeWidget(chip_);
        chip_->deleteLater();
    }
    chip_ = chip;
    // With a chip the title fills the row and the chip stands at its end.
    const int titleIndex = row_->indexOf(title_);
    row_->setStretch(titleIndex, chip ? 1 : 0);
    row_->setStretch(row_->count() - 1, chip ? 0 : 1);
    if (chip_)
        row_->addWidget(chip_);
}

void SubsectionHeader::restyle() {
    const auto theme = themeOf(this);
    const QColor c = color_.value_or(theme->colorScheme.primary);
    if (icon_)
        setIconLabel(icon_, iconSource_, iconSize_, c);
    if (style_) {
        styleLabel(title_, theme->font(*style_), style_->color.value_or(c));
    } else {
        styleLabel(title_, roleFont(*theme, TextRole::titleSmall, FontWeight::w600), c);
    }
}

void SubsectionHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// --- DividerSectionHeader -----------------------------------------------------------------

DividerSectionHeader::DividerSectionHeader(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DividerSectionHeader::setPadding(const EdgeInsets& padding) {
    padding_ = padding;
    updateGeometry();
    update();
}

QFont DividerSectionHeader::titleFont() const {
    return roleFont(*themeOf(this), TextRole::labelLarge, FontWeight::w600);
}

double DividerSectionHeader::titleWidthFor(double availableWidth) const {
    const QFontMetricsF metrics(titleFont());
    return std::min(metrics.horizontalAdvance(title_) + 24, 0.8 * availableWidth);
}

QSize DividerSectionHeader::sizeHint() const {
    const QFontMetricsF metrics(titleFont());
    return QSize(qCeil(metrics.horizontalAdvance(title_) + 24 + padding_.left + padding_.right),
                 qCeil(metrics.height() + padding_.top + padding_.bottom));
}

void DividerSectionHeader::paintEvent(QPaintEvent*) {
    const auto theme = themeOf(this);
    const QRectF area = QRectF(rect()).adjusted(padding_.left, padding_.top, -padding_.right, -padding_.bottom);
    const double titleWidth = titleWidthFor(area.width());
    const double lineWidth = (area.width() - titleWidth) / 2;
    QPainter painter(this);
    const double y = area.center().y();
    const QColor line = theme->divider.color;
    painter.fillRect(QRectF(area.left(), y - 0.5, lineWidth, 1), line);
    painter.fillRect(QRectF(area.right() - lineWidth, y - 0.5, lineWidth, 1), line);
    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(theme->colorScheme.primary);
    const QRectF textBox(area.left() + lineWidth + 12, area.top(), titleWidth - 24, area.height());
    painter.drawText(textBox, Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(title_, Qt::ElideRight, std::max(0.0, textBox.width())));
}

// --- TabbedListCard -----------------------------------------------------------------------

namespace {

class TabBarSurface : public QWidget {
public:
    explicit TabBarSurface(QWidget* tabBar) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 1);
        column->setSpacing(0);
        if (tabBar)
            column->addWidget(tabBar);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = themeOf(this);
        QPainter painter(this);
        painter.fillRect(rect(), AppGlass::overlayFill(theme->colorScheme));
        painter.fillRect(QRect(0, height() - 1, width(), 1), AppGlass::border(theme->brightness));
    }
};

}  // namespace

TabbedListCard::TabbedListCard(QWidget* tabBar, QWidget* body, QWidget* parent) : DecoratedBox(parent) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TabBarSurface(tabBar));
    if (body)
        column->addWidget(body, 1);
    setContent(inner);
    updateClip();
}

DecoratedBox::Decoration TabbedListCard::decoration(const AppThemeData& theme) const {
    Decoration look;
    look.fill = AppGlass::surfaceFill(theme.colorScheme);
    look.border = AppGlass::border(theme.brightness);
    look.borderWidth = 1;
    look.radius = 16;
    look.clipContent = true;
    return look;
}

// --- PriceRow -----------------------------------------------------------------------------

PriceRow::PriceRow(const QString& label, const QString& value, PriceRowOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    setMargins(row, options_.padding.value_or(EdgeInsets{0, 4, 0, 4}));
    row->setSpacing(0);
    if (!options_.icon.isNull()) {
        icon_ = new QLabel(this);
        row->addWidget(icon_);
        row->addSpacing(8);
    }
    label_ = new QLabel(label, this);
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label_, 1);
    if (!value.isEmpty()) {
        value_ = new QLabel(value, this);
        value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(value_);
    }
    restyle();
}

void PriceRow::restyle() {
    const auto theme = themeOf(this);
    TextStyle labelStyle = options_.labelStyle.value_or([&] {
        TextStyle s = theme->textTheme.bodyMedium;
        if (options_.isTotal || options_.isBold)
            s.fontWeight = FontWeight::w600;
        return s;
    }());
    const QColor labelColor = labelStyle.color.value_or(theme->colorScheme.onSurface);
    styleLabel(label_, theme->font(labelStyle), labelColor);
    if (icon_) {
        const QColor iconBase = labelStyle.color.value_or(SchemeRoles::mutedText(theme->colorScheme));
        setIconLabel(icon_, options_.icon, 18, withOpacity(iconBase, 0.7 * iconBase.alphaF()));
    }
    if (!value_)
        return;
    TextStyle valueStyle = options_.valueStyle.value_or([&] {
        TextStyle s = theme->textTheme.bodyMedium;
        s.fontWeight = options_.isTotal ? FontWeight::w700 : options_.isBold ? FontWeight::w600 : FontWeight::w500;
        return s;
    }());
    QColor valueColor = valueStyle.color.value_or(theme->colorScheme.onSurface);
    if (options_.valueColor)
        valueColor = *options_.valueColor;
    else if (options_.isTotal)
        valueColor = theme->colorScheme.primary;
    styleLabel(value_, theme->font(valueStyle), valueColor);
}

void PriceRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

}  // namespace calvora
