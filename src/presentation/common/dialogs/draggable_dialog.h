#pragma once

// A modal dialog without a dimmed background that the user moves around the window: by its
// drag handles (DraggableDialogDragHandle; every DialogHeader is one) or, when it has none,
// by any part that is not a text field. The drawing editor's dialogs open this way so the
// drawing stays in view.
//
//   auto* route = showDraggableDialog(this, [](QWidget*) { return new ExportDialog; });
//   std::optional<bool> saved = co_await awaitRouteResult<bool>(route);
//
// The content ends the dialog with OverlayRoute::enclosing(widget)->close(value). A drag
// starts once the pointer moved 8 pixels; the next movable dialog opens where the last one
// was dragged to (for the life of the program).

#include "core/theme/app_theme.h"
#include "presentation/common/overlay/overlay_route.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace calvora {

class SurfaceFrame;

class DraggableDialogRoute : public OverlayRoute {
    Q_OBJECT
public:
    DraggableDialogRoute(QWidget* content, bool barrierDismissible, const AppThemeData& theme);
    ~DraggableDialogRoute() override;

    // The offset from the centred position.
    QPointF offset() const { return offset_; }
    bool isDragging() const { return dragging_; }
    // The position every new movable dialog starts at.
    static QPointF lastOffset();
    static void resetLastOffset();

    // The distance the pointer must move before the dialog follows.
    static constexpr double kDragThreshold = 8;

    // Whether a press at `widget` (the widget under the pointer) may start a drag.
    bool mayStartDragAt(const QWidget* widget) const;

    QRect contentGeometry(const QRect& area) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMargins defaultInsets() const override { return {}; }

private:
    QPointF offset_;
    std::optional<QPointF> pressAt_;
    QPointF offsetAtPress_;
    bool dragging_ = false;
    QPointer<QWidget> pressed_;
    quint64 seenPressTime_ = 0;
    bool releasing_ = false;
    QPointF seenPressAt_;
};

using DialogBuilder = std::function<QWidget*(QWidget* context)>;

// Opens the built view in the movable frame over the window of `context`; null (and
// nothing shown) for a null context.
DraggableDialogRoute* showDraggableDialog(QWidget* context, const DialogBuilder& builder,
                                          bool barrierDismissible = true);

}  // namespace calvora
