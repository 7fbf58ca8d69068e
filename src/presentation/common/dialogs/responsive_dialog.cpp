#include "presentation/common/dialogs/responsive_dialog.h"

#include <QEvent>
#include <QScrollArea>

namespace calvora {

namespace {

QScrollArea* responsiveScrollArea() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return scroll;
}

}  // namespace

std::optional<int> ResponsiveDialog::contentWidthFor(int windowWidth) {
    if (windowWidth >= 1200)
        return 800;
    if (windowWidth >= 900)
        return 700;
    if (windowWidth >= 600)
        return 560;
    return std::nullopt;
}

ResponsiveDialog::ResponsiveDialog(QWidget* title, ContentBuilder contentBuilder, QList<QWidget*> actions,
                                   QWidget* parent)
    : AlertDialogFrame(
          [&] {
              AlertDialogOptions options;
              options.titleView = title;
              options.content = responsiveScrollArea();
              options.actions = std::move(actions);
              return options;
          }(),
          parent),
      scroll_(static_cast<QScrollArea*>(content())) {
    QWidget* body = contentBuilder ? contentBuilder(this) : nullptr;
    if (body)
        scroll_->setWidget(body);
    scroll_->widget() ? scroll_->widget()->setAutoFillBackground(false) : void();
}

void ResponsiveDialog::updateSizing() {
    const QWidget* win = window();
    if (!win || win == this)
        return;
    const std::optional<int> width = contentWidthFor(win->width());
    if (width) {
        scroll_->setFixedWidth(*width);
        setMaximumWidth(*width + 48);
    } else {
        scroll_->setMinimumWidth(0);
        scroll_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const int maxHeight = int(win->height() * 0.8);
    scroll_->setMaximumHeight(maxHeight);
    if (QWidget* body = scroll_->widget())
        scroll_->setMinimumHeight(std::min(maxHeight, body->sizeHint().height()));
}

bool ResponsiveDialog::event(QEvent* event) {
    const bool handled = AlertDialogFrame::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        updateSizing();
    return handled;
}

}  // namespace calvora
