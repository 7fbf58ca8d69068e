#include "presentation/common/scaffold/small_shared_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "presentation/common/routing/app_shell_texts.h"
#include "core/router/router.h"
#include "core/state/consumer.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/views/avatars.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"

namespace calvora {

AppBarAvatar::AppBarAvatar(ProviderContainer& container, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appBarAvatar"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this, layout](ConsumerRef& ref) {
        const AuthState& session = ref.watch(authProvider);
        if (current_) {
            current_->deleteLater();
            current_->hide();
        }
        showsUser_ = session.user.has_value();
        if (showsUser_) {
            current_ = new UserAvatar(session.user->name, 14, session.user->avatar, this);
        } else {
            current_ = new IconView(AppIcon::accountCircleOutlined, 28, themeOf(this)->colorScheme.onSurface, this);
        }
        current_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(current_);
    });
}

void AppBarAvatar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        if (Router* router = routerFor(this)) {
            router->go(QStringLiteral("/settings"));
        }
    }
}

QColor QuickBooksOnlyBadge::brandColor() {
    return QColor::fromRgba(0xFF2CA01C);
}

QuickBooksOnlyBadge::QuickBooksOnlyBadge(bool compact, QWidget* parent) : ThemedWidget(parent) {
    // The flag does not change the look; callers pass it as the other headers do.
    Q_UNUSED(compact);
    setObjectName(QStringLiteral("quickBooksOnlyBadge"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(new IconView(AppIcon::cloud, 14, brandColor(), this));
    label_ = new QLabel(QStringLiteral("QuickBooks"), this);
    row->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString QuickBooksOnlyBadge::labelText() const {
    return label_->text();
}

void QuickBooksOnlyBadge::restyle(const AppThemeData& theme) {
    styleLabel(label_, roleFont(theme, TextRole::labelSmall, FontWeight::w500), brandColor());
    setToolTip(AppShellTexts(AppLocalizations::of(this)).quickbooksOnlyTooltip());
    radius_ = scaledRadius(this, 12.0);
    update();
}

void QuickBooksOnlyBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = brandColor();
    fill.setAlphaF(0.1);
    QColor border = brandColor();
    border.setAlphaF(0.3);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

SystemMessageLine::SystemMessageLine(const QString& text, QWidget* parent) : ThemedWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    label_ = new QLabel(text, this);
    label_->setObjectName(QStringLiteral("systemMessage"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(label_);
    row->addStretch(1);
}

QString SystemMessageLine::text() const {
    return label_->text();
}

void SystemMessageLine::restyle(const AppThemeData& theme) {
    QFont font = roleFont(theme, TextRole::bodySmall);
    font.setItalic(true);
    styleLabel(label_, font, SchemeRoles::mutedText(theme.colorScheme));
    QColor pill = SchemeRoles::highestSurface(theme.colorScheme);
    pill.setAlphaF(pill.alphaF() * 0.6);
    label_->setStyleSheet(QStringLiteral("#systemMessage { background: %1; border-radius: %2px; padding: 4px 12px; }")
                              .arg(styleSheetColor(pill))
                              .arg(int(scaledRadius(this, 12.0))));
}

MapZoomButton::MapZoomButton(QIcon icon, std::function<void()> onTap, QWidget* parent)
    : ThemedWidget(parent), icon_(std::move(icon)), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize MapZoomButton::sizeHint() const {
    return {44, 44};
}

void MapZoomButton::restyle(const AppThemeData& theme) {
    fill_ = theme.colorScheme.surface;
    iconColor_ = theme.colorScheme.onSurface;
    radius_ = scaledRadius(this, 8.0);
    update();
}

void MapZoomButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
    // Elevation 2: a faint shadow under the card.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ShellColors::shadeAt(0.15));
    painter.drawRoundedRect(card.translated(0, 1.5), radius_, radius_);
    painter.setBrush(fill_);
    painter.drawRoundedRect(card, radius_, radius_);
    paintTintedIcon(painter, icon_, QRectF(card.center().x() - 12, card.center().y() - 12, 24, 24), iconColor_);
}

void MapZoomButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

ZoomStepButton::ZoomStepButton(QIcon icon, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), onTap_(std::move(onTap)) {
    setFixedSize(sizeHint());
}

void ZoomStepButton::setAction(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize ZoomStepButton::sizeHint() const {
    return {28, 28};
}

void ZoomStepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = onTap_ ? ShellColors::onColored() : ShellColors::onColoredAt(0.3);
    paintTintedIcon(painter, icon_, QRectF(width() / 2.0 - 8, height() / 2.0 - 8, 16, 16), color);
}

void ZoomStepButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

}  // namespace calvora
