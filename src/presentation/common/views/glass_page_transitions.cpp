#include "presentation/common/views/glass_page_transitions.h"

#include "core/theme/seasonal_drifter.h"
#include "presentation/common/views/glass_surfaces.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace calvora {

namespace {

constexpr int kZoomTransitionMs = 300;

double clampedUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The animation's value now; before it has run, where its direction starts.
double zoomValueOf(const QVariantAnimation* animation, PageTransitionDirection direction) {
    const QVariant value = animation->currentValue();
    if (value.isValid()) {
        return clampedUnit(value.toDouble());
    }
    return direction == PageTransitionDirection::push ? 0.0 : 1.0;
}

}  // namespace

// --- ZoomTransitionEffect ---------------------------------------------------------------

ZoomTransitionEffect::ZoomTransitionEffect(QObject* parent) : QGraphicsEffect(parent) {
}

void ZoomTransitionEffect::setFrame(double scale, double opacity) {
    if (scale == scale_ && opacity == opacity_) {
        return;
    }
    scale_ = scale;
    opacity_ = opacity;
    update();
}

void ZoomTransitionEffect::draw(QPainter* painter) {
    if (opacity_ <= 0 || scale_ <= 0) {
        return;
    }
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull()) {
        return;
    }
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre);
    painter->scale(scale_, scale_);
    painter->translate(-centre);
    painter->setOpacity(painter->opacity() * opacity_);
    painter->drawPixmap(offset, picture);
    painter->restore();
}

// --- ZoomPageTransitionsBuilder ----------------------------------------------------------

double ZoomPageTransitionsBuilder::scaleAt(double value, PageTransitionDirection direction) {
    const double t = clampedUnit(value);
    if (direction == PageTransitionDirection::push) {
        return 0.85 + 0.15 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    }
    return 0.90 + 0.10 * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
}

double ZoomPageTransitionsBuilder::opacityAt(double value, PageTransitionDirection direction) {
    const double t = clampedUnit(value);
    if (direction == PageTransitionDirection::push) {
        return clampedUnit(t / 0.6);
    }
    return t;
}

QWidget* ZoomPageTransitionsBuilder::buildTransitions(QWidget* page, QVariantAnimation* animation,
                                                      PageTransitionDirection direction) const {
    if (!page) {
        return nullptr;
    }
    auto* effect = new ZoomTransitionEffect(page);
    if (animation) {
        const double start = zoomValueOf(animation, direction);
        effect->setFrame(scaleAt(start, direction), opacityAt(start, direction));
        QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                         [effect, direction](const QVariant& value) {
                             const double t = value.toDouble();
                             effect->setFrame(scaleAt(t, direction), opacityAt(t, direction));
                         });
    }
    page->setGraphicsEffect(effect);
    return page;
}

int ZoomPageTransitionsBuilder::transitionDuration() const {
    return animationsDisabled_ ? 0 : kZoomTransitionMs;
}

// --- GlassPageTransitionsBuilder ---------------------------------------------------------

GlassPageTransitionsBuilder::GlassPageTransitionsBuilder(std::shared_ptr<const PageTransitionsBuilder> delegate)
    : delegate_(std::move(delegate)) {
}

QWidget* GlassPageTransitionsBuilder::buildTransitions(QWidget* page, QVariantAnimation* animation,
                                                       PageTransitionDirection direction) const {
    auto* backdrop = new RouteGlassBackdrop(page);
    backdrop->setObjectName(QStringLiteral("routeGlassBackdrop"));
    backdrop->followTransition(animation);
    if (page) {
        backdrop->resize(page->size());
    }
    if (!delegate_) {
        return backdrop;
    }
    QWidget* built = delegate_->buildTransitions(backdrop, animation, direction);
    if (!built) {
        delete backdrop;
    }
    return built;
}

int GlassPageTransitionsBuilder::transitionDuration() const {
    return delegate_ ? delegate_->transitionDuration() : kZoomTransitionMs;
}

std::shared_ptr<const GlassPageTransitionsBuilder> GlassPageTransitionsBuilder::forThemes(bool animationsDisabled) {
    static const auto animated =
        std::make_shared<const GlassPageTransitionsBuilder>(std::make_shared<const ZoomPageTransitionsBuilder>(false));
    static const auto still =
        std::make_shared<const GlassPageTransitionsBuilder>(std::make_shared<const ZoomPageTransitionsBuilder>(true));
    return animationsDisabled ? still : animated;
}

}  // namespace calvora
