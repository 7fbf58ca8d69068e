#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QWidget>

#include "core/constants/app_breakpoints.h"

using namespace calvora;

namespace {

TEST(AppBreakpoints, BoundariesBelongToTheLargerClass) {
    struct Case {
        double width;
        bool mobile, desktop, large;
        int columns;  // getGridColumnsContext
        QMargins padding;
    };
    const Case cases[] = {
        {0, true, false, false, 2, {16, 16, 16, 16}},    {599.9, true, false, false, 2, {16, 16, 16, 16}},
        {600, false, false, false, 3, {24, 16, 24, 16}}, {899, false, false, false, 3, {24, 16, 24, 16}},
        {900, false, true, false, 4, {32, 16, 32, 16}},  {1199, false, true, false, 4, {32, 16, 32, 16}},
        {1200, false, true, true, 5, {48, 16, 48, 16}},  {1535, false, true, true, 5, {48, 16, 48, 16}},
        {1536, false, true, true, 6, {48, 16, 48, 16}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppBreakpoints::isMobile(c.width), c.mobile) << c.width;
        EXPECT_EQ(AppBreakpoints::isDesktop(c.width), c.desktop) << c.width;
        EXPECT_EQ(AppBreakpoints::isDesktopLarge(c.width), c.large) << c.width;
        EXPECT_EQ(AppBreakpoints::getGridColumnsContext(c.width), c.columns) << c.width;
        EXPECT_EQ(AppBreakpoints::getScreenPadding(c.width), c.padding) << c.width;
        EXPECT_EQ(AppBreakpoints::getGridDelegate(c.width).crossAxisCount, c.columns);
    }
}

TEST(AppBreakpoints, GridColumnsFallBackBelowTablet) {
    EXPECT_EQ(AppBreakpoints::getGridColumns(1000.0, 2), 3);
    EXPECT_EQ(AppBreakpoints::getGridColumns(1200.0, 1), 4);
    EXPECT_EQ(AppBreakpoints::getGridColumns(600.0, 1), 2);
    EXPECT_EQ(AppBreakpoints::getGridColumns(500.0, 2), 2);
    EXPECT_EQ(AppBreakpoints::getGridColumns(500.0, 1), 1);
    EXPECT_EQ(AppBreakpoints::getGridColumns(static_cast<const QWidget*>(nullptr), 7), 7);

    const GridLayoutSpec delegate = AppBreakpoints::getGridDelegate(700);
    EXPECT_EQ(delegate.mainAxisSpacing, 12);
    EXPECT_EQ(delegate.crossAxisSpacing, 12);
    EXPECT_DOUBLE_EQ(delegate.childAspectRatio, 0.78);
}

TEST(AppBreakpoints, WidgetContextUsesItsWindowWidth) {
    QWidget window;
    window.resize(500, 300);
    auto* child = new QWidget(&window);
    child->resize(50, 50);
    EXPECT_TRUE(AppBreakpoints::isMobileContext(child));
    EXPECT_EQ(AppBreakpoints::getGridColumns(child, 2), 2);
    window.resize(1000, 300);
    EXPECT_FALSE(AppBreakpoints::isMobile(child));
    EXPECT_TRUE(AppBreakpoints::isDesktop(child));
    EXPECT_EQ(AppBreakpoints::getGridColumns(child, 2), 3);
    EXPECT_EQ(AppBreakpoints::getScreenPadding(child), QMargins(32, 16, 32, 16));
}

}  // namespace
