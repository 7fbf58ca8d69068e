#include "presentation/common/views/decorated_box.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/view_kit.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <cmath>

namespace calvora {

DecoratedBox::DecoratedBox(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setSpacing(0);
    updateLayoutMargins();
}

void DecoratedBox::setContent(QWidget* content) {
    if (content_ == content)
        return;
    if (content_) {
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        layout_->addWidget(content_);
        content_->show();
    }
    updateClip();
}

void DecoratedBox::setPadding(const EdgeInsets& padding) {
    padding_ = padding;
    updateLayoutMargins();
}

void DecoratedBox::setMargin(const EdgeInsets& margin) {
    margin_ = margin;
    updateLayoutMargins();
    update();
}

QRectF DecoratedBox::boxRect() const {
    return QRectF(rect()).adjusted(margin_.left, margin_.top, -margin_.right, -margin_.bottom);
}

DecoratedBox::Decoration DecoratedBox::decoration(const AppThemeData&) const {
    return {};
}

std::shared_ptr<const AppThemeData> DecoratedBox::themeRef() const {
    return themeOf(this);
}

void DecoratedBox::updateLayoutMargins() {
    if (!layout_)
        return;
    const Decoration look = decoration(*themeRef());
    const double stripe = look.leftStripe.isValid() ? look.leftStripeWidth : 0;
    layout_->setContentsMargins(qRound(margin_.left + padding_.left + stripe), qRound(margin_.top + padding_.top),
                                qRound(margin_.right + padding_.right), qRound(margin_.bottom + padding_.bottom));
    updateGeometry();
}

void DecoratedBox::paintEvent(QPaintEvent*) {
    const auto theme = themeRef();
    const Decoration look = decoration(*theme);
    const QRectF box = boxRect();
    if (box.isEmpty())
        return;
    const double radius = look.scaleRadius ? scaledRadius(this, look.radius) : look.radius;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (look.fill.isValid() && look.fill.alpha() > 0)
        painter.fillPath(shape, look.fill);
    if (look.leftStripe.isValid() && look.leftStripeWidth > 0) {
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(QRectF(box.left(), box.top(), look.leftStripeWidth, box.height()), look.leftStripe);
        painter.restore();
    }
    if (look.border.isValid() && look.borderWidth > 0) {
        const double half = look.borderWidth / 2;
        if (look.borderAround) {
            QPainterPath edge;
            const QRectF inner = box.adjusted(half, half, -half, -half);
            const double r = std::max(0.0, radius - half);
            edge.addRoundedRect(inner, r, r);
            painter.setPen(QPen(look.border, look.borderWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(edge);
        } else {
            if (look.borderTop)
                painter.fillRect(QRectF(box.left(), box.top(), box.width(), look.borderWidth), look.border);
            if (look.borderBottom)
                painter.fillRect(QRectF(box.left(), box.bottom() - look.borderWidth, box.width(), look.borderWidth),
                                 look.border);
        }
    }
}

void DecoratedBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateClip();
}

void DecoratedBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event)) {
        themeChanged();
        updateLayoutMargins();
        updateClip();
        update();
    }
}

void DecoratedBox::updateClip() {
    if (!content_)
        return;
    const Decoration look = decoration(*themeRef());
    if (!look.clipContent) {
        content_->clearMask();
        return;
    }
    const double radius = look.scaleRadius ? scaledRadius(this, look.radius) : look.radius;
    if (radius <= 0) {
        content_->clearMask();
        return;
    }
    const QRectF area(QPointF(0, 0), QSizeF(content_->size()));
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    content_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace calvora
