#include "presentation/common/dialogs/alert_dialog.h"

#include "presentation/common/overlay/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace calvora {

AlertDialogFrame::AlertDialogFrame(AlertDialogOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    if (options_.icon) {
        icon_ = new IconView(*options_.icon, options_.iconSize, QColor(), this);
        column->addWidget(icon_, 0, Qt::AlignHCenter);
        column->addSpacing(16);
    }
    if (options_.titleView) {
        options_.titleView->setParent(this);
        column->addWidget(options_.titleView);
        column->addSpacing(16);
    } else if (!options_.title.isEmpty()) {
        title_ = new QLabel(options_.title, this);
        title_->setTextFormat(Qt::PlainText);
        title_->setWordWrap(true);
        title_->setAlignment(options_.icon ? Qt::AlignHCenter : Qt::AlignLeft);
        column->addWidget(title_);
        column->addSpacing(16);
    }
    if (options_.content) {
        options_.content->setParent(this);
        if (options_.contentWidth)
            options_.content->setFixedWidth(*options_.contentWidth);
        if (options_.contentMaxHeight)
            options_.content->setMaximumHeight(*options_.contentMaxHeight);
        column->addWidget(options_.content, 1);
    }
    actions_ = options_.actions;
    if (!actions_.isEmpty()) {
        column->addSpacing(24);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        for (QWidget* action : actions_) {
            action->setParent(this);
            if (action->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
                row->setStretch(0, 0);
            row->addWidget(action);
        }
        column->addLayout(row);
    }
}

void AlertDialogFrame::restyle(const AppThemeData& theme) {
    fill_ = solidGlass(theme, theme.dialog.background);
    border_ = theme.dialog.shape.side;
    radius_ = theme.dialog.shape.radius;
    const BoxConstraints& limits = theme.dialog.constraints;
    const QWidget* win = window();
    const int room = win && win != this ? win->width() - 80 : int(limits.maxWidth);
    setMinimumWidth(std::max(0, std::min(int(limits.minWidth), room)));
    if (std::isfinite(limits.maxWidth) && !options_.contentWidth)
        setMaximumWidth(int(limits.maxWidth));
    if (icon_)
        icon_->setColor(options_.iconColor.value_or(onSurfaceVariantOf(theme)));
    if (title_)
        styleText(title_, theme, TextRole::headlineSmall);
    if (auto* label = qobject_cast<QLabel*>(options_.content))
        styleText(label, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    if (options_.content) {
        for (QLabel* label : options_.content->findChildren<QLabel*>()) {
            if (label->property(kDialogBodyProperty).toBool())
                styleText(label, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
        }
    }
    update();
}

void AlertDialogFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect());
    if (border_ && border_->width > 0)
        box.adjust(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = radius_.toPath(box);
    painter.fillPath(path, fill_);
    if (border_ && border_->width > 0 && border_->color.alpha() > 0) {
        painter.setPen(QPen(border_->color, border_->width));
        painter.drawPath(path);
    }
}

DialogRoute::DialogRoute(QWidget* content, const DialogRouteOptions& options, const AppThemeData& theme)
    : OverlayRoute({.barrierColor = options.barrierColor.value_or(withOpacity(theme.colorScheme.scrim, 0.54)),
                    .barrierDismissible = options.barrierDismissible,
                    .blocksBack = false,
                    .fullPage = false},
                   content),
      insets_(options.insets) {
}

DialogRoute* DialogRoute::open(QWidget* context, QWidget* content, const DialogRouteOptions& options) {
    Navigator* navigator = Navigator::of(context, options.rootNavigator);
    if (!navigator) {
        delete content;
        return nullptr;
    }
    const ThemeRef theme = themeOf(context);
    auto* route = new DialogRoute(content, options, *theme);
    navigator->push(route, context);
    return route;
}

}  // namespace calvora
