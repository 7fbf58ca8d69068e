#pragma once

// The one way screens open a modal sheet from the bottom of the window.
//
//   auto* route = AppBottomSheet::show(this, [](QWidget*) { return new FilterSheet; });   // 3/4 of the height
//   auto* small = AppBottomSheet::showSimple(this, [](QWidget*) { return new SnoozeChoices; });
//   std::optional<int> minutes = co_await awaitRouteResult<int>(small);
//
// A click outside or dragging the sheet down closes it with no value; the content ends it
// with OverlayRoute::enclosing(widget)->close(value). Sheets put AppBottomSheet::dragHandle()
// at their top.

#include "presentation/common/overlay/overlay_route.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace calvora {

struct BottomSheetOptions {
    // Share of the available height the sheet starts at (with useDraggable).
    double initialChildSize = 0.75;
    double minChildSize = 0.4;
    double maxChildSize = 0.95;
    // False: the sheet takes its content's height.
    bool useDraggable = true;
};

class BottomSheetRoute : public OverlayRoute {
    Q_OBJECT
public:
    BottomSheetRoute(QWidget* content, const BottomSheetOptions& options, const AppThemeData& theme);

    const BottomSheetOptions& sheetOptions() const { return options_; }
    QRect contentGeometry(const QRect& area) const override;

    // The widest a sheet grows; wider windows centre it.
    static constexpr int kMaxWidth = 640;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BottomSheetOptions options_;
    std::optional<double> pressY_;
    double dragDown_ = 0;
};

class AppBottomSheet {
public:
    using Builder = std::function<QWidget*(QWidget* context)>;

    static BottomSheetRoute* show(QWidget* context, const Builder& builder, BottomSheetOptions options = {});
    static BottomSheetRoute* showSimple(QWidget* context, const Builder& builder);
    // The grip bar sheets put at their top.
    static QWidget* dragHandle(QWidget* parent = nullptr);
};

}  // namespace calvora
