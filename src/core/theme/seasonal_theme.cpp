#include "core/theme/seasonal_theme.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calvora {

const QList<Season>& seasons() {
    static const QList<Season> table = {
        {QStringLiteral("valentines"), 2, 7, 2, 14, QColor::fromRgba(0xFFD81B60), SeasonIcon::favorite, false},
        {QStringLiteral("july4"), 7, 1, 7, 4, QColor::fromRgba(0xFF1A3C8C), SeasonIcon::star, false},
        {QStringLiteral("halloween"), 10, 15, 10, 31, QColor::fromRgba(0xFFE8641B), SeasonIcon::nightsStay, true},
        {QStringLiteral("thanksgiving"), 11, 15, 11, 30, QColor::fromRgba(0xFF8D5524), SeasonIcon::eco, false},
        {QStringLiteral("holidays"), 12, 1, 12, 31, QColor::fromRgba(0xFF1B5E20), SeasonIcon::acUnit, false},
    };
    return table;
}

std::optional<Season> currentSeason(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return std::nullopt;
    const QDate date = dateTime.toLocalTime().date();
    const int key = date.month() * 100 + date.day();
    for (const Season& season : seasons()) {
        const int start = season.startMonth * 100 + season.startDay;
        const int end = season.endMonth * 100 + season.endDay;
        if (start <= key && key <= end)
            return season;
    }
    return std::nullopt;
}

bool seasonOfferIsDue(const std::optional<QDateTime>& createdAt, const QDateTime& now) {
    if (!createdAt || !createdAt->isValid())
        return true;
    constexpr qint64 kOneDayMs = 24LL * 60 * 60 * 1000;
    return createdAt->msecsTo(now) >= kOneDayMs;
}

DrifterFrame drifterFrame(double v, const QSizeF& window) {
    DrifterFrame frame;
    if (!std::isfinite(v))
        return frame;
    const double t = std::clamp(v, 0.0, 1.0) / kDrifterCrossingShare;
    if (t > 1.0)
        return frame;
    constexpr double pi = std::numbers::pi;
    frame.visible = true;
    frame.topLeft = QPointF((window.width() + 80.0) * t - 40.0, 0.35 * window.height() + 14.0 * std::sin(6.0 * pi * t));
    frame.opacity = std::clamp(std::sin(pi * t), 0.0, 1.0) * 0.85;
    return frame;
}

QSizeF drifterFigureSize(const Season& season) {
    if (season.id == QLatin1String("halloween"))
        return QSizeF(40, 46);
    return QSizeF(32, 32);
}

QPainterPath ghostOutline(const QSizeF& size) {
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    path.moveTo(0, 0.45 * h);
    // The dome: clockwise over the top from the left side to the right one.
    path.arcTo(QRectF(0, 0.45 * h - w / 2.0, w, w), 180.0, -180.0);
    path.lineTo(w, h);
    for (int c = 3; c >= 1; --c)
        path.quadTo(QPointF((2 * c - 1) * w / 6.0, 0.82 * h), QPointF((c - 1) * w / 3.0, h));
    path.closeSubpath();
    return path;
}

void paintGhost(QPainter& painter, const QRectF& box) {
    const double w = box.width();
    const double h = box.height();
    const QPainterPath outline = ghostOutline(box.size()).translated(box.topLeft());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A soft shadow under the body, as a raised shape of elevation 3 casts it.
    painter.setPen(Qt::NoPen);
    const QColor shadow = QColor::fromRgbF(0, 0, 0, 0.54);
    for (int step = 3; step >= 1; --step) {
        QColor layer = shadow;
        layer.setAlphaF(shadow.alphaF() * 0.18);
        QPen pen(layer, step * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(outline.translated(0, 1.5), pen);
    }
    painter.fillPath(outline.translated(0, 1.5), QColor::fromRgbF(0, 0, 0, 0.54 * 0.35));

    painter.fillPath(outline, QColor::fromRgba(0xFFFFFFFF));

    painter.setBrush(QColor::fromRgba(0xFF2B2B2B));
    const QSizeF eye(0.13 * w, 0.16 * h);
    for (const double cx : {0.36, 0.64}) {
        const QPointF centre(box.left() + cx * w, box.top() + 0.4 * h);
        painter.drawEllipse(centre, eye.width() / 2.0, eye.height() / 2.0);
    }
    painter.restore();
}

namespace {

// The icons are drawn on a 24 × 24 grid, as the Material icons are designed.
QPainterPath seasonIconPath(SeasonIcon icon) {
    QPainterPath path;
    switch (icon) {
        case SeasonIcon::favorite:
            path.moveTo(12, 21.35);
            path.cubicTo(5.4, 15.36, 2, 12.28, 2, 8.5);
            path.cubicTo(2, 5.42, 4.42, 3, 7.5, 3);
            path.cubicTo(9.24, 3, 10.91, 3.81, 12, 5.09);
            path.cubicTo(13.09, 3.81, 14.76, 3, 16.5, 3);
            path.cubicTo(19.58, 3, 22, 5.42, 22, 8.5);
            path.cubicTo(22, 12.28, 18.6, 15.36, 12, 21.35);
            path.closeSubpath();
            break;
        case SeasonIcon::star: {
            const QPointF centre(12, 12.6);
            for (int i = 0; i < 10; ++i) {
                const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
                const double r = (i % 2 == 0) ? 10.0 : 4.2;
                const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
                if (i == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
            path.closeSubpath();
            break;
        }
        case SeasonIcon::nightsStay: {
            // A crescent moon above a small cloud.
            QPainterPath moon;
            moon.addEllipse(QPointF(10, 9), 7, 7);
            QPainterPath bite;
            bite.addEllipse(QPointF(14, 6), 6, 6);
            QPainterPath cloud;
            cloud.addEllipse(QPointF(13, 18), 4, 3.5);
            cloud.addEllipse(QPointF(17.5, 17), 4, 4);
            cloud.addRoundedRect(QRectF(10, 17, 12, 4.5), 2.2, 2.2);
            path = moon.subtracted(bite).united(cloud.simplified());
            break;
        }
        case SeasonIcon::eco:
            // A leaf with its stem.
            path.moveTo(6.05, 8.05);
            path.cubicTo(3.72, 10.38, 3.72, 14.16, 6.04, 16.49);
            path.cubicTo(7.3, 13.57, 9.55, 11.13, 12.36, 9.68);
            path.cubicTo(10.0, 11.68, 8.35, 14.5, 7.8, 17.66);
            path.cubicTo(10.05, 18.72, 12.82, 18.33, 14.68, 16.47);
            path.cubicTo(17.68, 13.47, 18, 4, 18, 4);
            path.cubicTo(18, 4, 8.53, 4.32, 6.05, 8.05);
            path.closeSubpath();
            break;
        case SeasonIcon::acUnit: {
            // A snowflake: three crossing bars, each end with a small chevron.
            const QPointF centre(12, 12);
            QPainterPath lines;
            for (int arm = 0; arm < 6; ++arm) {
                const double angle = arm * std::numbers::pi / 3.0;
                const QPointF tip(centre.x() + 10 * std::cos(angle), centre.y() + 10 * std::sin(angle));
                lines.moveTo(centre);
                lines.lineTo(tip);
                const QPointF fork(centre.x() + 6.5 * std::cos(angle), centre.y() + 6.5 * std::sin(angle));
                for (const double side : {-1.0, 1.0}) {
                    const double branch = angle + side * std::numbers::pi / 4.0;
                    lines.moveTo(fork);
                    lines.lineTo(fork.x() + 3 * std::cos(branch), fork.y() + 3 * std::sin(branch));
                }
            }
            QPainterPathStroker stroker;
            stroker.setWidth(2.0);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            path = stroker.createStroke(lines).simplified();
            break;
        }
    }
    return path;
}

}  // namespace

void paintSeasonIcon(QPainter& painter, SeasonIcon icon, const QRectF& box, const QColor& color) {
    if (box.isEmpty())
        return;
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width() / 24.0, box.height() / 24.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(toBox.map(seasonIconPath(icon)), color);
    painter.restore();
}

void paintSeasonFigure(QPainter& painter, const Season& season, const QRectF& box) {
    if (season.id == QLatin1String("halloween"))
        paintGhost(painter, box);
    else
        paintSeasonIcon(painter, season.icon, box, season.color);
}

}  // namespace calvora
