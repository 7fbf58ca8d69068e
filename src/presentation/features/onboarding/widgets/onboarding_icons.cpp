#include "presentation/features/onboarding/widgets/onboarding_icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <iterator>
#include <memory>

namespace calvora {

namespace {

struct OnboardingIconRow {
    const char* name;
    const char* markup;
};

constexpr OnboardingIconRow kOnboardingIconRows[] = {
#define CALVORA_ONBOARDING_ICON(name, markup) {#name, markup},
#include "presentation/features/onboarding/widgets/onboarding_icons.inc"
#undef CALVORA_ONBOARDING_ICON
};

constexpr int kOnboardingIconCount = int(std::size(kOnboardingIconRows));

bool validOnboardingIcon(OnboardingIcon icon) {
    return int(icon) >= 0 && int(icon) < kOnboardingIconCount;
}

// One renderer per glyph and colour, made on first use (UI thread only, as painting is).
QSvgRenderer* onboardingRendererFor(OnboardingIcon icon, const QColor& color) {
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
                            .arg(QString::fromUtf8(kOnboardingIconRows[int(icon)].markup));
    auto renderer = std::make_shared<QSvgRenderer>(svg.toUtf8());
    cache.insert(key, renderer);
    return renderer.get();
}

}  // namespace

QString onboardingIconName(OnboardingIcon icon) {
    return validOnboardingIcon(icon) ? QString::fromLatin1(kOnboardingIconRows[int(icon)].name) : QString();
}

std::optional<OnboardingIcon> onboardingIconFromName(const QString& name) {
    for (int i = 0; i < kOnboardingIconCount; ++i) {
        if (name == QLatin1String(kOnboardingIconRows[i].name)) {
            return OnboardingIcon(i);
        }
    }
    return std::nullopt;
}

void paintOnboardingIcon(QPainter& painter, OnboardingIcon icon, const QRectF& rect, const QColor& color) {
    if (!validOnboardingIcon(icon) || rect.isEmpty()) {
        return;
    }
    onboardingRendererFor(icon, color)->render(&painter, rect);
}

QPixmap onboardingIconPixmap(OnboardingIcon icon, const QColor& color, double size, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = std::max(1, int(std::lround(size * ratio)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintOnboardingIcon(painter, icon, QRectF(0, 0, pixels, pixels), color);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon onboardingIcon(OnboardingIcon icon, const QColor& color, double size) {
    QIcon result;
    QColor disabled = color;
    disabled.setAlphaF(color.alphaF() * 0.38);
    for (qreal ratio : {1.0, 2.0}) {
        result.addPixmap(onboardingIconPixmap(icon, color, size, ratio), QIcon::Normal);
        result.addPixmap(onboardingIconPixmap(icon, disabled, size, ratio), QIcon::Disabled);
    }
    return result;
}

OnboardingIconView::OnboardingIconView(OnboardingIcon icon, double size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color) {
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingIconView::setIcon(OnboardingIcon icon) {
    if (icon_ != icon) {
        icon_ = icon;
        update();
    }
}

void OnboardingIconView::setColor(const QColor& color) {
    if (color_ != color) {
        color_ = color;
        update();
    }
}

QSize OnboardingIconView::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void OnboardingIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintOnboardingIcon(painter, icon_, QRectF(0, 0, size_, size_), color_);
}

}  // namespace calvora
