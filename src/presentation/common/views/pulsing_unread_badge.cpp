#include "presentation/common/views/pulsing_unread_badge.h"

#include "core/theme/theme_scope.h"
#include "core/utils/readable_color.h"
#include "presentation/common/views/view_kit.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <QtMath>

namespace calvora {

namespace {

constexpr double kPillRadius = 10;
constexpr double kPillPadH = 6;
constexpr double kPillPadV = 2;
constexpr double kIconBadgeHeight = 16;
constexpr double kIconBadgePadH = 4;
constexpr double kGrowth = 1.35;

QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

}  // namespace

QString PulsingUnreadBadge::labelFor(int count) {
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

double PulsingUnreadBadge::pulseScaleAt(double progress) {
    static const QEasingCurve easeOut = bezier({0.0, 0.0}, {0.58, 1.0});
    static const QEasingCurve easeInOut = bezier({0.42, 0.0}, {0.58, 1.0});
    const double p = std::clamp(progress, 0.0, 1.0);
    if (p <= 0.4)
        return 1.0 + (kGrowth - 1.0) * easeOut.valueForProgress(p / 0.4);
    if (p <= 0.7)
        return kGrowth + (0.95 - kGrowth) * easeInOut.valueForProgress((p - 0.4) / 0.3);
    return 0.95 + (1.0 - 0.95) * easeOut.valueForProgress((p - 0.7) / 0.3);
}

PulsingUnreadBadge::PulsingUnreadBadge(Form form, int count, QWidget* parent)
    : QWidget(parent), form_(form), count_(count), lastSeen_(count) {
    pulse_ = new QVariantAnimation(this);
    pulse_->setDuration(kPulseMs);
    pulse_->setStartValue(0.0);
    pulse_->setEndValue(1.0);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        scale_ = pulseScaleAt(v.toDouble());
        update();
    });
    connect(pulse_, &QVariantAnimation::finished, this, [this] {
        scale_ = 1.0;
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PulsingUnreadBadge::setCount(int count) {
    const bool rose = count > lastSeen_;
    count_ = count;
    lastSeen_ = count;
    if (rose) {
        ++pulses_;
        pulse_->stop();
        scale_ = 1.0;
        pulse_->start();
    }
    updateGeometry();
    update();
}

void PulsingUnreadBadge::setColor(std::optional<QColor> color) {
    color_ = std::move(color);
    update();
}

void PulsingUnreadBadge::setIcon(const QIcon& icon, int iconSize) {
    icon_ = icon;
    iconSize_ = iconSize;
    updateGeometry();
    update();
}

bool PulsingUnreadBadge::isPulsing() const {
    return pulse_->state() == QAbstractAnimation::Running;
}

QFont PulsingUnreadBadge::labelFont() const {
    const auto theme = themeOf(this);
    return roleFont(*theme, TextRole::labelSmall, FontWeight::w700, 11.0);
}

QSizeF PulsingUnreadBadge::badgeSize() const {
    const QFontMetricsF metrics(labelFont());
    const double textWidth = metrics.horizontalAdvance(labelFor(count_));
    if (form_ == Form::pill) {
        if (count_ < 1)
            return {0, 0};
        const double h = std::max(2 * kPillRadius, metrics.height() + 2 * kPillPadV);
        return {std::max(h, textWidth + 2 * kPillPadH), h};
    }
    return {double(iconSize_), double(iconSize_)};
}

QSize PulsingUnreadBadge::sizeHint() const {
    const QSizeF badge = badgeSize();
    if (badge.isEmpty())
        return {0, 0};
    if (form_ == Form::pill) {
        // Room for the pulse to grow without being cut.
        const double room = (kGrowth - 1.0) / 2;
        return QSize(qCeil(badge.width() * (1 + 2 * room)), qCeil(badge.height() * (1 + 2 * room)));
    }
    // The icon with its badge reaching past the top-right corner.
    return QSize(iconSize_ + 14, iconSize_ + 8);
}

void PulsingUnreadBadge::paintEvent(QPaintEvent*) {
    if (drawsNothing())
        return;
    const auto theme = themeOf(this);
    const ColorScheme& scheme = theme->colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale_, scale_);
    painter.translate(-centre);
    const QFont font = labelFont();
    const QString label = labelFor(count_);

    if (form_ == Form::pill) {
        const QSizeF badge = badgeSize();
        const QRectF box(centre.x() - badge.width() / 2, centre.y() - badge.height() / 2, badge.width(),
                         badge.height());
        const QColor background = color_ ? withOpacity(*color_, 0.16) : scheme.error;
        const QColor text = color_ ? *color_ : QColor(Qt::white);
        const double r = std::min(kPillRadius, box.height() / 2);
        QPainterPath path;
        path.addRoundedRect(box, r, r);
        painter.fillPath(path, background);
        painter.setFont(font);
        painter.setPen(text);
        painter.drawText(box, Qt::AlignCenter, label);
        return;
    }

    const QRectF iconBox(4, 6, iconSize_, iconSize_);
    if (!icon_.isNull())
        paintTintedIcon(painter, icon_, iconBox, scheme.onSurface);
    if (count_ <= 0)
        return;
    const QColor background = color_.value_or(scheme.error);
    const QColor text = color_ ? foreground(*color_) : scheme.onError;
    const QFontMetricsF metrics(font);
    const double w = std::max(kIconBadgeHeight, metrics.horizontalAdvance(label) + 2 * kIconBadgePadH);
    const QRectF badge(iconBox.right() - w / 2 + 2, iconBox.top() - kIconBadgeHeight / 2 + 2, w, kIconBadgeHeight);
    QPainterPath path;
    path.addRoundedRect(badge, kIconBadgeHeight / 2, kIconBadgeHeight / 2);
    painter.fillPath(path, background);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(badge, Qt::AlignCenter, label);
}

}  // namespace calvora
