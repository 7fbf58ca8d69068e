#include "presentation/common/scaffold/shell_icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <iterator>
#include <memory>

namespace calvora {

namespace {

struct ShellIconRow {
    const char* name;
    const char* markup;
};

constexpr ShellIconRow kShellIconRows[] = {
#define CALVORA_SHELL_ICON(name, markup) {#name, markup},
#include "presentation/common/scaffold/shell_icons.inc"
#undef CALVORA_SHELL_ICON
};

constexpr int kShellIconCount = int(std::size(kShellIconRows));

bool validShellIcon(ShellIcon icon) {
    return int(icon) >= 0 && int(icon) < kShellIconCount;
}

// One renderer per glyph and colour, made on first use (UI thread only, as painting is).
QSvgRenderer* shellRendererFor(ShellIcon icon, const QColor& color) {
    static QHash<quint64, std::shared_ptr<QSvgRenderer>> cache;
    const quint64 key = (quint64(int(icon)) << 32) | quint64(color.rgba());
    if (auto it = cache.constFind(key); it != cache.constEnd()) {
        return it->get();
    }
    const QColor opaque(color.red(), color.green(), color.blue());
    const QString svg = QStringLiteral(
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                            "viewBox=\"0 0 24 24\" fill=\"%1\" fill-opacity=\"%2\">%3</svg>")
                            .arg(opaque.name(QColor::HexRgb))
                            .arg(color.alphaF(), 0, 'f', 4)
                            .arg(QString::fromUtf8(kShellIconRows[int(icon)].markup));
    auto renderer = std::make_shared<QSvgRenderer>(svg.toUtf8());
    cache.insert(key, renderer);
    return renderer.get();
}

}  // namespace

QString shellIconName(ShellIcon icon) {
    return validShellIcon(icon) ? QString::fromLatin1(kShellIconRows[int(icon)].name) : QString();
}

std::optional<ShellIcon> shellIconFromName(const QString& name) {
    for (int i = 0; i < kShellIconCount; ++i) {
        if (name == QLatin1String(kShellIconRows[i].name)) {
            return ShellIcon(i);
        }
    }
    return std::nullopt;
}

void paintShellIcon(QPainter& painter, ShellIcon icon, const QRectF& rect, const QColor& color) {
    if (!validShellIcon(icon) || rect.isEmpty()) {
        return;
    }
    shellRendererFor(icon, color)->render(&painter, rect);
}

QPixmap shellIconPixmap(ShellIcon icon, const QColor& color, double size, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = std::max(1, int(std::lround(size * ratio)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintShellIcon(painter, icon, QRectF(0, 0, pixels, pixels), color);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon shellIcon(ShellIcon icon, const QColor& color, double size) {
    QIcon result;
    QColor disabled = color;
    disabled.setAlphaF(color.alphaF() * 0.38);
    for (qreal ratio : {1.0, 2.0}) {
        result.addPixmap(shellIconPixmap(icon, color, size, ratio), QIcon::Normal);
        result.addPixmap(shellIconPixmap(icon, disabled, size, ratio), QIcon::Disabled);
    }
    return result;
}

ShellIconView::ShellIconView(ShellIcon icon, double size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color) {
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShellIconView::setIcon(ShellIcon icon) {
    if (icon_ != icon) {
        icon_ = icon;
        update();
    }
}

void ShellIconView::setColor(const QColor& color) {
    if (color_ != color) {
        color_ = color;
        update();
    }
}

QSize ShellIconView::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void ShellIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintShellIcon(painter, icon_, QRectF(0, 0, size_, size_), color_);
}

}  // namespace calvora
