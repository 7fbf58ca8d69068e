#include "presentation/common/dialogs/draggable_dialog.h"

#include "core/state/consumer.h"
#include "core/state/provider_container.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/dialogs/dialog_header.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/view_kit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace calvora {

namespace {

bool isEditableText(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    if (auto* edit = qobject_cast<const QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

// The movable frame around the content: elevation 8 with a shadow of black at 30 %,
// corners 28 (scaled) and a border of black at 15 %.
SurfaceFrame* draggableFrame(QWidget* content, const AppThemeData& theme) {
    auto* frame = new SurfaceFrame;
    frame->setProperty("calvoraDraggableScope", true);
    frame->setFill(solidGlass(theme, theme.dialog.background));
    const QColor black = theme.colorScheme.shadow;
    frame->setBorder(BorderSide{withOpacity(black, 0.15), 1.0});
    frame->setRadius(scaleRadius(BorderRadius::circular(28), RadiusScaleTheme::of(theme)));
    frame->setShadow(SurfaceShadow{withOpacity(black, 0.3), 8, 4});
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return frame;
}

}  // namespace

DraggableDialogRoute::DraggableDialogRoute(QWidget* content, bool barrierDismissible, const AppThemeData& theme,
                                           std::shared_ptr<DraggableDialogPlacement> placement)
    : OverlayRoute(
          {.barrierColor = QColor(), .barrierDismissible = barrierDismissible, .blocksBack = false, .fullPage = false},
          draggableFrame(content, theme)),
      placement_(placement ? std::move(placement) : std::make_shared<DraggableDialogPlacement>()),
      offset_(placement_->lastOffset) {
    qApp->installEventFilter(this);
}

DraggableDialogRoute::~DraggableDialogRoute() {
    qApp->removeEventFilter(this);
}

QRect DraggableDialogRoute::contentGeometry(const QRect& area) const {
    if (!content())
        return {};
    // The dialog keeps its natural width and is held to the window's height.
    QSize size = content()->sizeHint().expandedTo(content()->minimumSizeHint());
    size.setHeight(std::min(size.height(), area.height()));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect.translated(int(std::lround(offset_.x())), int(std::lround(offset_.y())));
}

bool DraggableDialogRoute::mayStartDragAt(const QWidget* widget) const {
    if (!content() || !widget || !content()->isAncestorOf(widget))
        return content() != nullptr && widget == content();
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (isEditableText(w))
            return false;
    }
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (DraggableDialogDragHandle::isHandle(w))
            return true;
    }
    for (const QWidget* child : content()->findChildren<QWidget*>()) {
        if (DraggableDialogDragHandle::isHandle(child))
            return false;
    }
    return true;
}

bool DraggableDialogRoute::eventFilter(QObject* watched, QEvent* event) {
    if (!isActive() || !watched->isWidgetType() || releasing_)
        return OverlayRoute::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (!content() || (widget != content() && !content()->isAncestorOf(widget)))
                break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            // A press that no child took travels up to its parents: decide once, at the widget
            // that was hit first.
            if (mouse->timestamp() == seenPressTime_ && mouse->globalPosition() == seenPressAt_)
                break;
            seenPressTime_ = mouse->timestamp();
            seenPressAt_ = mouse->globalPosition();
            if (mayStartDragAt(widget)) {
                pressAt_ = mouse->globalPosition();
                offsetAtPress_ = offset_;
                pressed_ = widget;
            } else {
                pressAt_.reset();
            }
            dragging_ = false;
            break;
        }
        case QEvent::MouseMove: {
            if (!pressAt_)
                break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton))
                break;
            const QPointF delta = mouse->globalPosition() - *pressAt_;
            if (!dragging_ && std::hypot(delta.x(), delta.y()) < kDragThreshold)
                break;
            if (!dragging_) {
                dragging_ = true;
                // The press must not end as a click on whatever was pressed.
                if (pressed_) {
                    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-100000, -100000),
                                        QPointF(-100000, -100000), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                    releasing_ = true;
                    QApplication::sendEvent(pressed_, &release);
                    releasing_ = false;
                }
            }
            offset_ = offsetAtPress_ + delta;
            placement_->lastOffset = offset_;
            relayout();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const bool wasDragging = dragging_;
            if (pressAt_ || dragging_) {
                pressAt_.reset();
                dragging_ = false;
                pressed_ = nullptr;
            }
            if (wasDragging)
                return true;
            break;
        }
        default:
            break;
    }
    return OverlayRoute::eventFilter(watched, event);
}

DraggableDialogRoute* showDraggableDialog(QWidget* context, const DialogBuilder& builder, bool barrierDismissible) {
    if (!context || !builder)
        return nullptr;
    Navigator* navigator = Navigator::root(context);
    if (!navigator)
        return nullptr;
    QWidget* content = builder(context);
    if (!content)
        return nullptr;
    const ThemeRef theme = themeOf(context);
    ProviderContainer* container = containerOf(context);
    auto* route = new DraggableDialogRoute(content, barrierDismissible, *theme,
                                           container ? container->read(draggableDialogPlacementProvider) : nullptr);
    navigator->push(route, context);
    return route;
}

}  // namespace calvora
