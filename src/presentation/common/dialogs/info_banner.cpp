#include "presentation/common/dialogs/info_banner.h"

#include "core/state/consumer.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/theme/app_glass.h"
#include "core/theme/radius_scale_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/overlay/status_colors.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

QString toString(InfoBannerType type) {
    switch (type) {
        case InfoBannerType::info:
            return QStringLiteral("InfoBannerType.info");
        case InfoBannerType::warning:
            return QStringLiteral("InfoBannerType.warning");
        case InfoBannerType::error:
            return QStringLiteral("InfoBannerType.error");
        case InfoBannerType::success:
            return QStringLiteral("InfoBannerType.success");
        case InfoBannerType::neutral:
            return QStringLiteral("InfoBannerType.neutral");
    }
    return {};
}

InfoBannerColors InfoBannerColors::of(InfoBannerType type, const AppThemeData& theme) {
    const ColorScheme& s = theme.colorScheme;
    InfoBannerColors c;
    switch (type) {
        case InfoBannerType::info:
            c.base = c.icon = s.primary;
            break;
        case InfoBannerType::warning:
            c.base = StatusColors::warningStrong();
            c.icon = StatusColors::warningIcon();
            break;
        case InfoBannerType::error:
            c.base = c.icon = s.error;
            break;
        case InfoBannerType::success:
            c.base = c.icon = StatusColors::success();
            break;
        case InfoBannerType::neutral:
            c.base = c.icon = s.outline.isValid() ? s.outline : s.onBackground;
            break;
    }
    c.fill = AppGlass::tintFill(c.base, theme.brightness);
    c.border = AppGlass::tintBorder(c.base);
    c.title = s.onSurface;
    c.message = s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
    return c;
}

AppIcon InfoBanner::defaultIcon(InfoBannerType type) {
    switch (type) {
        case InfoBannerType::warning:
            return AppIcon::warningAmber;
        case InfoBannerType::error:
            return AppIcon::errorOutline;
        case InfoBannerType::success:
            return AppIcon::checkCircleOutline;
        default:
            return AppIcon::infoOutline;
    }
}

InfoBanner::InfoBanner(InfoBannerOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    body_ = new QWidget(this);
    outer->addWidget(body_);

    auto* row = new QHBoxLayout(body_);
    row->setContentsMargins(options_.padding);
    row->setSpacing(0);
    icon_ = new IconView(options_.icon.value_or(defaultIcon(options_.type)), 18, QColor(), body_);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addSpacing(8);

    textBlock_ = new QWidget(body_);
    auto* text = new QVBoxLayout(textBlock_);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(0);
    if (options_.title) {
        title_ = new QLabel(*options_.title, textBlock_);
        title_->setTextFormat(Qt::PlainText);
        title_->setWordWrap(true);
        text->addWidget(title_);
        text->addSpacing(2);
    }
    message_ = new QLabel(options_.message, textBlock_);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    text->addWidget(message_);

    auto* contentHolder = new QWidget(body_);
    contentBox_ = new QBoxLayout(QBoxLayout::LeftToRight, contentHolder);
    contentBox_->setContentsMargins(0, 0, 0, 0);
    contentBox_->setSpacing(8);
    contentBox_->addWidget(textBlock_, 1);
    if (options_.action) {
        options_.action->setParent(contentHolder);
        contentBox_->addWidget(options_.action, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    row->addWidget(contentHolder, 1);

    if (options_.dismissalKey) {
        row->addSpacing(4);
        const QString tip =
            LocalizationScope::instance() ? AppLocalizations::of(this).close() : QStringLiteral("Close");
        close_ = makeIconButton(AppIcon::close, QColor(), 16, tip, body_);
        close_->setFixedSize(20, 20);
        connect(close_, &QToolButton::clicked, this, &InfoBanner::dismiss);
        row->addWidget(close_, 0, Qt::AlignTop);
    }
    load();
}

void InfoBanner::load() {
    if (!options_.dismissalKey) {
        loaded_ = true;
        applyVisibility();
        return;
    }
    // The store is the container's the banner sits under; until it is placed under one (or
    // when that container has no store) nothing could be read and a keyed banner stays hidden.
    ProviderContainer* container = containerOf(this);
    store_ = container ? container->read(preferenceStoreProvider) : nullptr;
    if (!store_) {
        applyVisibility();
        return;
    }
    dismissed_ = store_->getBool(QString::fromLatin1(kDismissedKeyPrefix) + *options_.dismissalKey).value_or(false);
    loaded_ = true;
    applyVisibility();
}

void InfoBanner::dismiss() {
    if (!options_.dismissalKey)
        return;
    dismissed_ = true;
    applyVisibility();
    if (store_)
        store_->setBool(QString::fromLatin1(kDismissedKeyPrefix) + *options_.dismissalKey, true);
}

void InfoBanner::applyVisibility() {
    body_->setVisible(isShown());
    updateGeometry();
    update();
}

QSize InfoBanner::sizeHint() const {
    return isShown() ? QWidget::sizeHint() : QSize(0, 0);
}

QSize InfoBanner::minimumSizeHint() const {
    return isShown() ? QWidget::minimumSizeHint() : QSize(0, 0);
}

void InfoBanner::restyle(const AppThemeData& theme) {
    colors_ = InfoBannerColors::of(options_.type, theme);
    icon_->setColor(colors_.icon);
    if (title_)
        styleText(title_, theme, TextRole::titleSmall, colors_.title, FontWeight::w600);
    styleText(message_, theme, TextRole::bodySmall, colors_.message);
    if (close_) {
        styleIconButton(close_, AppIcon::close, colors_.icon, 16);
        close_->setFixedSize(20, 20);
        close_->setStyleSheet(
            close_->styleSheet() +
            QStringLiteral("QToolButton { border-radius: %1px; }").arg(int(scaledRadius(this, 16.0))));
    }
    radius_ = options_.asCard ? theme.card.shape.radius.topLeft.x : scaledRadius(this, 8.0);
    arrangeAction();
    update();
}

void InfoBanner::arrangeAction() {
    if (!options_.action)
        return;
    const QWidget* win = window();
    const bool narrowWindow = win && win->width() < kWideWidth;
    bool below = narrowWindow;
    if (!below) {
        // Beside the text when both fit; otherwise the action wraps under it.
        const int room = contentBox_->parentWidget()->width();
        const int needed = options_.action->sizeHint().width() + 8 + 120;
        below = room > 0 && room < needed;
    }
    if (below == actionBelow_ &&
        contentBox_->direction() == (below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight))
        return;
    actionBelow_ = below;
    contentBox_->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    contentBox_->setAlignment(options_.action, below ? Qt::AlignRight : (Qt::AlignRight | Qt::AlignVCenter));
    contentBox_->setStretchFactor(textBlock_, below ? 0 : 1);
}

void InfoBanner::resizeEvent(QResizeEvent* event) {
    ThemedWidget::resizeEvent(event);
    arrangeAction();
}

bool InfoBanner::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        arrangeAction();
    // A banner made before it was placed reads its dismissal once it is under a container.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && !loaded_)
        load();
    return ThemedWidget::event(event);
}

void InfoBanner::paintEvent(QPaintEvent*) {
    if (!isShown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeRef theme = themeOf(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (options_.asCard) {
        const RoundedShape& card = theme->card.shape;
        const QPainterPath path = card.radius.toPath(box);
        painter.fillPath(path, colors_.fill);
        if (card.side && card.side->width > 0) {
            painter.setPen(QPen(card.side->color, card.side->width));
            painter.drawPath(path);
        }
        return;
    }
    const QPainterPath path = BorderRadius::circular(radius_).toPath(box);
    painter.fillPath(path, colors_.fill);
    painter.setPen(QPen(colors_.border, 1));
    painter.drawPath(path);
}

}  // namespace calvora
