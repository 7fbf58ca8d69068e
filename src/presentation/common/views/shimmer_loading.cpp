#include "presentation/common/views/shimmer_loading.h"

#include "core/theme/theme_scope.h"
#include "presentation/common/views/view_kit.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QVBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace calvora {

namespace {

QEasingCurve shimmerCurve() {
    // The usual ease-in-out: cubic Bézier (0.42, 0) (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

}  // namespace

QLinearGradient shimmerGradient(double t, double width, const QColor& base, const QColor& highlight) {
    QLinearGradient gradient(QPointF(width / 2 * (1 + t), 0), QPointF(width / 2 * (2 + t), 0));
    gradient.setSpread(QGradient::PadSpread);
    QColor dim = base;
    dim.setAlpha(100);
    gradient.setColorAt(0, base);
    gradient.setColorAt(0.35, dim);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, dim);
    gradient.setColorAt(1, base);
    return gradient;
}

double shimmerValueAt(double progress) {
    static const QEasingCurve curve = shimmerCurve();
    return -2 + 4 * curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

// Paints the content through the band: the content's own pixels, then the band over them
// in source-atop, so only where the content is drawn takes the band's colour.
class ShimmerEffect : public QGraphicsEffect {
public:
    explicit ShimmerEffect(ShimmerLoading* owner) : QGraphicsEffect(owner), owner_(owner) {}

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
        if (pixmap.isNull())
            return;
        {
            QPainter band(&pixmap);
            band.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            const qreal dpr = pixmap.devicePixelRatio();
            // The band is laid over the content's own bounds, origin at its top-left.
            band.translate(-offset);
            band.fillRect(QRectF(offset, QSizeF(pixmap.width() / dpr, pixmap.height() / dpr)),
                          owner_->currentGradient());
        }
        painter->drawPixmap(offset, pixmap);
    }

private:
    ShimmerLoading* owner_;
};

ShimmerLoading::ShimmerLoading(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content_) {
        layout->addWidget(content_);
        content_->setGraphicsEffect(new ShimmerEffect(this));
    }
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kCycleMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
        value_ = shimmerValueAt(progress.toDouble());
        if (content_)
            content_->update();
    });
}

ShimmerLoading::~ShimmerLoading() = default;

bool ShimmerLoading::isRunning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

void ShimmerLoading::setColors(std::optional<QColor> base, std::optional<QColor> highlight) {
    base_ = std::move(base);
    highlight_ = std::move(highlight);
    if (content_)
        content_->update();
}

QLinearGradient ShimmerLoading::currentGradient() const {
    const auto theme = themeOf(this);
    const QColor base = base_.value_or(SchemeRoles::highestSurface(theme->colorScheme));
    const QColor highlight = highlight_.value_or(theme->colorScheme.surface);
    const double w = content_ ? content_->width() : width();
    return shimmerGradient(value_, w, base, highlight);
}

void ShimmerLoading::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (animation_->state() != QAbstractAnimation::Running)
        animation_->start();
}

void ShimmerLoading::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    animation_->stop();
}

SkeletonContainer::SkeletonContainer(std::optional<double> width, double height, double radius, QWidget* parent)
    : QWidget(parent), width_(width), height_(height), radius_(radius) {
    if (width_ && !std::isfinite(*width_))
        width_.reset();
    setSizePolicy(width_ ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMargin({});
}

void SkeletonContainer::setMargin(const EdgeInsets& margin) {
    margin_ = margin;
    setFixedHeight(qRound(height_ + margin.top + margin.bottom));
    if (width_)
        setFixedWidth(qRound(*width_ + margin.left + margin.right));
    updateGeometry();
    update();
}

QSize SkeletonContainer::sizeHint() const {
    const double w = width_ ? *width_ : 0;
    return QSize(qRound(w + margin_.left + margin_.right), qRound(height_ + margin_.top + margin_.bottom));
}

void SkeletonContainer::paintEvent(QPaintEvent*) {
    const QRectF box = QRectF(rect()).adjusted(margin_.left, margin_.top, -margin_.right, -margin_.bottom);
    if (box.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, radius_, radius_);
    painter.fillPath(path, SchemeRoles::highestSurface(themeOf(this)->colorScheme));
}

}  // namespace calvora
