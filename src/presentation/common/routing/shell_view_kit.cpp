#include "presentation/common/routing/shell_view_kit.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <optional>

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

namespace calvora {

AppShellTexts shellTextsFor(const QWidget* view) {
    Q_UNUSED(view);
    std::optional<AppLocalizations> localizations = AppLocalizations::current();
    return AppShellTexts(localizations ? *localizations : AppLocalizations(Locale()));
}

LockGlyph::LockGlyph(int size, QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LockGlyph::setColor(const QColor& color) {
    color_ = color;
    update();
}

void LockGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const qreal stroke = side / 12.0;
    QPen pen(color_, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The shackle above a rounded body with a keyhole.
    const QRectF body(side * 0.2, side * 0.45, side * 0.6, side * 0.45);
    painter.drawRoundedRect(body, side * 0.06, side * 0.06);
    QPainterPath shackle;
    const QRectF arc(side * 0.32, side * 0.12, side * 0.36, side * 0.5);
    shackle.moveTo(arc.left(), body.top());
    shackle.lineTo(arc.left(), arc.center().y());
    shackle.arcTo(arc, 180, -180);
    shackle.lineTo(arc.right(), body.top());
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QPointF(centre.x(), body.center().y()), stroke * 0.8, stroke * 0.8);
}

}  // namespace calvora
