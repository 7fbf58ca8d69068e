#include "presentation/common/dialogs/info_card.h"

#include "core/theme/app_glass.h"
#include "presentation/common/overlay/status_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace calvora {

namespace {

AppIcon infoCardIcon(InfoCardType type) {
    switch (type) {
        case InfoCardType::warning:
            return AppIcon::warningAmber;
        case InfoCardType::success:
            return AppIcon::checkCircleOutline;
        case InfoCardType::error:
            return AppIcon::errorOutline;
        case InfoCardType::info:
            break;
    }
    return AppIcon::infoOutline;
}

}  // namespace

QColor InfoCard::accentOf(InfoCardType type, const AppThemeData& theme) {
    switch (type) {
        case InfoCardType::warning:
            return StatusColors::warningStrong();
        case InfoCardType::success:
            return StatusColors::success();
        case InfoCardType::error:
            return theme.colorScheme.error;
        case InfoCardType::info:
            break;
    }
    return theme.colorScheme.primary;
}

QColor InfoCard::iconColorOf(InfoCardType type, const AppThemeData& theme) {
    switch (type) {
        case InfoCardType::warning:
            return StatusColors::warningIcon();
        case InfoCardType::success:
            return StatusColors::successIcon();
        case InfoCardType::error:
            return theme.colorScheme.error;
        case InfoCardType::info:
            break;
    }
    return theme.colorScheme.primary;
}

InfoCard::InfoCard(const QString& message, InfoCardType type, QWidget* parent) : ThemedWidget(parent), type_(type) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(0);
    icon_ = new IconView(infoCardIcon(type), 20, QColor(), this);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addSpacing(16);
    message_ = new QLabel(message, this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    row->addWidget(message_, 1);
}

void InfoCard::restyle(const AppThemeData& theme) {
    fill_ = AppGlass::tintFill(accentOf(type_, theme), theme.brightness);
    shape_ = theme.card.shape;
    icon_->setColor(iconColorOf(type_, theme));
    styleText(message_, theme, TextRole::bodySmall);
    update();
}

void InfoCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = shape_.radius.toPath(box);
    painter.fillPath(path, fill_);
    if (shape_.side && shape_.side->width > 0) {
        painter.setPen(QPen(shape_.side->color, shape_.side->width));
        painter.drawPath(path);
    }
}

}  // namespace calvora
