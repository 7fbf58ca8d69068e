#pragma once

#include <QMargins>

class QWidget;

namespace calvora {

// A grid of cards: column count, gaps between rows and columns, child width ÷ height.
struct GridLayoutSpec {
    int crossAxisCount = 2;
    double mainAxisSpacing = 12.0;
    double crossAxisSpacing = 12.0;
    double childAspectRatio = 0.78;

    bool operator==(const GridLayoutSpec&) const = default;
};

// Layout breakpoints on the logical width of the window. A widget given as the context
// stands for the width of its top-level window; a null widget counts as width 0.
class AppBreakpoints {
public:
    AppBreakpoints() = delete;

    static constexpr double tablet = 600;  // mobile below this
    static constexpr double desktop = 900;
    static constexpr double desktopLarge = 1200;
    static constexpr double wideGrid = 1536;

    static double windowWidth(const QWidget* context);

    static bool isMobile(double width) { return width < tablet; }
    static bool isMobile(const QWidget* context) { return isMobile(windowWidth(context)); }
    static bool isMobileContext(const QWidget* context) { return isMobile(windowWidth(context)); }
    static bool isDesktop(double width) { return width >= desktop; }
    static bool isDesktop(const QWidget* context) { return isDesktop(windowWidth(context)); }
    static bool isDesktopLarge(double width) { return width >= desktopLarge; }
    static bool isDesktopLarge(const QWidget* context) { return isDesktopLarge(windowWidth(context)); }

    // Page padding (left, top, right, bottom).
    static QMargins getScreenPadding(double width);
    static QMargins getScreenPadding(const QWidget* context) { return getScreenPadding(windowWidth(context)); }

    // 4 / 3 / 2 columns from 1200 / 900 / 600 up, else `fallback`. Without a context
    // (null widget) the fallback is used whatever it is.
    static int getGridColumns(double width, int fallback);
    static int getGridColumns(const QWidget* context, int fallback);

    // Card grids: 6 / 5 / 4 / 3 columns from 1536 / 1200 / 900 / 600 up, else 2.
    static int getGridColumnsContext(double width);
    static int getGridColumnsContext(const QWidget* context) { return getGridColumnsContext(windowWidth(context)); }

    static GridLayoutSpec getGridDelegate(double width);
    static GridLayoutSpec getGridDelegate(const QWidget* context) { return getGridDelegate(windowWidth(context)); }
};

}  // namespace calvora
