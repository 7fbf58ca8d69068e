#include "presentation/common/dialogs/dialog_header.h"

#include "core/theme/radius_scale_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

DraggableDialogDragHandle::DraggableDialogDragHandle(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    setProperty(kMarkerProperty, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_)
        layout->addWidget(child_);
}

bool DraggableDialogDragHandle::isHandle(const QWidget* widget) {
    return widget && widget->property(kMarkerProperty).toBool();
}

bool DraggableDialogDragHandle::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        // The move cursor only where the handle can move something.
        bool insideMovable = false;
        for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (w->property("calvoraDraggableScope").toBool()) {
                insideMovable = true;
                break;
            }
        }
        if (insideMovable)
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
    }
    return QWidget::event(event);
}

DialogHeader::DialogHeader(DialogHeaderOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(options_.padding);
    row->setSpacing(0);
    if (options_.leading)
        row->addWidget(options_.leading);
    if (options_.icon) {
        icon_ = new IconView(*options_.icon, 24, QColor(), body);
        row->addWidget(icon_);
        row->addSpacing(16);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    title_ = new QLabel(options_.title, body);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    texts->addWidget(title_);
    if (options_.subtitle) {
        texts->addSpacing(4);
        subtitle_ = new QLabel(*options_.subtitle, body);
        subtitle_->setTextFormat(Qt::PlainText);
        subtitle_->setWordWrap(true);
        texts->addWidget(subtitle_);
    }
    row->addLayout(texts, 1);
    if (options_.trailing)
        row->addWidget(options_.trailing);
    const QString tip = LocalizationScope::instance() ? AppLocalizations::of(this).close() : QStringLiteral("Close");
    close_ = makeIconButton(AppIcon::close, QColor(), 24, tip, body);
    close_->setEnabled(options_.showCloseButton);
    connect(close_, &QToolButton::clicked, this, &DialogHeader::closePressed);
    row->addWidget(close_);

    handle_ = new DraggableDialogDragHandle(body, this);
    outer->addWidget(handle_);
}

void DialogHeader::closePressed() {
    if (options_.onClose) {
        options_.onClose();
        return;
    }
    if (OverlayRoute* route = OverlayRoute::enclosing(this)) {
        route->dismiss();
        return;
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pop();
}

void DialogHeader::restyle(const AppThemeData& theme) {
    const ColorScheme& s = theme.colorScheme;
    std::optional<QColor> titleColor;
    QColor subtitleColor;
    if (!options_.transparent) {
        fill_ = options_.backgroundColor.value_or(s.primaryContainer.isValid() ? s.primaryContainer : s.primary);
        foreground_ =
            options_.foregroundColor.value_or(s.onPrimaryContainer.isValid() ? s.onPrimaryContainer : s.onPrimary);
        titleColor = foreground_;
        subtitleColor = foreground_;
    } else {
        fill_ = QColor();
        foreground_ = options_.foregroundColor.value_or(theme.textColor(TextRole::titleLarge));
        if (options_.foregroundColor)
            titleColor = *options_.foregroundColor;
        subtitleColor = options_.foregroundColor.value_or(s.outline);
    }
    styleText(title_, theme, TextRole::titleLarge, titleColor, FontWeight::w600);
    if (subtitle_)
        styleText(subtitle_, theme, TextRole::bodySmall, subtitleColor);
    if (icon_)
        icon_->setColor(foreground_);
    styleIconButton(close_, AppIcon::close, foreground_, 24);
    if (options_.trailing) {
        for (auto* button : options_.trailing->findChildren<QToolButton*>()) {
            if (!button->icon().isNull())
                button->setStyleSheet(button->styleSheet() +
                                      QStringLiteral("QToolButton { color: %1; }").arg(foreground_.name()));
        }
    }
    topRadius_ = scaledRadius(this, 28.0);
    update();
}

void DialogHeader::paintEvent(QPaintEvent*) {
    if (!fill_.isValid() || fill_.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BorderRadius corners = BorderRadius::vertical(Radius::circular(topRadius_), Radius{});
    painter.fillPath(corners.toPath(QRectF(rect())), fill_);
}

}  // namespace calvora
