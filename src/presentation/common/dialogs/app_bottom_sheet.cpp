#include "presentation/common/dialogs/app_bottom_sheet.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/view_kit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

// The grip bar: 32 × 4, rounded, in the muted colour at 40 %, 22 above and below.
class SheetDragHandle : public ThemedWidget {
public:
    explicit SheetDragHandle(QWidget* parent) : ThemedWidget(parent) { setFixedHeight(48); }

protected:
    void restyle(const AppThemeData& theme) override {
        color_ = withOpacity(onSurfaceVariantOf(theme), 0.4);
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bar(width() / 2.0 - 16, 22, 32, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawRoundedRect(bar, 2, 2);
    }

private:
    QColor color_;
};

SurfaceFrame* sheetSurface(QWidget* content, const AppThemeData& theme) {
    auto* frame = new SurfaceFrame;
    frame->setFill(solidGlass(theme, theme.bottomSheet.background));
    frame->setRadius(scaleRadius(BorderRadius::vertical(Radius::circular(16), Radius{}), RadiusScaleTheme::of(theme)));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return frame;
}

}  // namespace

BottomSheetRoute::BottomSheetRoute(QWidget* content, const BottomSheetOptions& options, const AppThemeData& theme)
    : OverlayRoute({.barrierColor = withOpacity(theme.colorScheme.scrim, 0.54),
                    .barrierDismissible = true,
                    .blocksBack = false,
                    .fullPage = false},
                   sheetSurface(content, theme)),
      options_(options) {
    this->content()->installEventFilter(this);
}

QRect BottomSheetRoute::contentGeometry(const QRect& area) const {
    if (!content())
        return {};
    const int width = std::min(area.width(), kMaxWidth);
    int height = 0;
    if (options_.useDraggable) {
        const double share = std::clamp(options_.initialChildSize, options_.minChildSize, options_.maxChildSize);
        height = int(std::lround(area.height() * share));
    } else {
        height = content()->hasHeightForWidth() ? content()->heightForWidth(width) : content()->sizeHint().height();
        height = std::min(std::max(height, content()->minimumSizeHint().height()), area.height());
    }
    const int dragged = int(std::lround(dragDown_));
    return QRect(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height + dragged, width, height);
}

bool BottomSheetRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content()) {
        // Dragging the sheet itself (not its controls) down closes it past a third.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                pressY_ = static_cast<QMouseEvent*>(event)->globalPosition().y();
                dragDown_ = 0;
                return true;
            case QEvent::MouseMove:
                if (pressY_) {
                    dragDown_ = std::max(0.0, static_cast<QMouseEvent*>(event)->globalPosition().y() - *pressY_);
                    relayout();
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (pressY_) {
                    pressY_.reset();
                    const bool close = dragDown_ > content()->height() / 3.0;
                    dragDown_ = 0;
                    if (close)
                        dismiss();
                    else
                        relayout();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return OverlayRoute::eventFilter(watched, event);
}

BottomSheetRoute* AppBottomSheet::show(QWidget* context, const Builder& builder, BottomSheetOptions options) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator || !builder)
        return nullptr;
    QWidget* content = builder(context);
    if (!content)
        return nullptr;
    const ThemeRef theme = themeOf(context);
    auto* route = new BottomSheetRoute(content, options, *theme);
    navigator->push(route, context);
    return route;
}

BottomSheetRoute* AppBottomSheet::showSimple(QWidget* context, const Builder& builder) {
    return show(context, builder, {.useDraggable = false});
}

QWidget* AppBottomSheet::dragHandle(QWidget* parent) {
    return new SheetDragHandle(parent);
}

}  // namespace calvora
