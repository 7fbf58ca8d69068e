#include "presentation/common/views/busy_ring.h"

#include "core/theme/theme_scope.h"

#include <QPainter>
#include <QVariantAnimation>

namespace calvora {

BusyRing::BusyRing(int size, double strokeWidth, QWidget* parent) : QWidget(parent), size_(size), stroke_(strokeWidth)
{
    setFixedSize(size, size);
    spin_ = new QVariantAnimation(this);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(1000);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        update();
    });
}

void BusyRing::setColor(std::optional<QColor> color)
{
    color_ = std::move(color);
    update();
}

bool BusyRing::isSpinning() const
{
    return spin_->state() == QAbstractAnimation::Running;
}

void BusyRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_.value_or(themeOf(this)->colorScheme.primary);
    painter.setPen(QPen(color, stroke_, Qt::SolidLine, Qt::RoundCap));
    const double inset = stroke_ / 2 + 1;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawArc(box, int(-angle_ * 16), 270 * 16);
}

void BusyRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    spin_->start();
}

void BusyRing::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    spin_->stop();
}

}  // namespace calvora
