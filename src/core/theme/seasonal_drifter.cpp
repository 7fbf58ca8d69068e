#include "core/theme/seasonal_drifter.h"

#include "core/state/consumer.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace calvora {

bool SeasonalDrifter::platformAnimationsDisabled() const {
    ProviderContainer* container = containerOf(this);
    return container && container->read(platformAnimationsDisabledProvider);
}

SeasonalDrifter::SeasonalDrifter(const Season& season, QWidget* parent) : QWidget(parent), m_season(season) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    if (parent) {
        parent->installEventFilter(this);
        followParent();
    }
}

SeasonalDrifter::~SeasonalDrifter() {
    // The controller stops before the layer goes, so no tick reaches a half-destroyed widget.
    if (m_controller)
        m_controller->stop();
}

double SeasonalDrifter::value() const {
    return m_value;
}

void SeasonalDrifter::setValue(double value) {
    if (!std::isfinite(value))
        return;
    if (m_controller)
        m_controller->setCurrentTime(int(std::lround(std::clamp(value, 0.0, 1.0) * kDrifterCycleMs)));
    else
        onValueChanged(value);
}

bool SeasonalDrifter::isRunning() const {
    return m_controller && m_controller->state() == QAbstractAnimation::Running;
}

QRectF SeasonalDrifter::figureRect() const {
    if (platformAnimationsDisabled())
        return {};
    const DrifterFrame frame = drifterFrame(m_value, QSizeF(size()));
    if (!frame.visible || frame.opacity <= 0)
        return {};
    return QRectF(frame.topLeft, drifterFigureSize(m_season));
}

void SeasonalDrifter::ensureController() {
    if (m_controller || platformAnimationsDisabled())
        return;
    m_controller = new QVariantAnimation(this);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setDuration(kDrifterCycleMs);
    m_controller->setLoopCount(-1);
    connect(m_controller, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { onValueChanged(v.toDouble()); });
    m_controller->start();
}

void SeasonalDrifter::onValueChanged(double value) {
    m_value = std::clamp(value, 0.0, 1.0);
    const QRect figure = figureRect().toAlignedRect().adjusted(-4, -4, 6, 6);
    // Only the old and the new place of the figure are repainted.
    if (!m_lastFigure.isEmpty())
        update(m_lastFigure);
    if (!figure.isEmpty())
        update(figure);
    m_lastFigure = figure;
}

void SeasonalDrifter::followParent() {
    if (QWidget* p = parentWidget()) {
        setGeometry(p->rect());
        raise();
    }
}

void SeasonalDrifter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensureController();
}

void SeasonalDrifter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The controller is made when the layer is first laid out.
    if (isVisible())
        ensureController();
}

bool SeasonalDrifter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        followParent();
    return QWidget::eventFilter(watched, event);
}

void SeasonalDrifter::paintEvent(QPaintEvent*) {
    const QRectF figure = figureRect();
    if (figure.isEmpty())
        return;
    const DrifterFrame frame = drifterFrame(m_value, QSizeF(size()));
    QPainter painter(this);
    painter.setOpacity(frame.opacity);
    paintSeasonFigure(painter, m_season, figure);
}

}  // namespace calvora
