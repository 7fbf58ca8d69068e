#include "presentation/common/overlay/view_kit.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace calvora {

ThemedWidget::ThemedWidget(QWidget* parent) : QWidget(parent) {
}

void ThemedWidget::restyleNow() {
    if (restyling_)
        return;
    restyling_ = true;
    polished_ = true;
    const ThemeRef current = themeOf(this);
    restyle(*current);
    restyling_ = false;
}

bool ThemedWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Polish:
            if (!polished_)
                restyleNow();
            break;
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            if (polished_)
                restyleNow();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

SurfaceFrame::SurfaceFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void SurfaceFrame::setFill(const QColor& fill) {
    fill_ = fill;
    update();
}

void SurfaceFrame::setBorder(const std::optional<BorderSide>& border) {
    border_ = border;
    update();
}

void SurfaceFrame::setRadius(const BorderRadius& radius) {
    radius_ = radius;
    update();
}

void SurfaceFrame::setShadow(const std::optional<SurfaceShadow>& shadow) {
    shadow_ = shadow;
    updateMargins();
    update();
}

void SurfaceFrame::setPadding(const QMargins& padding) {
    padding_ = padding;
    updateMargins();
}

QMargins SurfaceFrame::shadowMargins() const {
    if (!shadow_ || shadow_->blur <= 0 || shadow_->color.alpha() == 0)
        return {};
    const int blur = int(std::ceil(shadow_->blur));
    const int dy = int(std::ceil(std::abs(shadow_->offsetY)));
    return {blur, std::max(0, blur - (shadow_->offsetY > 0 ? dy : -dy)), blur, blur + (shadow_->offsetY > 0 ? dy : 0)};
}

void SurfaceFrame::updateMargins() {
    setContentsMargins(shadowMargins() + padding_);
}

QRectF SurfaceFrame::surfaceRect() const {
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
}

void SurfaceFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = surfaceRect();
    if (surface.isEmpty())
        return;
    if (shadow_ && shadow_->blur > 0 && shadow_->color.alpha() > 0) {
        // A soft shadow from stacked, growing outlines whose opacities add up to the
        // shadow's colour at the surface's edge and fade out over the blur radius.
        const int steps = std::max(1, int(std::ceil(shadow_->blur / 2)));
        QColor layer = shadow_->color;
        const double alphaPerStep = shadow_->color.alphaF() / steps;
        painter.setPen(Qt::NoPen);
        for (int i = steps; i >= 1; --i) {
            const double grow = shadow_->blur * i / steps;
            layer.setAlphaF(std::min(1.0, alphaPerStep * (1.0 - double(i - 1) / steps) * 1.6));
            const QRectF r = surface.translated(0, shadow_->offsetY).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2);
            BorderRadius grown = radius_;
            for (Radius* corner : {&grown.topLeft, &grown.topRight, &grown.bottomLeft, &grown.bottomRight}) {
                corner->x += grow / 2;
                corner->y += grow / 2;
            }
            QPainterPath outer = grown.toPath(r);
            outer = outer.subtracted(radius_.toPath(surface));
            painter.fillPath(outer, layer);
        }
    }
    QRectF body = surface;
    if (border_ && border_->width > 0)
        body = surface.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = radius_.toPath(body);
    if (fill_.isValid() && fill_.alpha() > 0)
        painter.fillPath(path, fill_);
    if (border_ && border_->width > 0 && border_->color.alpha() > 0) {
        painter.setPen(QPen(border_->color, border_->width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

void styleText(QLabel* label, const AppThemeData& theme, TextRole role, std::optional<QColor> color,
               std::optional<FontWeight> weight) {
    TextStyle style = theme.textTheme.style(role);
    if (weight)
        style.fontWeight = *weight;
    label->setFont(theme.font(style));
    const QColor ink = color ? *color : theme.textColor(role);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(styleSheetColor(ink)));
}

QLabel* makeText(const QString& text, const AppThemeData& theme, TextRole role, std::optional<QColor> color,
                 std::optional<FontWeight> weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    styleText(label, theme, role, color, weight);
    return label;
}

namespace {

const char* roleOfKind(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::filled:
            return ThemeRoles::filled;
        case ButtonKind::outlined:
            return ThemeRoles::outlined;
        case ButtonKind::text:
            return ThemeRoles::text;
        case ButtonKind::elevated:
            break;
    }
    return ThemeRoles::elevated;
}

const ButtonStyle& styleOfKind(const AppThemeData& theme, ButtonKind kind) {
    switch (kind) {
        case ButtonKind::filled:
            return theme.filledButton;
        case ButtonKind::outlined:
            return theme.outlinedButton;
        case ButtonKind::text:
            return theme.textButton;
        case ButtonKind::elevated:
            break;
    }
    return theme.elevatedButton;
}

}  // namespace

QColor buttonForeground(const AppThemeData& theme, ButtonKind kind, bool destructive) {
    if (destructive)
        return kind == ButtonKind::filled ? theme.colorScheme.onError : theme.colorScheme.error;
    return styleOfKind(theme, kind).foreground;
}

void styleButton(QPushButton* button, const AppThemeData& theme, ButtonKind kind, std::optional<AppIcon> icon,
                 bool destructive) {
    button->setProperty(ThemeRoles::property, QString::fromLatin1(roleOfKind(kind)));
    const ButtonStyle& style = styleOfKind(theme, kind);
    button->setFont(theme.font(style.textStyle));
    button->setCursor(Qt::PointingHandCursor);
    QString sheet;
    if (destructive) {
        const QColor error = theme.colorScheme.error;
        if (kind == ButtonKind::filled) {
            sheet = QStringLiteral(
                        "QPushButton { background-color: %1; color: %2; }"
                        "QPushButton:hover { background-color: %3; }"
                        "QPushButton:pressed { background-color: %4; }")
                        .arg(styleSheetColor(error), styleSheetColor(theme.colorScheme.onError),
                             styleSheetColor(blendOverlay(error, theme.colorScheme.onError, 0.08)),
                             styleSheetColor(blendOverlay(error, theme.colorScheme.onError, 0.10)));
        } else {
            sheet = QStringLiteral("QPushButton { color: %1; border: 1px solid %1; }").arg(styleSheetColor(error));
            if (kind == ButtonKind::text)
                sheet = QStringLiteral("QPushButton { color: %1; }").arg(styleSheetColor(error));
        }
        sheet += QStringLiteral("QPushButton:disabled { color: %1; }")
                     .arg(styleSheetColor(withOpacity(theme.colorScheme.onSurface, 0.38)));
    }
    button->setStyleSheet(sheet);
    if (icon) {
        const double size = 18;
        button->setIcon(appIcon(*icon, buttonForeground(theme, kind, destructive), size));
        button->setIconSize(QSize(int(size), int(size)));
    } else {
        button->setIcon(QIcon());
    }
    // Re-evaluate the style sheet for the new role.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton* makeButton(ButtonKind kind, const QString& label, std::optional<AppIcon> icon, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    const ThemeRef theme = themeOf(parent);
    styleButton(button, *theme, kind, icon, false);
    return button;
}

void styleIconButton(QToolButton* button, AppIcon icon, const QColor& color, double size) {
    button->setIcon(appIcon(icon, color, size));
    button->setIconSize(QSize(int(size), int(size)));
    const int side = int(std::lround(size + 16));
    button->setFixedSize(side, side);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; border-radius: %1px; }"
                       "QToolButton:hover { background-color: %2; }"
                       "QToolButton:pressed { background-color: %3; }")
            .arg(side / 2)
            .arg(styleSheetColor(withOpacity(color, 0.08)), styleSheetColor(withOpacity(color, 0.12))));
}

QToolButton* makeIconButton(AppIcon icon, const QColor& color, double size, const QString& toolTip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    styleIconButton(button, icon, color, size);
    return button;
}

QWidget* makeGap(int width, int height, QWidget* parent) {
    auto* gap = new QWidget(parent);
    gap->setFixedSize(width, height);
    gap->setAttribute(Qt::WA_TransparentForMouseEvents);
    return gap;
}

QColor solidGlass(const AppThemeData& theme, const QColor& glassFill) {
    return blendOverlay(theme.colorScheme.surface, glassFill, 1.0);
}

QColor onSurfaceVariantOf(const AppThemeData& theme) {
    const QColor variant = theme.colorScheme.onSurfaceVariant;
    return variant.isValid() ? variant : theme.colorScheme.onSurface;
}

}  // namespace calvora
