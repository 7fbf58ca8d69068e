#include "core/constants/app_breakpoints.h"

#include <QWidget>

namespace calvora {

double AppBreakpoints::windowWidth(const QWidget* context) {
    if (!context)
        return 0;
    const QWidget* window = context->window();
    return window ? window->width() : context->width();
}

QMargins AppBreakpoints::getScreenPadding(double width) {
    if (width >= desktopLarge)
        return {48, 16, 48, 16};
    if (width >= desktop)
        return {32, 16, 32, 16};
    if (width >= tablet)
        return {24, 16, 24, 16};
    return {16, 16, 16, 16};
}

int AppBreakpoints::getGridColumns(double width, int fallback) {
    if (width >= desktopLarge)
        return 4;
    if (width >= desktop)
        return 3;
    if (width >= tablet)
        return 2;
    return fallback;
}

int AppBreakpoints::getGridColumns(const QWidget* context, int fallback) {
    if (!context)
        return fallback;
    return getGridColumns(windowWidth(context), fallback);
}

int AppBreakpoints::getGridColumnsContext(double width) {
    if (width >= wideGrid)
        return 6;
    if (width >= desktopLarge)
        return 5;
    if (width >= desktop)
        return 4;
    if (width >= tablet)
        return 3;
    return 2;
}

GridLayoutSpec AppBreakpoints::getGridDelegate(double width) {
    GridLayoutSpec spec;
    spec.crossAxisCount = getGridColumnsContext(width);
    return spec;
}

}  // namespace calvora
