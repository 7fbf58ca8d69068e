#include "presentation/common/account_kit/widgets/company_logo_avatar.h"

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/view_kit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace calvora {

namespace {

// The camera badge's radius for an avatar: 20 on the large avatar, a third of smaller ones.
double cameraBadgeRadius(double radius) {
    return std::min(20.0, radius / 3.0);
}

}  // namespace

CompanyLogoAvatar::CompanyLogoAvatar(double radius, bool withCameraBadge, QWidget* parent)
    : ThemedWidget(parent), radius_(radius), badge_(withCameraBadge), images_(this, [this](const QString& url) {
          if (url_ && *url_ == url) {
              refresh();
          }
      }) {
    const int side = int(std::ceil(radius * 2));
    setFixedSize(side, side);
    loader_ = new LottieLoader(radius * 0.6, this);
    loader_->move(int(radius - radius * 0.3), int(radius - radius * 0.3));
    loader_->hide();
    if (withCameraBadge) {
        setCursor(Qt::PointingHandCursor);
    }
}

void CompanyLogoAvatar::setLogo(const std::optional<QByteArray>& pickedBytes, const std::optional<QString>& logoUrl) {
    picked_.reset();
    if (pickedBytes) {
        QImage image;
        if (image.loadFromData(*pickedBytes)) {
            picked_ = image;
        }
    }
    url_ = logoUrl && !logoUrl->isEmpty() ? logoUrl : std::nullopt;
    refresh();
}

CompanyLogoAvatar::Shows CompanyLogoAvatar::shows() const {
    if (picked_) {
        return Shows::picked;
    }
    if (url_) {
        switch (images_.state(*url_)) {
            case NetworkImageState::loaded:
                return Shows::network;
            case NetworkImageState::loading:
            case NetworkImageState::none:
                return Shows::loading;
            case NetworkImageState::failed:
                return Shows::icon;
        }
    }
    return Shows::icon;
}

void CompanyLogoAvatar::refresh() {
    if (url_ && !picked_) {
        images_.image(*url_);  // starts the download once, when under its container
    }
    loader_->setVisible(shows() == Shows::loading);
    update();
}

QSize CompanyLogoAvatar::sizeHint() const {
    const int side = int(std::ceil(radius_ * 2));
    return {side, side};
}

void CompanyLogoAvatar::restyle(const AppThemeData& theme) {
    container_ = SchemeRoles::primaryContainer(theme.colorScheme);
    onContainer_ = SchemeRoles::onPrimaryContainer(theme.colorScheme);
    primary_ = theme.colorScheme.primary;
    onPrimary_ = theme.colorScheme.onPrimary;
    update();
}

void CompanyLogoAvatar::paintEvent(QPaintEvent*) {
    if (url_ && !picked_ && images_.cache() && images_.state(*url_) == NetworkImageState::none) {
        refresh();  // placed under its container since the logo was set: start the download
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, radius_ * 2, radius_ * 2);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(container_);
    painter.drawEllipse(circle);

    std::optional<QImage> picture = picked_;
    if (!picture && url_ && shows() == Shows::network) {
        picture = images_.image(*url_);
    }
    if (picture && !picture->isNull()) {
        painter.save();
        painter.setClipPath(clip);
        const QSizeF scaled = QSizeF(picture->size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(circle.center().x() - scaled.width() / 2, circle.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, *picture);
        painter.restore();
    } else if (shows() == Shows::icon) {
        const double icon = radius_ * 0.8;
        paintAppIcon(painter, AppIcon::business, QRectF(radius_ - icon / 2, radius_ - icon / 2, icon, icon),
                     onContainer_);
    }
    if (badge_) {
        const double badge = cameraBadgeRadius(radius_);
        const QRectF disc(circle.right() - badge * 2, circle.bottom() - badge * 2, badge * 2, badge * 2);
        painter.setBrush(primary_);
        painter.drawEllipse(disc);
        const double icon = badge;
        paintAppIcon(painter, AppIcon::cameraAlt,
                     QRectF(disc.center().x() - icon / 2, disc.center().y() - icon / 2, icon, icon), onPrimary_);
    }
}

void CompanyLogoAvatar::mouseReleaseEvent(QMouseEvent* event) {
    ThemedWidget::mouseReleaseEvent(event);
    if (badge_ && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace calvora
