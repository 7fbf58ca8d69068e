#include "presentation/common/icons/app_icons.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace calvora {

namespace {

struct IconRow {
    const char* name;
    const char* markup;
};

constexpr IconRow kIconRows[] = {
#define CALVORA_ICON(name, markup) {#name, markup},
#include "presentation/common/icons/material_icons.inc"
#undef CALVORA_ICON
};

constexpr int kIconCount = int(std::size(kIconRows));

// One renderer per icon and colour, built on first use. Renderers are used on the UI
// thread only, as every painter of a widget is.
QSvgRenderer* rendererFor(AppIcon icon, const QColor& color) {
    static QHash<quint64, std::shared_ptr<QSvgRenderer>> cache;
    const quint64 key = (quint64(int(icon)) << 32) | quint64(color.rgba());
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return it->get();
    const QColor opaque(color.red(), color.green(), color.blue());
    const QString svg = QStringLiteral(
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                            "viewBox=\"0 0 24 24\" fill=\"%1\" fill-opacity=\"%2\">%3</svg>")
                            .arg(opaque.name(QColor::HexRgb))
                            .arg(color.alphaF(), 0, 'f', 4)
                            .arg(QString::fromUtf8(kIconRows[int(icon)].markup));
    auto renderer = std::make_shared<QSvgRenderer>(svg.toUtf8());
    cache.insert(key, renderer);
    return renderer.get();
}

}  // namespace

QString appIconName(AppIcon icon) {
    const int index = int(icon);
    if (index < 0 || index >= kIconCount)
        return {};
    return QString::fromLatin1(kIconRows[index].name);
}

std::optional<AppIcon> appIconFromName(const QString& name) {
    for (int i = 0; i < kIconCount; ++i) {
        if (name == QLatin1String(kIconRows[i].name))
            return AppIcon(i);
    }
    return std::nullopt;
}

void paintAppIcon(QPainter& painter, AppIcon icon, const QRectF& rect, const QColor& color) {
    if (int(icon) < 0 || int(icon) >= kIconCount || rect.isEmpty())
        return;
    rendererFor(icon, color)->render(&painter, rect);
}

QPixmap appIconPixmap(AppIcon icon, const QColor& color, double size, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = std::max(1, int(std::lround(size * ratio)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintAppIcon(painter, icon, QRectF(0, 0, pixels, pixels), color);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon appIcon(AppIcon icon, const QColor& color, double size) {
    QIcon result;
    QColor disabled = color;
    disabled.setAlphaF(color.alphaF() * 0.38);
    for (qreal ratio : {1.0, 2.0}) {
        result.addPixmap(appIconPixmap(icon, color, size, ratio), QIcon::Normal);
        result.addPixmap(appIconPixmap(icon, disabled, size, ratio), QIcon::Disabled);
    }
    return result;
}

IconView::IconView(AppIcon icon, double size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color) {
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIcon(AppIcon icon) {
    icon_ = icon;
    update();
}

void IconView::setColor(const QColor& color) {
    color_ = color;
    update();
}

void IconView::setIconSize(double size) {
    size_ = size;
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    update();
}

QSize IconView::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintAppIcon(painter, icon_, QRectF(0, 0, size_, size_), color_);
}

}  // namespace calvora
