#include "presentation/common/views/display_icons.h"

#include "presentation/common/icons/app_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace calvora {

namespace {

// Every glyph is designed on a 24 × 24 grid.
void strokePath(QPainter& p, const QPainterPath& path, const QColor& color, double width) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(path, pen);
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

void drawPerson(QPainter& p, const QColor& c) {
    QPainterPath head;
    head.addEllipse(QPointF(12, 8), 3.6, 3.6);
    strokePath(p, head, c, 2);
    QPainterPath body;
    body.moveTo(5, 20);
    body.cubicTo(5, 14.5, 19, 14.5, 19, 20);
    strokePath(p, body, c, 2);
}

void drawGlyph(QPainter& p, DisplayIcon icon, const QColor& c) {
    switch (icon) {
        case DisplayIcon::chevronRight:
            strokePath(p, polyline({{9, 6}, {15, 12}, {9, 18}}), c, 2.2);
            break;
        case DisplayIcon::lock: {
            QPainterPath body;
            body.addRoundedRect(QRectF(5, 10.5, 14, 10.5), 1.5, 1.5);
            p.fillPath(body, c);
            QPainterPath shackle;
            shackle.moveTo(8, 10.5);
            shackle.lineTo(8, 7.5);
            shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
            shackle.lineTo(16, 10.5);
            strokePath(p, shackle, c, 2);
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.drawEllipse(QPointF(12, 15.75), 1.6, 1.6);
            p.restore();
            break;
        }
        case DisplayIcon::business: {
            QPainterPath outline;
            outline.addRect(QRectF(4, 4, 9, 16));
            outline.addRect(QRectF(13, 9, 7, 11));
            strokePath(p, outline, c, 1.8);
            for (double y : {7.0, 11.0, 15.0}) {
                p.fillRect(QRectF(6, y, 2, 2), c);
                p.fillRect(QRectF(9.5, y, 2, 2), c);
            }
            p.fillRect(QRectF(15.5, 12, 2, 2), c);
            p.fillRect(QRectF(15.5, 15.5, 2, 2), c);
            break;
        }
        case DisplayIcon::personOutline:
            drawPerson(p, c);
            break;
        case DisplayIcon::personOff:
            drawPerson(p, c);
            strokePath(p, polyline({{3.5, 3.5}, {20.5, 20.5}}), c, 2);
            break;
        case DisplayIcon::trendingUp:
            strokePath(p, polyline({{3, 17}, {9, 11}, {13, 15}, {21, 7}}), c, 2);
            strokePath(p, polyline({{15, 7}, {21, 7}, {21, 13}}), c, 2);
            break;
        case DisplayIcon::trendingDown:
            strokePath(p, polyline({{3, 7}, {9, 13}, {13, 9}, {21, 17}}), c, 2);
            strokePath(p, polyline({{15, 17}, {21, 17}, {21, 11}}), c, 2);
            break;
        case DisplayIcon::contentCopy: {
            QPainterPath back;
            back.moveTo(5, 16);
            back.lineTo(5, 4.5);
            back.lineTo(15, 4.5);
            strokePath(p, back, c, 1.8);
            QPainterPath front;
            front.addRoundedRect(QRectF(9, 8, 10.5, 13), 1.2, 1.2);
            strokePath(p, front, c, 1.8);
            break;
        }
        case DisplayIcon::checkCircle: {
            QPainterPath disc;
            disc.addEllipse(QPointF(12, 12), 10, 10);
            p.fillPath(disc, c);
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.strokePath(polyline({{7, 12.5}, {10.5, 16}, {17, 9}}),
                         QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.restore();
            break;
        }
        case DisplayIcon::language: {
            QPainterPath globe;
            globe.addEllipse(QPointF(12, 12), 9, 9);
            globe.addEllipse(QPointF(12, 12), 4, 9);
            globe.moveTo(3, 12);
            globe.lineTo(21, 12);
            globe.moveTo(4.5, 7.5);
            globe.lineTo(19.5, 7.5);
            globe.moveTo(4.5, 16.5);
            globe.lineTo(19.5, 16.5);
            strokePath(p, globe, c, 1.5);
            break;
        }
        case DisplayIcon::chatBubbleOutline: {
            QPainterPath bubble;
            bubble.moveTo(4, 4);
            bubble.lineTo(20, 4);
            bubble.lineTo(20, 16);
            bubble.lineTo(8, 16);
            bubble.lineTo(4, 20);
            bubble.closeSubpath();
            strokePath(p, bubble, c, 1.8);
            break;
        }
        case DisplayIcon::autoAwesome: {
            auto star = [&](QPointF centre, double r) {
                QPainterPath s;
                s.moveTo(centre.x(), centre.y() - r);
                s.quadTo(centre, QPointF(centre.x() + r, centre.y()));
                s.quadTo(centre, QPointF(centre.x(), centre.y() + r));
                s.quadTo(centre, QPointF(centre.x() - r, centre.y()));
                s.quadTo(centre, QPointF(centre.x(), centre.y() - r));
                p.fillPath(s, c);
            };
            star(QPointF(10, 13), 7);
            star(QPointF(18.5, 5.5), 3.2);
            star(QPointF(18.5, 18.5), 3.2);
            break;
        }
        case DisplayIcon::badge: {
            QPainterPath card;
            card.addRoundedRect(QRectF(3, 6, 18, 14), 1.5, 1.5);
            card.addRect(QRectF(10, 3, 4, 5));
            strokePath(p, card, c, 1.8);
            QPainterPath head;
            head.addEllipse(QPointF(8.5, 12), 1.8, 1.8);
            p.fillPath(head, c);
            strokePath(p, polyline({{5.5, 17.5}, {11.5, 17.5}}), c, 1.6);
            strokePath(p, polyline({{14, 12}, {18.5, 12}}), c, 1.6);
            strokePath(p, polyline({{14, 15.5}, {18.5, 15.5}}), c, 1.6);
            break;
        }
        case DisplayIcon::moreHoriz:
            for (double x : {6.0, 12.0, 18.0}) {
                QPainterPath dot;
                dot.addEllipse(QPointF(x, 12), 2, 2);
                p.fillPath(dot, c);
            }
            break;
        case DisplayIcon::save: {
            QPainterPath disk;
            disk.moveTo(4, 4);
            disk.lineTo(17, 4);
            disk.lineTo(20, 7);
            disk.lineTo(20, 20);
            disk.lineTo(4, 20);
            disk.closeSubpath();
            strokePath(p, disk, c, 1.8);
            p.fillRect(QRectF(7, 4, 8, 5), c);
            QPainterPath hub;
            hub.addEllipse(QPointF(12, 14.5), 2.5, 2.5);
            p.fillPath(hub, c);
            break;
        }
        case DisplayIcon::search:
        case DisplayIcon::lockOpen:
        case DisplayIcon::imageOutline:
        case DisplayIcon::add:
        case DisplayIcon::close:
        case DisplayIcon::deleteOutline:
            // Drawn by the shared icon set (paintDisplayIcon never gets here for them).
            break;
        case DisplayIcon::filterList:
            strokePath(p, polyline({{4, 7}, {20, 7}}), c, 2);
            strokePath(p, polyline({{7, 12}, {17, 12}}), c, 2);
            strokePath(p, polyline({{10, 17}, {14, 17}}), c, 2);
            break;
    }
}

class DisplayIconEngine : public QIconEngine {
public:
    explicit DisplayIconEngine(DisplayIcon icon) : icon_(icon) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        paintDisplayIcon(*painter, icon_, rect, Qt::black);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap result(size);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return result;
    }

    QIconEngine* clone() const override { return new DisplayIconEngine(icon_); }

private:
    DisplayIcon icon_;
};

}  // namespace

namespace {

// The shared icon set's symbol for an icon, when it has one.
std::optional<AppIcon> sharedIconFor(DisplayIcon icon) {
    switch (icon) {
        case DisplayIcon::search:
            return AppIcon::search;
        case DisplayIcon::lockOpen:
            return AppIcon::lockOpen;
        case DisplayIcon::close:
            return AppIcon::close;
        case DisplayIcon::add:
            return AppIcon::add;
        case DisplayIcon::deleteOutline:
            return AppIcon::deleteOutline;
        case DisplayIcon::imageOutline:
            return AppIcon::image;
        default:
            return std::nullopt;
    }
}

}  // namespace

QIcon displayIcon(DisplayIcon icon) {
    return QIcon(new DisplayIconEngine(icon));
}

void paintDisplayIcon(QPainter& painter, DisplayIcon icon, const QRectF& box, const QColor& color) {
    if (box.isEmpty())
        return;
    // Glyphs punch holes (the lock's key hole, the tick of the check circle), so they are
    // drawn on a transparent pixmap of their own first.
    if (const std::optional<AppIcon> shared = sharedIconFor(icon)) {
        paintAppIcon(painter, *shared, box, color);
        return;
    }
    const double side = std::min(box.width(), box.height());
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int device = std::max(1, qCeil(side * dpr));
    QPixmap glyph(device, device);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(device / 24.0, device / 24.0);
        p.setPen(Qt::NoPen);
        drawGlyph(p, icon, color);
    }
    glyph.setDevicePixelRatio(dpr);
    painter.drawPixmap(QPointF(box.center().x() - side / 2, box.center().y() - side / 2), glyph);
}

}  // namespace calvora
