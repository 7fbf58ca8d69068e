#include "presentation/common/scaffold/slide_down_banner.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/state/consumer.h"
#include "core/theme/app_glass.h"
#include "core/theme/app_spacing.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/avatars.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/views/view_kit.h"

namespace calvora {

namespace {

constexpr int kBannerSideInset = 12;
constexpr int kBannerTopInset = 8;

// A round tinted badge holding one glyph (the notification toast's leading view).
class ToastGlyphBadge : public QWidget {
public:
    ToastGlyphBadge(AppIcon icon, const QColor& accent, QWidget* parent = nullptr)
        : QWidget(parent), icon_(icon), accent_(accent) {
        setFixedSize(44, 44);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = accent_;
        tint.setAlphaF(0.1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(rect());
        paintAppIcon(painter, icon_, QRectF(11, 11, 22, 22), accent_);
    }

private:
    AppIcon icon_;
    QColor accent_;
};

}  // namespace

SlideDownBanner::SlideDownBanner(SlideDownBannerOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("slideDownBanner"));
    setAttribute(Qt::WA_StyledBackground, false);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::sm), int(AppSpacing::md));
    row->setSpacing(int(AppSpacing::md));
    if (options_.leading) {
        options_.leading->setParent(this);
        options_.leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(options_.leading, 0, Qt::AlignVCenter);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subtitle_ = new QLabel(this);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    row->addLayout(column, 1);
    close_ = new QToolButton(this);
    close_->setAutoRaise(true);
    close_->setCursor(Qt::ArrowCursor);
    close_->setObjectName(QStringLiteral("bannerClose"));
    connect(close_, &QToolButton::clicked, this, &SlideDownBanner::dismiss);
    row->addWidget(close_, 0, Qt::AlignTop);

    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(0);
    setGraphicsEffect(opacity_);

    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyProgress(value.toDouble()); });

    autoDismiss_ = new QTimer(this);
    autoDismiss_->setSingleShot(true);
    connect(autoDismiss_, &QTimer::timeout, this, [this] {
        if (isVisible()) {
            dismiss();
        }
    });
}

SlideDownBanner::~SlideDownBanner() {
    autoDismiss_->stop();
    animation_->stop();
}

QString SlideDownBanner::titleText() const {
    return title_->property("fullText").toString();
}

QString SlideDownBanner::subtitleText() const {
    return subtitle_->property("fullText").toString();
}

bool SlideDownBanner::isAutoDismissPending() const {
    return autoDismiss_->isActive();
}

void SlideDownBanner::restyle(const AppThemeData& theme) {
    // Solid: without a backdrop blur the page's own text would show through the toast.
    fill_ = solidGlass(theme, AppGlass::overlayFill(theme.colorScheme));
    if (options_.borderColor) {
        border_ = *options_.borderColor;
    } else {
        border_ = theme.colorScheme.outlineVariant;
        border_.setAlphaF(border_.alphaF() * 0.5);
    }
    radius_ = scaledRadius(this, 16.0);
    const QFont titleFont = roleFont(theme, TextRole::titleSmall, FontWeight::w600);
    styleLabel(title_, titleFont, theme.colorScheme.onSurface);
    const QFont bodyFont = roleFont(theme, TextRole::bodySmall);
    styleLabel(subtitle_, bodyFont, SchemeRoles::mutedText(theme.colorScheme));
    title_->setProperty("fullText", options_.title);
    subtitle_->setProperty("fullText", options_.subtitle);
    const int textWidth = std::max(80, width() - 140);
    title_->setText(QFontMetrics(titleFont).elidedText(options_.title, Qt::ElideRight, textWidth));
    // Two lines at most: the second one ends with an ellipsis when the text goes on.
    const QFontMetrics bodyMetrics(bodyFont);
    QString body = options_.subtitle;
    if (bodyMetrics.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, body).height() >
        2 * bodyMetrics.lineSpacing()) {
        body = bodyMetrics.elidedText(body, Qt::ElideRight, textWidth * 2 - bodyMetrics.averageCharWidth() * 4);
    }
    subtitle_->setText(body);
    subtitle_->setMaximumHeight(2 * bodyMetrics.lineSpacing() + 2);
    close_->setIcon(appIcon(AppIcon::close, SchemeRoles::mutedText(theme.colorScheme), 18));
    close_->setIconSize(QSize(18, 18));
    update();
}

QSize SlideDownBanner::sizeHint() const {
    const QSize hint = ThemedWidget::sizeHint();
    return {hint.width(), std::max(hint.height(), 68)};
}

void SlideDownBanner::placeIn(const QRect& area) {
    area_ = area;
    applyProgress(progress_);
}

void SlideDownBanner::applyProgress(double value) {
    progress_ = value;
    const int width = std::max(0, area_.width() - 2 * kBannerSideInset);
    const int height = std::max(sizeHint().height(), heightForWidth(width));
    const double slide = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(value);
    const double fade = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(value);
    const int finalTop = area_.top() + kBannerTopInset;
    const int top = int(std::lround(finalTop - (1.0 - slide) * (height + kBannerTopInset)));
    setGeometry(area_.left() + kBannerSideInset, top, width, height);
    opacity_->setOpacity(fade);
}

void SlideDownBanner::showEvent(QShowEvent* event) {
    ThemedWidget::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    animation_->setDirection(QAbstractAnimation::Forward);
    animation_->start();
    autoDismiss_->start(int(options_.duration.count()));
}

void SlideDownBanner::slideOut(std::function<void()> then) {
    leaving_ = true;
    autoDismiss_->stop();
    animation_->stop();
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->setCurrentTime(int(progress_ * kAnimationMs));
    QPointer<SlideDownBanner> self(this);
    disconnect(animation_, &QVariantAnimation::finished, nullptr, nullptr);
    connect(animation_, &QVariantAnimation::finished, this, [self, then = std::move(then)] {
        if (self && then) {
            then();
        }
    });
    animation_->start();
}

void SlideDownBanner::handleTap() {
    if (leaving_) {
        return;
    }
    autoDismiss_->stop();
    if (options_.onTap) {
        options_.onTap();
    }
    slideOut({});
}

void SlideDownBanner::dismiss() {
    if (leaving_) {
        return;
    }
    QPointer<SlideDownBanner> self(this);
    slideOut([self] {
        if (self && self->options_.onDismiss) {
            self->options_.onDismiss();
        }
    });
}

void SlideDownBanner::dragUpdate(double dy) {
    if (dy < -10) {
        dismiss();
    }
}

void SlideDownBanner::leave() {
    if (leaving_) {
        // Already on its way out: delete it when that ends.
        connect(animation_, &QVariantAnimation::finished, this, &QObject::deleteLater);
        return;
    }
    slideOut([this] { deleteLater(); });
}

void SlideDownBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border_, 0.5));
    painter.setBrush(fill_);
    painter.drawRoundedRect(box, radius_, radius_);
}

void SlideDownBanner::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressAt_ = event->position();
        lastMove_ = event->position();
        dragged_ = false;
    }
}

void SlideDownBanner::mouseMoveEvent(QMouseEvent* event) {
    if (!lastMove_) {
        return;
    }
    const double dy = event->position().y() - lastMove_->y();
    lastMove_ = event->position();
    if (pressAt_ && std::abs(event->position().y() - pressAt_->y()) > 4) {
        dragged_ = true;
    }
    dragUpdate(dy);
}

void SlideDownBanner::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap =
        pressAt_ && !dragged_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressAt_.reset();
    lastMove_.reset();
    if (tap) {
        handleTap();
    }
}

// --- Toast contents ----------------------------------------------------------------------------

QString messagePreview(const MessageToast& message) {
    switch (message.kind) {
        case ChatMessageKind::image:
            return QStringLiteral("📷 Photo");
        case ChatMessageKind::audio:
            return QStringLiteral("🎤 Audio");
        case ChatMessageKind::file:
            return QStringLiteral("📎 ") + (message.fileName ? *message.fileName : QStringLiteral("File"));
        case ChatMessageKind::text:
        case ChatMessageKind::system:
            break;
    }
    return message.content;
}

NotificationToastLook notificationToastLook(NotificationToastKind kind, const AppThemeData& theme) {
    switch (kind) {
        case NotificationToastKind::quoteAccepted:
            return {AppIcon::checkCircle, ShellColors::notificationSuccess()};
        case NotificationToastKind::quoteFollowUp:
            return {AppIcon::receiptLong, theme.colorScheme.primary};
        case NotificationToastKind::projectStageChanged:
            return {AppIcon::swapHoriz, ShellColors::notificationStage()};
        case NotificationToastKind::deadlineReminder:
        case NotificationToastKind::activityReminder:
            return {AppIcon::alarm, ShellColors::notificationReminder()};
        case NotificationToastKind::activityAssigned:
            return {AppIcon::personAddAlt1, ShellColors::notificationAssigned()};
        case NotificationToastKind::mentionInChat:
            return {AppIcon::alternateEmail, ShellColors::notificationChat()};
        case NotificationToastKind::projectMessage:
            return {AppIcon::forum, ShellColors::notificationChat()};
        case NotificationToastKind::clientMessage:
            return {AppIcon::supportAgent, ShellColors::notificationChat()};
        case NotificationToastKind::other:
            break;
    }
    return {AppIcon::notifications, theme.colorScheme.primary};
}

SlideDownBanner* makeMessageNotificationBanner(const MessageToast& message, std::function<void()> onTap,
                                               std::function<void()> onDismiss, QWidget* parent) {
    SlideDownBannerOptions options;
    options.leading = new CompanyAvatar(message.senderName, 24, message.senderAvatar);
    options.title = message.senderName;
    options.subtitle = messagePreview(message);
    options.onTap = std::move(onTap);
    options.onDismiss = std::move(onDismiss);
    options.duration = std::chrono::seconds(8);
    return new SlideDownBanner(std::move(options), parent);
}

SlideDownBanner* makeNotificationBanner(const NotificationToast& notification, const AppThemeData& theme,
                                        std::function<void()> onTap, std::function<void()> onDismiss, QWidget* parent) {
    const NotificationToastLook look = notificationToastLook(notification.kind, theme);
    SlideDownBannerOptions options;
    options.leading = new ToastGlyphBadge(look.icon, look.accent);
    options.title = notification.title;
    options.subtitle = notification.message;
    QColor border = look.accent;
    border.setAlphaF(0.3);
    options.borderColor = border;
    options.onTap = std::move(onTap);
    options.onDismiss = std::move(onDismiss);
    options.duration = std::chrono::seconds(10);
    return new SlideDownBanner(std::move(options), parent);
}

// --- Overlay -----------------------------------------------------------------------------------

MessageBannerOverlay::MessageBannerOverlay(ProviderContainer& container, QWidget* child, QWidget* parent)
    : QWidget(parent), container_(container), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!child_) {
        child_ = new QWidget(this);
    }
    layout->addWidget(child_);

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        const std::shared_ptr<const ShellViewHooks> hooks = ref.watch(shellViewHooksProvider);
        std::optional<MessageToast> message = hooks->messageToast ? hooks->messageToast(ref) : std::nullopt;
        std::optional<NotificationToast> notification;
        // The notification is watched too, so it appears once the chat toast is gone.
        if (hooks->notificationToast) {
            notification = hooks->notificationToast(ref);
        }
        if (message) {
            showMessage(*message);
        } else if (notification) {
            showNotification(*notification);
        } else {
            clear();
        }
    });
}

void MessageBannerOverlay::install(SlideDownBanner* banner) {
    if (banner_) {
        banner_->leave();
    }
    banner_ = banner;
    banner->setParent(this);
    banner->placeIn(rect());
    banner->raise();
    banner->show();
}

void MessageBannerOverlay::showMessage(const MessageToast& message) {
    if (shown_ == Shown::message && message_ == message && banner_) {
        return;
    }
    shown_ = Shown::message;
    message_ = message;
    notification_.reset();
    ProviderContainer* container = &container_;
    QPointer<MessageBannerOverlay> self(this);
    install(makeMessageNotificationBanner(
        message,
        [self, container, message] {
            const std::shared_ptr<const ShellViewHooks> hooks = container->read(shellViewHooksProvider);
            if (hooks->dismissMessageToast) {
                hooks->dismissMessageToast(*container);
            }
            if (self && hooks->openMessage) {
                hooks->openMessage(self, *container, message);
            }
        },
        [container] {
            if (const auto dismiss = container->read(shellViewHooksProvider)->dismissMessageToast) {
                dismiss(*container);
            }
        }));
}

void MessageBannerOverlay::showNotification(const NotificationToast& notification) {
    if (shown_ == Shown::notification && notification_ == notification && banner_) {
        return;
    }
    shown_ = Shown::notification;
    notification_ = notification;
    message_.reset();
    ProviderContainer* container = &container_;
    QPointer<MessageBannerOverlay> self(this);
    install(makeNotificationBanner(
        notification, *themeOf(this),
        [self, container, notification] {
            if (const auto dismiss = container->read(shellViewHooksProvider)->dismissNotificationToast) {
                dismiss(*container);
            }
            if (self && notification.open) {
                notification.open(self);
            }
        },
        [container] {
            if (const auto dismiss = container->read(shellViewHooksProvider)->dismissNotificationToast) {
                dismiss(*container);
            }
        }));
}

void MessageBannerOverlay::clear() {
    shown_ = Shown::none;
    message_.reset();
    notification_.reset();
    if (banner_) {
        banner_->leave();
        banner_ = nullptr;
    }
}

void MessageBannerOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (banner_) {
        banner_->placeIn(rect());
    }
}

}  // namespace calvora
