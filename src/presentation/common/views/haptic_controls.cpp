#include "presentation/common/views/haptic_controls.h"

#include "core/async/detach.h"
#include "core/state/consumer.h"
#include "core/services/permission_service.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/view_kit.h"

#include <QAbstractScrollArea>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <QtMath>

namespace calvora {

namespace {

// Starts the signal without waiting for it.
void startHaptic(const QWidget* context, HapticKind kind) {
    detach(playHaptic(context, kind), "haptic");
}

}  // namespace

QCoro::Task<> serviceHaptic(HapticKind kind) {
    switch (kind) {
        case HapticKind::lightImpact:
            co_await HapticService::lightImpact();
            break;
        case HapticKind::mediumImpact:
        case HapticKind::heavyImpact:
            co_await HapticService::mediumImpact();
            break;
        case HapticKind::selectionClick:
            co_await HapticService::selectionClick();
            break;
        case HapticKind::error:
            co_await HapticService::error();
            break;
    }
}

QCoro::Task<> playHaptic(const QWidget* context, HapticKind kind) {
    ProviderContainer* container = containerOf(context);
    // Held by this frame while the signal plays.
    const HapticHandler handler = container ? container->read(hapticHandlerProvider) : HapticHandler(serviceHaptic);
    if (!handler)
        co_return;
    auto task = handler(kind);
    co_await task;
}

// --- Buttons ------------------------------------------------------------------------------

HapticButton::HapticButton(const QString& text, std::function<void()> action, bool filled, QWidget* parent)
    : QPushButton(text, parent) {
    setProperty(ThemeRoles::property, filled ? ThemeRoles::filled : ThemeRoles::outlined);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!action_)
            return;
        startHaptic(this, HapticKind::lightImpact);
        action_();
    });
    setAction(std::move(action));
}

void HapticButton::setAction(std::function<void()> action) {
    action_ = std::move(action);
    setEnabled(static_cast<bool>(action_));
}

HapticTextButton::HapticTextButton(const QString& text, std::function<void()> action, QWidget* parent)
    : QPushButton(text, parent), action_(std::move(action)) {
    setProperty(ThemeRoles::property, ThemeRoles::text);
    setEnabled(static_cast<bool>(action_));
    connect(this, &QPushButton::clicked, this, [this] {
        if (!action_)
            return;
        startHaptic(this, HapticKind::lightImpact);
        action_();
    });
}

HapticIconButton::HapticIconButton(const QIcon& icon, std::function<void()> action, const QString& tooltip,
                                   QWidget* parent)
    : QToolButton(parent), source_(icon), action_(std::move(action)) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    if (!tooltip.isEmpty())
        setToolTip(tooltip);
    setEnabled(static_cast<bool>(action_));
    connect(this, &QToolButton::clicked, this, [this] {
        if (!action_)
            return;
        startHaptic(this, HapticKind::lightImpact);
        action_();
    });
    retint();
}

void HapticIconButton::setIconColor(std::optional<QColor> color) {
    color_ = std::move(color);
    retint();
}

void HapticIconButton::setGlyphSize(int size) {
    glyphSize_ = size;
    retint();
}

void HapticIconButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (isThemeChange(event) || event->type() == QEvent::EnabledChange)
        retint();
}

void HapticIconButton::retint() {
    const auto theme = themeOf(this);
    QColor color = color_.value_or(SchemeRoles::mutedText(theme->colorScheme));
    if (!isEnabled())
        color = withOpacity(theme->colorScheme.onSurface, 0.38);
    setIcon(QIcon(tintedIconPixmap(source_, glyphSize_, color, devicePixelRatioF())));
    setIconSize(QSize(glyphSize_, glyphSize_));
}

// --- Chips --------------------------------------------------------------------------------

ChipButton::ChipButton(const QString& label, bool selected, std::function<void(bool)> onSelected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected), onSelected_(std::move(onSelected)) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        startHaptic(this, HapticKind::selectionClick);
        if (onSelected_)
            onSelected_(!selected_);
    });
}

void ChipButton::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void ChipButton::setAvatar(const QIcon& icon) {
    avatar_ = icon;
    updateGeometry();
    update();
}

QSize ChipButton::sizeHint() const {
    const auto theme = themeOf(this);
    const ChipStyle& chip = theme->chip;
    const QFontMetricsF metrics(theme->font(chip.labelStyle));
    double w = metrics.horizontalAdvance(text()) + chip.padding.left + chip.padding.right + 16;
    if (!avatar_.isNull())
        w += 18 + 8;
    const double h = std::max(32.0, metrics.height() + chip.padding.top + chip.padding.bottom + 8);
    return QSize(qCeil(w), qCeil(h));
}

void ChipButton::paintEvent(QPaintEvent*) {
    const auto theme = themeOf(this);
    const ChipStyle& chip = theme->chip;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const BorderRadius radius = scaledRadius(this, chip.shape.radius);
    QPainterPath shape = radius.toPath(box);
    QColor fill = selected_ ? chip.selectedColor : chip.background;
    if (hovered_ && isEnabled())
        fill = blendOverlay(fill, theme->colorScheme.onSurface, 0.08);
    painter.fillPath(shape, fill);
    if (chip.side.width > 0 && !selected_) {
        painter.setPen(QPen(chip.side.color, chip.side.width));
        painter.drawPath(shape);
    }
    const TextStyle& style = selected_ ? chip.selectedLabelStyle : chip.labelStyle;
    QColor textColor = style.color.value_or(theme->colorScheme.onSurface);
    if (!isEnabled())
        textColor = withOpacity(theme->colorScheme.onSurface, 0.38);
    double x = 8 + chip.padding.left;
    if (!avatar_.isNull()) {
        paintTintedIcon(painter, avatar_, QRectF(x, height() / 2.0 - 9, 18, 18),
                        chip.iconColor.isValid() ? chip.iconColor : textColor);
        x += 18 + 8;
    }
    painter.setFont(theme->font(style));
    painter.setPen(textColor);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void ChipButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void ChipButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

HapticChip::HapticChip(const QString& label, bool selected, std::function<void(bool)> onSelected, const QIcon& avatar,
                       QWidget* parent)
    : ChipButton(label, selected, std::move(onSelected), parent) {
    if (!avatar.isNull())
        setAvatar(avatar);
}

HapticChoiceChip::HapticChoiceChip(const QString& label, bool selected, std::function<void(bool)> onSelected,
                                   QWidget* parent)
    : ChipButton(label, selected, std::move(onSelected), parent) {
}

// --- HapticDismissible --------------------------------------------------------------------

HapticDismissible::HapticDismissible(QWidget* child, std::function<void(DismissDirection)> onDismissed,
                                     QWidget* background, QWidget* parent)
    : QWidget(parent), child_(child), background_(background), onDismissed_(std::move(onDismissed)) {
    if (background_) {
        background_->setParent(this);
        background_->hide();
    }
    if (child_) {
        child_->setParent(this);
        child_->installEventFilter(this);
        child_->raise();
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QCoro::Task<> HapticDismissible::dismiss() {
    if (dismissed_)
        co_return;
    dismissed_ = true;
    QPointer<HapticDismissible> self(this);
    auto signal = playHaptic(this, HapticKind::error);
    co_await signal;
    if (!self)
        co_return;
    hide();
    if (onDismissed_)
        onDismissed_(DismissDirection::endToStart);
}

void HapticDismissible::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void HapticDismissible::place() {
    if (background_) {
        background_->setGeometry(rect());
        background_->setVisible(offset_ > 0);
    }
    if (child_)
        child_->setGeometry(-offset_, 0, width(), height());
    if (child_ && height() != child_->sizeHint().height() && child_->sizeHint().height() > 0)
        setFixedHeight(child_->sizeHint().height());
}

bool HapticDismissible::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_ && !dismissed_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton)
                    pressX_ = mouse->globalPosition().x();
                break;
            }
            case QEvent::MouseMove: {
                if (!pressX_)
                    break;
                auto* mouse = static_cast<QMouseEvent*>(event);
                offset_ = std::max(0, qRound(*pressX_ - mouse->globalPosition().x()));
                place();
                break;
            }
            case QEvent::MouseButtonRelease: {
                if (!pressX_)
                    break;
                pressX_.reset();
                if (offset_ > width() * 0.4) {
                    detach(dismiss(), "dismiss");
                } else {
                    offset_ = 0;
                    place();
                }
                break;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- HapticRefreshIndicator ---------------------------------------------------------------

HapticRefreshIndicator::HapticRefreshIndicator(QWidget* child, RefreshAction onRefresh, QWidget* parent)
    : QWidget(parent), child_(child), onRefresh_(std::move(onRefresh)) {
    if (child_) {
        child_->setParent(this);
        if (QAbstractScrollArea* area = scroller())
            area->viewport()->installEventFilter(this);
        else
            child_->installEventFilter(this);
    }
    spinner_ = new AppLoader(28, std::nullopt, this);
    spinner_->hide();
}

QAbstractScrollArea* HapticRefreshIndicator::scroller() const {
    if (!child_)
        return nullptr;
    if (auto* own = qobject_cast<QAbstractScrollArea*>(child_.data()))
        return own;
    return child_->findChild<QAbstractScrollArea*>();
}

QCoro::Task<> HapticRefreshIndicator::refresh() {
    if (refreshing_)
        co_return;
    refreshing_ = true;
    QPointer<HapticRefreshIndicator> self(this);
    spinner_->show();
    spinner_->raise();
    auto signal = playHaptic(this, HapticKind::mediumImpact);
    co_await signal;
    if (self && onRefresh_) {
        try {
            auto work = onRefresh_();
            co_await work;
        } catch (...) {
            detail::logDetachedFailure("refresh", std::current_exception());
        }
    }
    if (!self)
        co_return;
    refreshing_ = false;
    pulled_ = 0;
    spinner_->hide();
}

void HapticRefreshIndicator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (child_)
        child_->setGeometry(rect());
    spinner_->move((width() - spinner_->width()) / 2, 12);
}

bool HapticRefreshIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && !refreshing_) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        QAbstractScrollArea* area = scroller();
        const bool atTop = !area || area->verticalScrollBar()->value() <= area->verticalScrollBar()->minimum();
        const int up = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() * 60 / 120 : wheel->pixelDelta().y();
        if (atTop && up > 0) {
            pulled_ += up;
            if (pulled_ >= kPullDistance)
                detach(refresh(), "refresh");
            return true;
        }
        pulled_ = 0;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace calvora
