#include "presentation/common/account_kit/widgets/page_kit.h"

#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/view_kit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

constexpr double kButtonIconSize = 18;
constexpr double kButtonLoaderSize = 18;
constexpr double kStepBadgeDiameter = 48;
constexpr double kStepBadgeIconSize = 24;
constexpr double kTipIconSize = 22;

// A column that keeps its content centred and no wider than a cap.
class CappedColumn : public QWidget {
public:
    CappedColumn(QWidget* content, int maxWidth, QWidget* parent) : QWidget(parent), content_(content) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(content, 100);
        row->addStretch(1);
        content->setMaximumWidth(maxWidth);
    }

private:
    QWidget* content_;
};

}  // namespace

// ---- ContainerPage -------------------------------------------------------------------

ContainerPage::ContainerPage(QWidget* parent) : ThemedWidget(parent) {
}

Router* ContainerPage::router() const {
    return RouterView::routerOf(this);
}

bool ContainerPage::event(QEvent* event) {
    // The base class may delete this page (DeferredDelete), so decide from the event alone
    // whether a member may be read after it returns.
    const QEvent::Type type = event->type();
    const bool handled = ThemedWidget::event(event);
    if ((type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange) && !container_) {
        tryStart();
    }
    return handled;
}

void ContainerPage::tryStart() {
    ProviderContainer* found = containerOf(this);
    if (!found) {
        return;
    }
    container_ = found;
    containerAlive_ = found->lifetime();
    start(*found);
}

// ---- scroll column ---------------------------------------------------------------------

QScrollArea* makeScrollColumn(QWidget* content, std::optional<int> maxWidth, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own background shows through (the glass backdrop in the app frame).
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    QWidget* inner = maxWidth ? new CappedColumn(content, *maxWidth, nullptr) : content;
    inner->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(inner);
    return scroll;
}

// ---- IconBadge -------------------------------------------------------------------------

IconBadge::IconBadge(AppIcon icon, double diameter, double iconSize, QWidget* parent)
    : QWidget(parent), icon_(icon), diameter_(diameter), iconSize_(iconSize) {
    setFixedSize(int(std::ceil(diameter)), int(std::ceil(diameter)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconBadge::setColors(const QColor& fill, const QColor& iconColor) {
    fill_ = fill;
    iconColor_ = iconColor;
    update();
}

void IconBadge::setIcon(AppIcon icon) {
    icon_ = icon;
    update();
}

void IconBadge::setCornerRadius(std::optional<double> radius) {
    cornerRadius_ = radius;
    update();
}

QSize IconBadge::sizeHint() const {
    return {int(std::ceil(diameter_)), int(std::ceil(diameter_))};
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    if (cornerRadius_) {
        painter.drawRoundedRect(QRectF(0, 0, diameter_, diameter_), *cornerRadius_, *cornerRadius_);
    } else {
        painter.drawEllipse(QRectF(0, 0, diameter_, diameter_));
    }
    const double offset = (diameter_ - iconSize_) / 2;
    paintAppIcon(painter, icon_, QRectF(offset, offset, iconSize_, iconSize_), iconColor_);
}

// ---- StepHeader ------------------------------------------------------------------------

StepHeader::StepHeader(AppIcon icon, const QString& title, const QString& subtitle, QWidget* parent)
    : ThemedWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, int(AppSpacing::sm));
    row->setSpacing(int(AppSpacing::md));
    badge_ = new IconBadge(icon, kStepBadgeDiameter, kStepBadgeIconSize, this);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(AppSpacing::xxs));
    title_ = new QLabel(title, this);
    title_->setWordWrap(true);
    subtitle_ = new QLabel(subtitle, this);
    subtitle_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
}

void StepHeader::restyle(const AppThemeData& theme) {
    const ColorScheme& scheme = theme.colorScheme;
    badge_->setColors(withOpacity(scheme.primary, 0.12), scheme.primary);
    styleText(title_, theme, TextRole::titleLarge, std::nullopt, FontWeight::w700);
    styleText(subtitle_, theme, TextRole::bodyMedium, SchemeRoles::mutedText(scheme));
}

// ---- TipCard ---------------------------------------------------------------------------

TipCard::TipCard(AppIcon icon, const QString& title, const QString& text, std::optional<QColor> tint, QWidget* parent)
    : ThemedWidget(parent), icon_(icon), tint_(tint) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
    row->setSpacing(int(AppSpacing::md));
    iconView_ = new IconView(icon, kTipIconSize, QColor(), this);
    row->addWidget(iconView_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(AppSpacing::xxs));
    title_ = new QLabel(title, this);
    title_->setWordWrap(true);
    title_->setVisible(!title.isEmpty());
    text_ = new QLabel(text, this);
    text_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(text_);
    row->addLayout(texts, 1);
}

void TipCard::restyle(const AppThemeData& theme) {
    const QColor tint = tint_.value_or(theme.colorScheme.primary);
    fill_ = withOpacity(tint, theme.isDark() ? 0.16 : 0.08);
    border_ = withOpacity(tint, 0.3);
    iconView_->setColor(tint);
    styleText(title_, theme, TextRole::titleSmall, tint, FontWeight::w700);
    styleText(text_, theme, TextRole::bodyMedium, theme.colorScheme.onSurface);
    update();
}

void TipCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppRadius::md, AppRadius::md);
}

// ---- BusyButton ------------------------------------------------------------------------

BusyButton::BusyButton(ButtonKind kind, const QString& label, std::optional<AppIcon> icon, QWidget* parent)
    : ThemedWidget(parent), kind_(kind), label_(label), icon_(icon) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(label, this);
    layout->addWidget(button_);
    loader_ = new LottieLoader(kButtonLoaderSize, button_);
    loader_->hide();
    button_->installEventFilter(this);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (!busy_) {
            emit clicked();
        }
    });
}

void BusyButton::setBusy(bool busy) {
    if (busy_ == busy) {
        return;
    }
    busy_ = busy;
    refresh();
}

void BusyButton::setLabel(const QString& label) {
    label_ = label;
    refresh();
}

void BusyButton::setIcon(std::optional<AppIcon> icon) {
    icon_ = icon;
    restyleNow();
}

void BusyButton::setAccent(std::optional<QColor> accent) {
    accent_ = accent;
    restyleNow();
}

void BusyButton::setButtonHeight(std::optional<int> height) {
    height_ = height;
    restyleNow();
}

void BusyButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    refresh();
}

void BusyButton::restyle(const AppThemeData& theme) {
    styleButton(button_, theme, kind_, std::nullopt, false);
    foreground_ = buttonForeground(theme, kind_, false);
    if (accent_) {
        foreground_ = *accent_;
        if (kind_ == ButtonKind::filled) {
            // A filled accent button carries white text whatever the theme (the permission
            // pages are dark in both).
            const QColor onAccent(Qt::white);
            button_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }"
                                                  "QPushButton:disabled { background-color: %3; color: %4; }")
                                       .arg(styleSheetColor(*accent_), styleSheetColor(onAccent),
                                            styleSheetColor(withOpacity(*accent_, 0.5)),
                                            styleSheetColor(withOpacity(onAccent, 0.7))));
            foreground_ = onAccent;
        } else if (kind_ == ButtonKind::text) {
            button_->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(styleSheetColor(*accent_)));
        } else {
            button_->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; border: 1px solid %1; }").arg(styleSheetColor(*accent_)));
        }
    }
    if (height_) {
        button_->setStyleSheet(button_->styleSheet() +
                               QStringLiteral("QPushButton { min-height: %1px; max-height: %1px; padding-top: 0px; "
                                              "padding-bottom: 0px; }")
                                   .arg(*height_));
    }
    button_->style()->unpolish(button_);
    button_->style()->polish(button_);
    refresh();
}

void BusyButton::refresh() {
    button_->setEnabled(enabled_ && !busy_);
    const bool textShown = !(busy_ && busyHidesText_);
    button_->setText(textShown ? label_ : QString());
    const QSize iconBox{int(kButtonIconSize), int(kButtonIconSize)};
    if (busy_ && textShown) {
        // The loader stands where the icon is (or would be), so the text does not move.
        button_->setIcon(appIcon(AppIcon::check, Qt::transparent, kButtonIconSize));
        button_->setIconSize(iconBox);
    } else if (!busy_ && icon_) {
        button_->setIcon(appIcon(*icon_, foreground_, kButtonIconSize));
        button_->setIconSize(iconBox);
    } else {
        button_->setIcon(QIcon());
    }
    loader_->setVisible(busy_);
    placeLoader();
}

void BusyButton::placeLoader() {
    if (!busy_) {
        return;
    }
    const QSize box{int(kButtonLoaderSize), int(kButtonLoaderSize)};
    int x = (button_->width() - box.width()) / 2;
    if (!button_->text().isEmpty()) {
        const int textWidth = button_->fontMetrics().horizontalAdvance(button_->text());
        const int total = box.width() + int(AppSpacing::xs) + textWidth;
        x = std::max(0, (button_->width() - total) / 2);
    }
    loader_->setGeometry(QRect(QPoint(x, (button_->height() - box.height()) / 2), box));
    loader_->raise();
}

bool BusyButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && event->type() == QEvent::Resize) {
        placeLoader();
    }
    return ThemedWidget::eventFilter(watched, event);
}

// ---- SelectableCard ----------------------------------------------------------------------

SelectableCard::SelectableCard(QWidget* parent) : ThemedWidget(parent) {
    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::md));
    content_->setSpacing(int(AppSpacing::xs));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void SelectableCard::setSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        update();
    }
}

void SelectableCard::restyle(const AppThemeData& theme) {
    primary_ = theme.colorScheme.primary;
    outline_ = theme.colorScheme.outlineVariant.isValid() ? theme.colorScheme.outlineVariant
                                                          : SchemeRoles::outline(theme.colorScheme);
    update();
}

void SelectableCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = selected_ ? 1.5 : 1.0;
    painter.setPen(QPen(selected_ ? primary_ : outline_, width));
    painter.setBrush(selected_ && tintSelected_ ? withOpacity(primary_, 0.08) : QColor(Qt::transparent));
    const double inset = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), AppRadius::md, AppRadius::md);
}

void SelectableCard::mouseReleaseEvent(QMouseEvent* event) {
    ThemedWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void SelectableCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

// ---- PageSlider --------------------------------------------------------------------------

PageSlider::PageSlider(QWidget* parent) : QWidget(parent) {
    slide_ = new QVariantAnimation(this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::InOutCubic);
    slide_->setStartValue(0.0);
    slide_->setEndValue(1.0);
}

void PageSlider::addPage(QWidget* page) {
    page->setParent(this);
    pages_.append(page);
    page->setVisible(pages_.size() - 1 == current_);
    layoutPages(1.0, current_);
}

void PageSlider::setCurrentIndex(int index, bool animated) {
    if (pages_.isEmpty()) {
        return;
    }
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    if (index == current_) {
        return;
    }
    const int from = current_;
    current_ = index;
    slide_->stop();
    slide_->disconnect(this);
    if (animated && isVisible()) {
        connect(slide_, &QVariantAnimation::valueChanged, this,
                [this, from](const QVariant& value) { layoutPages(value.toDouble(), from); });
        connect(slide_, &QVariantAnimation::finished, this, [this] { layoutPages(1.0, current_); });
        layoutPages(0.0, from);
        slide_->start();
    } else {
        layoutPages(1.0, current_);
    }
    emit currentChanged(current_);
}

void PageSlider::layoutPages(double progress, int from) {
    const int width = this->width();
    const QRect area = rect();
    const int direction = current_ >= from ? 1 : -1;
    for (int i = 0; i < pages_.size(); ++i) {
        QWidget* page = pages_[i];
        if (i == current_) {
            const int offset = progress >= 1.0 ? 0 : int(direction * width * (1.0 - progress));
            page->setGeometry(area.translated(offset, 0));
            page->setVisible(true);
        } else if (i == from && progress < 1.0) {
            page->setGeometry(area.translated(int(-direction * width * progress), 0));
            page->setVisible(true);
        } else {
            page->setVisible(false);
            page->setGeometry(area);
        }
    }
}

void PageSlider::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (slide_->state() != QAbstractAnimation::Running) {
        layoutPages(1.0, current_);
    }
}

// ---- PageDots ----------------------------------------------------------------------------

PageDots::PageDots(int count, QWidget* parent) : ThemedWidget(parent), count_(count) {
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(200);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageDots::setCurrent(int index) {
    if (index == current_) {
        return;
    }
    previous_ = current_;
    current_ = index;
    progress_ = 0.0;
    animation_->stop();
    if (isVisible()) {
        animation_->start();
    } else {
        progress_ = 1.0;
    }
    update();
}

double PageDots::dotWidth(int index) const {
    const double extra = kCurrentWidth - kOtherWidth;
    if (index == current_) {
        return kOtherWidth + extra * progress_;
    }
    if (index == previous_ && progress_ < 1.0) {
        return kCurrentWidth - extra * progress_;
    }
    return kOtherWidth;
}

QSize PageDots::sizeHint() const {
    const double spacing = AppSpacing::xs;
    const double width = kCurrentWidth + (count_ - 1) * kOtherWidth + (count_ - 1) * spacing;
    return {int(std::ceil(width)), int(kDotHeight)};
}

void PageDots::restyle(const AppThemeData& theme) {
    color_ = theme.colorScheme.primary;
    update();
}

void PageDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = 0;
    for (int i = 0; i < count_; ++i) {
        const double width = dotWidth(i);
        painter.setBrush(i == current_ ? color_ : withOpacity(color_, 0.2));
        painter.drawRoundedRect(QRectF(x, 0, width, kDotHeight), kDotHeight / 2, kDotHeight / 2);
        x += width + AppSpacing::xs;
    }
}

// ---- ToggleSwitch ------------------------------------------------------------------------

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const {
    return {52, 32};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = *themeOf(this);
    const ColorScheme& scheme = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? scheme.primary : withOpacity(scheme.onSurface, 0.12));
    } else {
        painter.setPen(QPen(SchemeRoles::outline(scheme), 2));
        painter.setBrush(SchemeRoles::highestSurface(scheme));
    }
    painter.drawRoundedRect(track, radius, radius);
    const double thumb = isChecked() ? track.height() - 8 : track.height() - 16;
    const double cx = isChecked() ? track.right() - radius : track.left() + radius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? scheme.onPrimary : SchemeRoles::outline(scheme));
    painter.drawEllipse(QPointF(cx, track.center().y()), thumb / 2, thumb / 2);
}

// ---- TextStyles --------------------------------------------------------------------------

QLabel* TextStyles::add(QLabel* label, TextRole role, TextTone tone, std::optional<FontWeight> weight) {
    entries_.append(Entry{label, role, tone, std::nullopt, weight});
    return label;
}

QLabel* TextStyles::addFixed(QLabel* label, TextRole role, const QColor& color, std::optional<FontWeight> weight) {
    entries_.append(Entry{label, role, TextTone::normal, color, weight});
    return label;
}

void TextStyles::apply(const AppThemeData& theme) const {
    const ColorScheme& scheme = theme.colorScheme;
    for (const Entry& entry : entries_) {
        if (!entry.label) {
            continue;
        }
        std::optional<QColor> color = entry.fixed;
        if (!color) {
            switch (entry.tone) {
                case TextTone::normal:
                    color = scheme.onSurface;
                    break;
                case TextTone::muted:
                    color = SchemeRoles::mutedText(scheme);
                    break;
                case TextTone::primary:
                    color = scheme.primary;
                    break;
                case TextTone::error:
                    color = scheme.error;
                    break;
            }
        }
        styleText(entry.label, theme, entry.role, color, entry.weight);
    }
}

void styleOnboardingIconButton(QToolButton* button, AppIcon icon, const QColor& color, double size) {
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(appIcon(icon, color, size));
    button->setIconSize(QSize(int(size), int(size)));
    const int side = int(std::lround(size + AppSpacing::lg));
    button->setFixedSize(side, side);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; border-radius: %1px; }"
                       "QToolButton:hover { background-color: %2; }"
                       "QToolButton:pressed { background-color: %3; }")
            .arg(side / 2)
            .arg(styleSheetColor(withOpacity(color, 0.08)), styleSheetColor(withOpacity(color, 0.12))));
}

QLabel* makeRoleLabel(const QString& text, TextRole role, QWidget* parent, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wrap);
    styleText(label, *themeOf(parent), role);
    return label;
}

}  // namespace calvora
