#include "presentation/common/views/view_kit.h"

#include "l10n/localization_scope.h"

#include <QEvent>
#include <QPointer>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QtMath>

#include <algorithm>

namespace calvora {

namespace {

QColor roleOr(const QColor& role, const QColor& fallback) {
    return role.isValid() ? role : fallback;
}

}  // namespace

namespace SchemeRoles {

QColor highestSurface(const ColorScheme& s) {
    return roleOr(s.surfaceContainerHighest, s.surface);
}
QColor highSurface(const ColorScheme& s) {
    return roleOr(s.surfaceContainerHigh, s.surface);
}
QColor mutedText(const ColorScheme& s) {
    return roleOr(s.onSurfaceVariant, s.onSurface);
}
QColor primaryContainer(const ColorScheme& s) {
    return roleOr(s.primaryContainer, s.primary);
}
QColor onPrimaryContainer(const ColorScheme& s) {
    return roleOr(s.onPrimaryContainer, s.onPrimary);
}
QColor tertiary(const ColorScheme& s) {
    return roleOr(s.tertiary, s.secondary);
}
QColor outline(const ColorScheme& s) {
    return roleOr(s.outline, s.onBackground);
}

}  // namespace SchemeRoles

QColor accentOn(const QColor& color, Brightness brightness) {
    if (brightness == Brightness::light || !color.isValid())
        return color;
    float h = 0;
    float s = 0;
    float l = 0;
    float a = 0;
    color.getHslF(&h, &s, &l, &a);
    QColor result = QColor::fromHslF(h < 0 ? 0 : h, std::min(s, 0.6f), std::max(l, 0.62f), a);
    return result;
}

int kpiGridColumns(bool wide) {
    return wide ? 4 : 2;
}

QFont roleFont(const AppThemeData& theme, TextRole role, std::optional<FontWeight> weight,
               std::optional<double> pixelSize) {
    TextStyle style = theme.textTheme.style(role);
    if (weight)
        style.fontWeight = *weight;
    if (pixelSize)
        style.fontSize = *pixelSize;
    return theme.font(style);
}

QFont styleFont(const AppThemeData& theme, const TextStyle& style) {
    return theme.font(style);
}

void styleLabel(QLabel* label, const QFont& font, const QColor& color) {
    if (!label)
        return;
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QPixmap tintedIconPixmap(const QIcon& icon, int size, const QColor& color, qreal devicePixelRatio) {
    const int device = std::max(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    if (!icon.isNull() && size > 0) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        icon.paint(&painter, QRect(0, 0, device, device));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void paintTintedIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QColor& color) {
    if (icon.isNull() || rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int size = qCeil(std::min(rect.width(), rect.height()));
    painter.drawPixmap(rect.topLeft(), tintedIconPixmap(icon, size, color, dpr));
}

void makeSelectable(QLabel* label) {
    if (!label)
        return;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setContextMenuPolicy(Qt::DefaultContextMenu);
    label->setCursor(Qt::IBeamCursor);
}

AppLocalizations viewTexts(const QWidget* view) {
    if (LocalizationScope::instance())
        return AppLocalizations::of(view);
    return AppLocalizations(Locale());
}

WindowWidthWatcher::WindowWidthWatcher(QWidget* view, std::function<void()> changed)
    : QObject(view), view_(view), changed_(std::move(changed)) {
    view_->installEventFilter(this);
    rebind();
}

void WindowWidthWatcher::rebind() {
    QWidget* top = view_->window();
    if (top == window_)
        return;
    if (window_ && window_ != view_)
        window_->removeEventFilter(this);
    window_ = top;
    if (window_ && window_ != view_)
        window_->installEventFilter(this);
}

bool WindowWidthWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)) {
        rebind();
        if (changed_)
            changed_();
    } else if (watched == window_ && event->type() == QEvent::Resize) {
        if (changed_)
            changed_();
    } else if (watched == view_ && window_ == view_ && event->type() == QEvent::Resize) {
        if (changed_)
            changed_();
    }
    return QObject::eventFilter(watched, event);
}

bool isThemeChange(const QEvent* event) {
    if (!event)
        return false;
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::ApplicationPaletteChange:
            return true;
        default:
            return false;
    }
}

}  // namespace calvora
