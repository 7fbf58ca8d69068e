#include "presentation/common/views/status_badge.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "core/utils/readable_color.h"
#include "l10n/app_localizations.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/view_kit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <QtMath>

namespace calvora {

namespace {

QColor rgb(QRgb value) {
    return QColor::fromRgba(value);
}

// `top` laid over the opaque `bottom`.
QColor composite(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a), 1.0);
}

QFont badgeFont(const AppThemeData& theme, const StatusBadgeSpec& spec) {
    TextStyle style = theme.textTheme.labelSmall;
    style.fontSize = badgeDimensions(spec.size).fontSize;
    style.fontWeight = FontWeight::w700;
    return theme.font(style);
}

}  // namespace

QString toString(BadgeVariant variant) {
    static const char* names[] = {"primary", "success", "warning", "error", "info", "neutral"};
    return QStringLiteral("BadgeVariant.") + QLatin1String(names[int(variant)]);
}

QString toString(BadgeSize size) {
    static const char* names[] = {"small", "medium", "large"};
    return QStringLiteral("BadgeSize.") + QLatin1String(names[int(size)]);
}

BadgeDimensions badgeDimensions(BadgeSize size) {
    switch (size) {
        case BadgeSize::small:
            return {10, 4, 2, 10, 3};
        case BadgeSize::medium:
            return {10, 6, 3, 12, 4};
        case BadgeSize::large:
            return {12, 8, 4, 14, 4};
    }
    return {10, 6, 3, 12, 4};
}

BadgeColors tonalBadgeColors(const QColor& color, const AppThemeData& theme) {
    if (theme.isDark())
        return {withOpacity(color, 0.2), accentOn(color, Brightness::dark)};
    QColor foreground = color;
    float h = 0;
    float s = 0;
    float l = 0;
    float a = 0;
    color.getHslF(&h, &s, &l, &a);
    if (l > 0.35f)
        foreground = QColor::fromHslF(h < 0 ? 0 : h, s, 0.35f, a);
    return {withOpacity(color, 0.12), foreground};
}

BadgeColors variantBadgeColors(BadgeVariant variant, const AppThemeData& theme) {
    if (!theme.isDark()) {
        switch (variant) {
            case BadgeVariant::primary:
                return {rgb(0xFF90CAF9), rgb(0xFF1976D2)};
            case BadgeVariant::success:
                return {rgb(0xFFC8E6C9), rgb(0xFF388E3C)};
            case BadgeVariant::warning:
                return {rgb(0xFFFFECB3), rgb(0xFFFFA000)};
            case BadgeVariant::error:
                return {rgb(0xFFFFCDD2), rgb(0xFFD32F2F)};
            case BadgeVariant::info:
                return {rgb(0xFFE3F2FD), rgb(0xFF1976D2)};
            case BadgeVariant::neutral:
                return {rgb(0xFFEEEEEE), rgb(0xFF757575)};
        }
    }
    switch (variant) {
        case BadgeVariant::primary:
            return tonalBadgeColors(rgb(0xFF2196F3), theme);
        case BadgeVariant::success:
            return tonalBadgeColors(rgb(0xFF4CAF50), theme);
        case BadgeVariant::warning:
            return tonalBadgeColors(rgb(0xFFFFC107), theme);
        case BadgeVariant::error:
            return tonalBadgeColors(rgb(0xFFF44336), theme);
        case BadgeVariant::info:
            return tonalBadgeColors(rgb(0xFF03A9F4), theme);
        case BadgeVariant::neutral:
            break;
    }
    return {SchemeRoles::highestSurface(theme.colorScheme), SchemeRoles::mutedText(theme.colorScheme)};
}

ResolvedBadgeColors resolveBadgeColors(const StatusBadgeSpec& spec, const AppThemeData& theme) {
    const BadgeColors pair = spec.tint ? tonalBadgeColors(*spec.tint, theme) : variantBadgeColors(spec.variant, theme);
    const QColor background = spec.backgroundColor.value_or(pair.background);
    const QColor wanted = spec.textColor.value_or(pair.foreground);
    const QColor behind = composite(background, theme.colorScheme.surface);
    return {background, readableOn(wanted, behind, 4.5), spec.borderColor};
}

QString badgeText(const StatusBadgeSpec& spec) {
    return spec.uppercase ? spec.label.toUpper() : spec.label;
}

QSizeF statusBadgeSize(const StatusBadgeSpec& spec, const AppThemeData& theme) {
    const BadgeDimensions d = badgeDimensions(spec.size);
    const QFontMetricsF metrics(badgeFont(theme, spec));
    double w = metrics.horizontalAdvance(badgeText(spec));
    double h = metrics.height();
    if (!spec.icon.isNull()) {
        w += d.iconSize + d.gap;
        h = std::max(h, d.iconSize);
    }
    return {std::ceil(w + 2 * d.horizontalPadding), std::ceil(h + 2 * d.verticalPadding)};
}

void paintStatusBadge(QPainter& painter, const QPointF& topLeft, const StatusBadgeSpec& spec, const AppThemeData& theme,
                      double radius) {
    const ResolvedBadgeColors colors = resolveBadgeColors(spec, theme);
    const BadgeDimensions d = badgeDimensions(spec.size);
    const QRectF box(topLeft, statusBadgeSize(spec, theme));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, colors.background);
    if (colors.border) {
        QPainterPath edge;
        edge.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), std::max(0.0, radius - 0.5),
                            std::max(0.0, radius - 0.5));
        painter.setPen(QPen(*colors.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edge);
    }
    double x = box.left() + d.horizontalPadding;
    if (!spec.icon.isNull()) {
        paintTintedIcon(painter, spec.icon, QRectF(x, box.center().y() - d.iconSize / 2, d.iconSize, d.iconSize),
                        colors.content);
        x += d.iconSize + d.gap;
    }
    painter.setFont(badgeFont(theme, spec));
    painter.setPen(colors.content);
    painter.drawText(QRectF(x, box.top(), box.right() - d.horizontalPadding - x, box.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, badgeText(spec));
    painter.restore();
}

// --- StatusBadge --------------------------------------------------------------------------

StatusBadge::StatusBadge(StatusBadgeSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

StatusBadgeSpec StatusBadge::pieceStatus(const AppLocalizations& texts, const QString& status, bool outlined,
                                         bool uppercase) {
    QString label = status;
    QColor color = rgb(0xFF757575);
    if (status == QLatin1String("available")) {
        label = texts.available();
        color = rgb(0xFF4CAF50);
    } else if (status == QLatin1String("reserved")) {
        label = texts.reserved();
        color = rgb(0xFFFFC107);
    } else if (status == QLatin1String("sold")) {
        label = texts.sold();
        color = rgb(0xFF9E9E9E);
    }
    StatusBadgeSpec spec;
    spec.label = uppercase ? label.toUpper() : label;
    spec.variant = BadgeVariant::neutral;
    spec.size = BadgeSize::small;
    spec.uppercase = false;
    if (outlined) {
        QColor faint = color;
        faint.setAlpha(10);
        spec.backgroundColor = faint;
        spec.textColor = color;
        spec.borderColor = color;
    } else {
        spec.backgroundColor = color;
        spec.textColor = foreground(color);
    }
    return spec;
}

StatusBadgeSpec StatusBadge::active() {
    StatusBadgeSpec spec;
    spec.label = QStringLiteral("ACTIVE");
    spec.variant = BadgeVariant::success;
    spec.size = BadgeSize::small;
    spec.uppercase = true;
    return spec;
}

void StatusBadge::setSpec(StatusBadgeSpec spec) {
    spec_ = std::move(spec);
    updateGeometry();
    update();
}

ResolvedBadgeColors StatusBadge::colors() const {
    return resolveBadgeColors(spec_, *themeOf(this));
}

QSize StatusBadge::sizeHint() const {
    return statusBadgeSize(spec_, *themeOf(this)).toSize();
}

void StatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF size = statusBadgeSize(spec_, *themeOf(this));
    paintStatusBadge(painter, QPointF(0, (height() - size.height()) / 2), spec_, *themeOf(this),
                     scaledRadius(this, 4.0));
}

void StatusBadge::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event)) {
        updateGeometry();
        update();
    }
}

// --- InactiveBadge ------------------------------------------------------------------------

InactiveBadge::InactiveBadge(const QString& inactiveText, const QString& tooltip, BadgeSize size, QWidget* parent)
    : StatusBadge(
          StatusBadgeSpec(inactiveText, BadgeVariant::neutral, size).withIcon(displayIcon(DisplayIcon::personOff)),
          parent) {
    if (!tooltip.isEmpty())
        setToolTip(tooltip);
    retint();
}

void InactiveBadge::changeEvent(QEvent* event) {
    if (isThemeChange(event))
        retint();
    StatusBadge::changeEvent(event);
}

void InactiveBadge::retint() {
    StatusBadgeSpec spec = this->spec();
    spec.tint = SchemeRoles::mutedText(themeOf(this)->colorScheme);
    setSpec(spec);
}

// --- InfoChip -----------------------------------------------------------------------------

InfoChip::InfoChip(const QString& label, const QIcon& icon, std::optional<QColor> color, bool compact, QWidget* parent)
    : QWidget(parent), label_(label), icon_(icon), color_(std::move(color)), compact_(compact) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor InfoChip::effectiveColor() const {
    return color_.value_or(SchemeRoles::mutedText(themeOf(this)->colorScheme));
}

QFont InfoChip::labelFont() const {
    const auto theme = themeOf(this);
    if (compact_)
        return roleFont(*theme, TextRole::labelSmall, FontWeight::w600, 10.0);
    return roleFont(*theme, TextRole::bodySmall, FontWeight::w500);
}

QSize InfoChip::sizeHint() const {
    const QFontMetricsF metrics(labelFont());
    const double padH = compact_ ? 6 : 8;
    const double padV = compact_ ? 2 : 4;
    const double iconSize = compact_ ? 11 : 14;
    double w = metrics.horizontalAdvance(label_) + 2 * padH;
    double h = metrics.height();
    if (!icon_.isNull()) {
        w += iconSize + 4;
        h = std::max(h, iconSize);
    }
    return QSize(qCeil(w), qCeil(h + 2 * padV));
}

QSize InfoChip::minimumSizeHint() const {
    const double padH = compact_ ? 6 : 8;
    const double iconSize = compact_ ? 11 : 14;
    const double w = 2 * padH + (icon_.isNull() ? 0 : iconSize + 4) + 12;
    return QSize(qCeil(w), sizeHint().height());
}

void InfoChip::paintEvent(QPaintEvent*) {
    const QColor c = effectiveColor();
    const double padH = compact_ ? 6 : 8;
    const double iconSize = compact_ ? 11 : 14;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(scaledRadius(this, 16.0), box.height() / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, withOpacity(c, 0.1));
    painter.setPen(QPen(withOpacity(c, 0.3), 1));
    painter.drawPath(shape);
    double x = padH;
    if (!icon_.isNull()) {
        paintTintedIcon(painter, icon_, QRectF(x, height() / 2.0 - iconSize / 2, iconSize, iconSize), c);
        x += iconSize + 4;
    }
    const QFont font = labelFont();
    painter.setFont(font);
    painter.setPen(c);
    const QRectF textBox(x, 0, width() - padH - x, height());
    const QString shown = QFontMetricsF(font).elidedText(label_, Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

SalespersonChip::SalespersonChip(const QString& name, const QString& salespersonText, QWidget* parent)
    : InfoChip(name, displayIcon(DisplayIcon::badge), themeOf(parent)->colorScheme.primary, false, parent) {
    setToolTip(salespersonText);
}

// --- ProjectCodeBadge ---------------------------------------------------------------------

ProjectCodeBadge::ProjectCodeBadge(const QString& code, bool large, QWidget* parent) : QWidget(parent), large_(large) {
    auto* layout = new QHBoxLayout(this);
    if (large_)
        layout->setContentsMargins(8, 4, 8, 4);
    else
        layout->setContentsMargins(6, 2, 6, 2);
    text_ = new QLabel(code, this);
    makeSelectable(text_);
    layout->addWidget(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    restyle();
}

QString ProjectCodeBadge::code() const {
    return text_->text();
}

void ProjectCodeBadge::restyle() {
    const auto theme = themeOf(this);
    TextStyle style = theme->textTheme.labelSmall;
    style.fontWeight = FontWeight::w700;
    style.fontSize = large_ ? 14 : 10;
    if (large_)
        style.letterSpacing = 0.3;
    styleLabel(text_, theme->font(style), theme->colorScheme.onPrimary);
}

void ProjectCodeBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = scaledRadius(this, 4.0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, withOpacity(themeOf(this)->colorScheme.primary, 0.85));
}

void ProjectCodeBadge::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event))
        restyle();
}

// --- ProjectSourceBadge -------------------------------------------------------------------

bool ProjectSourceBadge::isOnlineRequest(const std::optional<QString>& source) {
    if (!source)
        return false;
    return *source == QLatin1String("quote_widget") || *source == QLatin1String("widget_chat") ||
           *source == QLatin1String("portal_quote_request") || *source == QLatin1String("visualizer_widget");
}

ProjectSourceBadge::ProjectSourceBadge(const AppLocalizations& texts, const std::optional<QString>& source,
                                       bool compact, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (!isOnlineRequest(source))
        return;
    DisplayIcon icon = DisplayIcon::language;
    QString text;
    if (*source == QLatin1String("quote_widget")) {
        icon = DisplayIcon::language;
        text = texts.quoteWidget();
    } else if (*source == QLatin1String("widget_chat")) {
        icon = DisplayIcon::chatBubbleOutline;
        text = texts.liveChat();
    } else if (*source == QLatin1String("visualizer_widget")) {
        icon = DisplayIcon::autoAwesome;
        text = texts.aiVisualizer();
    } else {
        icon = DisplayIcon::badge;
        text = texts.clientPortal();
    }
    chip_ = new InfoChip(text, displayIcon(icon), rgb(0xFF2196F3), compact, this);
    layout->addWidget(chip_);
}

}  // namespace calvora
