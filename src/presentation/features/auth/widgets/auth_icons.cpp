#include "presentation/features/auth/widgets/auth_icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace calvora {

namespace {

constexpr const char* kAuthIconMarkup[] = {
#define CALVORA_AUTH_ICON(name, markup) markup,
#include "presentation/features/auth/widgets/auth_icons.inc"
#undef CALVORA_AUTH_ICON
};

constexpr int kAuthIconCount = int(std::size(kAuthIconMarkup));

// One renderer per glyph and colour, made on first use (UI thread only).
QSvgRenderer* authIconRenderer(AuthIcon icon, const QColor& color) {
    static QHash<quint64, std::shared_ptr<QSvgRenderer>> cache;
    const quint64 key = (quint64(int(icon)) << 32) | quint64(color.rgba());
    if (auto it = cache.constFind(key); it != cache.constEnd()) {
        return it->get();
    }
    const QColor opaque(color.red(), color.green(), color.blue());
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                                       "viewBox=\"0 0 24 24\" fill=\"%1\" fill-opacity=\"%2\">%3</svg>")
                            .arg(opaque.name(QColor::HexRgb))
                            .arg(color.alphaF(), 0, 'f', 4)
                            .arg(QString::fromUtf8(kAuthIconMarkup[int(icon)]));
    auto renderer = std::make_shared<QSvgRenderer>(svg.toUtf8());
    cache.insert(key, renderer);
    return renderer.get();
}

}  // namespace

void paintAuthIcon(QPainter& painter, AuthIcon icon, const QRectF& rect, const QColor& color) {
    if (int(icon) < 0 || int(icon) >= kAuthIconCount || rect.isEmpty()) {
        return;
    }
    authIconRenderer(icon, color)->render(&painter, rect);
}

QPixmap authIconPixmap(AuthIcon icon, const QColor& color, double size, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = std::max(1, int(std::lround(size * ratio)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintAuthIcon(painter, icon, QRectF(0, 0, pixels, pixels), color);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon authIcon(AuthIcon icon, const QColor& color, double size) {
    QIcon result;
    for (const qreal ratio : {1.0, 2.0}) {
        result.addPixmap(authIconPixmap(icon, color, size, ratio), QIcon::Normal);
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * 0.38);
        result.addPixmap(authIconPixmap(icon, faded, size, ratio), QIcon::Disabled);
    }
    return result;
}

AuthIconView::AuthIconView(AuthIcon icon, double size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void AuthIconView::setIcon(AuthIcon icon) {
    if (icon_ != icon) {
        icon_ = icon;
        update();
    }
}

void AuthIconView::setColor(const QColor& color) {
    if (color_ != color) {
        color_ = color;
        update();
    }
}

QSize AuthIconView::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void AuthIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintAuthIcon(painter, icon_, QRectF(0, 0, size_, size_), color_);
}

}  // namespace calvora
