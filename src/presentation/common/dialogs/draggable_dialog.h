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
// was dragged to (for the life of the window's container).

#include "core/state/providers.h"
#include "core/theme/app_theme.h"
#include "presentation/common/overlay/overlay_route.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class SurfaceFrame;

// Where a program's next movable dialog opens: the offset its last one was dragged to.
struct DraggableDialogPlacement {
    QPointF lastOffset;
};
inline const Provider<std::shared_ptr<DraggableDialogPlacement>> draggableDialogPlacementProvider{
    "draggableDialogPlacementProvider", [](Ref) { return std::make_shared<DraggableDialogPlacement>(); }};

class DraggableDialogRoute : public OverlayRoute {
    Q_OBJECT
public:
    // Starts at `placement`'s last offset and leaves its own there when dragged; without a
    // placement the dialog keeps one of its own.
    DraggableDialogRoute(QWidget* content, bool barrierDismissible, const AppThemeData& theme,
                         std::shared_ptr<DraggableDialogPlacement> placement = nullptr);
    ~DraggableDialogRoute() override;

    // The offset from the centred position.
    QPointF offset() const { return offset_; }
    bool isDragging() const { return dragging_; }

    // The distance the pointer must move before the dialog follows.
    static constexpr double kDragThreshold = 8;

    // Whether a press at `widget` (the widget under the pointer) may start a drag.
    bool mayStartDragAt(const QWidget* widget) const;

    QRect contentGeometry(const QRect& area) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMargins defaultInsets() const override { return {}; }

private:
    std::shared_ptr<DraggableDialogPlacement> placement_;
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

// Opens the built view in the movable frame over the window of `context`, where the last
// movable dialog of `context`'s container was left; null (and nothing shown) for a null
// context.
DraggableDialogRoute* showDraggableDialog(QWidget* context, const DialogBuilder& builder,
                                          bool barrierDismissible = true);

}  // namespace calvora
