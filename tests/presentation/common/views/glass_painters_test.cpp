#include "core/theme/app_glass.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/aurora_painter.h"
#include "presentation/common/views/dashed_border_box.h"
#include "presentation/common/views/glass_surfaces.h"
#include "presentation/common/views/shimmer_loading.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace calvora {
namespace {

TEST(AuroraPainter, GlowGeometryOnA1200By800Area) {
    for (const AuroraPalette* palette : {&AuroraPalette::dark(), &AuroraPalette::light()}) {
        ASSERT_EQ(palette->glows.size(), 4);
        const AuroraGlowGeometry first = auroraGlowGeometry(palette->glows.first(), QSizeF(1200, 800));
        EXPECT_NEAR(first.centre.x(), 90, 1e-9);
        EXPECT_NEAR(first.centre.y(), -60, 1e-9);
        EXPECT_NEAR(first.radius, 1320, 1e-9);
    }
    EXPECT_EQ(auroraSheenEnd(QSizeF(1000, 500)), QPointF(700, 400));
    EXPECT_EQ(AuroraPalette::light().top, QColor::fromRgba(0xFFF2F6F9));
    EXPECT_DOUBLE_EQ(AuroraPalette::dark().vignetteOpacity, 0.3);
}

TEST(AuroraPainter, SheenLightensTopLeftAndLeavesLowerRightAlone) {
    // Only the sheen differs between the two paintings.
    AuroraPalette plain = AuroraPalette::light();
    plain.glows.clear();
    plain.vignetteOpacity = 0;
    plain.top = plain.bottom = QColor(0x40, 0x40, 0x40);  // room below white to see the gain
    AuroraPalette noSheen = plain;
    noSheen.sheenOpacity = 0;
    QImage with(200, 100, QImage::Format_ARGB32);
    QImage without(200, 100, QImage::Format_ARGB32);
    for (auto [image, palette] : {std::pair{&with, &plain}, std::pair{&without, &noSheen}}) {
        image->fill(Qt::transparent);
        QPainter p(image);
        paintAurora(p, QRectF(0, 0, 200, 100), *palette);
    }
    const auto gain = [&](int x, int y) { return qGray(with.pixel(x, y)) - qGray(without.pixel(x, y)); };
    EXPECT_GT(gain(1, 1), 0);
    EXPECT_GT(gain(1, 1), gain(60, 30));
    EXPECT_EQ(gain(160, 90), 0);  // right of 70 % and below 80 %
}

TEST(GlassBackground, PaletteFollowsThemeAndBackdropIsCached) {
    AppGlassBackground background(new QLabel(QStringLiteral("page")));
    setWidgetTheme(&background, AppTheme::lightTheme());
    background.resize(300, 200);
    EXPECT_EQ(&background.palette(), &AuroraPalette::light());
    (void)background.grab();
    const int painted = background.backdropPaintCount();
    (void)background.grab();
    EXPECT_EQ(background.backdropPaintCount(), painted);  // a repaint reuses the picture

    setWidgetTheme(&background, AppTheme::darkTheme());
    EXPECT_EQ(&background.palette(), &AuroraPalette::dark());
    const QImage dark = background.grab().toImage();
    EXPECT_EQ(background.backdropPaintCount(), painted + 1);
    EXPECT_LT(qGray(dark.pixel(150, 100)), 80);
}

TEST(GlassBackground, RouteBackdropPaintsOnlyUntilTheTransitionCompletes) {
    QWidget target;
    RouteGlassBackdrop backdrop(nullptr);
    backdrop.resize(50, 50);
    QPropertyAnimation animation(&target, "windowOpacity");
    animation.setDuration(10);
    backdrop.followTransition(&animation);
    EXPECT_TRUE(backdrop.paintsBackdrop());
    animation.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.state() == QAbstractAnimation::Stopped; }, 2000));
    EXPECT_FALSE(backdrop.paintsBackdrop());
    QImage finished(50, 50, QImage::Format_ARGB32);
    finished.fill(Qt::transparent);
    backdrop.render(&finished, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(finished.pixel(25, 25)), 0);
}

TEST(GlassSurfaces, DecorationsComeFromTheGlassColours) {
    const AppThemeData light = AppTheme::lightTheme();
    GlassBar bar;
    EXPECT_EQ(bar.currentDecoration().borderWidth, 0);  // no flags, no line
    bar.setTopBorder(true);
    const auto barLook = bar.currentDecoration();
    EXPECT_TRUE(barLook.borderTop);
    EXPECT_FALSE(barLook.borderBottom);
    EXPECT_FALSE(barLook.borderAround);
    EXPECT_EQ(barLook.fill, AppGlass::overlayFill(light.colorScheme));

    GlassPanel panel;
    EXPECT_EQ(panel.currentDecoration().fill, AppGlass::surfaceFill(light.colorScheme));
    panel.setOverlay(true);
    EXPECT_EQ(panel.currentDecoration().fill, AppGlass::overlayFill(light.colorScheme));
    EXPECT_EQ(panel.currentDecoration().border, AppGlass::border(Brightness::light));

    const QColor tint = QColor::fromRgba(0xFFE53935);
    GlassAlert alert(tint);
    setWidgetTheme(&alert, AppTheme::darkTheme());
    EXPECT_EQ(alert.currentDecoration().fill, AppGlass::tintFill(tint, Brightness::dark));
    EXPECT_EQ(alert.currentDecoration().border, AppGlass::tintBorder(tint));
}

TEST(GlassSurfaces, BarWithoutBordersDrawsNoLine) {
    auto paintBar = [](bool top) {
        QWidget host;
        host.setAttribute(Qt::WA_TranslucentBackground);
        GlassBar bar(nullptr, &host);
        bar.setTopBorder(top);
        bar.resize(40, 20);
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::black);
        bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage plain = paintBar(false);
    const QImage lined = paintBar(true);
    EXPECT_EQ(plain.pixel(20, 0), plain.pixel(20, 10));
    EXPECT_NE(lined.pixel(20, 0), lined.pixel(20, 10));
}

TEST(GlassMasterDetail, ProposedWidthsAreHeldToTheLimits) {
    EXPECT_DOUBLE_EQ(GlassMasterDetail::proposedMasterWidth(300, -100), 260);
    EXPECT_DOUBLE_EQ(GlassMasterDetail::proposedMasterWidth(300, 5000), 720);
    EXPECT_DOUBLE_EQ(GlassMasterDetail::proposedMasterWidth(300, 30), 330);
}

TEST(GlassMasterDetail, GapWithoutHandlerAndHandleDragReportsMovement) {
    QWidget window;
    auto* split =
        new GlassMasterDetail(new QLabel(QStringLiteral("list")), new QLabel(QStringLiteral("reader")), &window);
    split->setMasterWidth(300);
    window.resize(1000, 400);
    split->resize(1000, 400);
    window.show();
    EXPECT_EQ(split->resizeHandle(), nullptr);

    std::vector<double> asked;
    split->setWidthChangeHandler([&](double w) { asked.push_back(w); });
    MasterDetailResizeHandle* handle = split->resizeHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint centre = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    QTest::mouseMove(handle, centre + QPoint(10, 0));
    QTest::mouseMove(handle, centre + QPoint(30, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(30, 0));
    ASSERT_FALSE(asked.empty());
    // The view keeps no width: each step proposes current + its own movement.
    double total = 0;
    for (double w : asked)
        total += w - 300;
    EXPECT_DOUBLE_EQ(total, 30);

    split->setWidthChangeHandler({});
    EXPECT_EQ(split->resizeHandle(), nullptr);
}

TEST(MasterDetailResizeHandle, BarShowsWhileHovered) {
    MasterDetailResizeHandle handle;
    handle.resize(16, 100);
    EXPECT_EQ(handle.barOpacity(), 0);
    QEnterEvent enter(QPointF(8, 50), QPointF(8, 50), QPointF(8, 50));
    QApplication::sendEvent(&handle, &enter);
    EXPECT_TRUE(handle.hovered());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.barOpacity() >= 1.0; }, 2000));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&handle, &leave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.barOpacity() <= 0.0; }, 2000));
}

TEST(DashedBorder, DashesOfFourEveryEightAroundA100By50Box) {
    const QPainterPath outline = DashedBorderBox::outlineFor(QSizeF(100, 50));
    const double perimeter = 2 * (100 - 16) + 2 * (50 - 16) + 2 * std::numbers::pi * 8;
    EXPECT_NEAR(outline.length(), perimeter, 0.5);
    const QList<QPainterPath> dashes = dashedSegments(outline, 4, 4);
    EXPECT_EQ(dashes.size(), int(std::ceil(outline.length() / 8)));
    for (int i = 0; i + 1 < dashes.size(); ++i)
        EXPECT_NEAR(dashes[i].length(), 4, 0.05) << i;
    EXPECT_LE(dashes.last().length(), 4.05);
    // Two contours: each starts its own dashes.
    QPainterPath two = outline;
    two.addRect(QRectF(200, 0, 8, 8));
    EXPECT_EQ(dashedSegments(two, 4, 4).size(), dashes.size() + 4);
}

TEST(Shimmer, BandLeavesTheContentAtBothEndsAndRestartsFromTheLeft) {
    const double width = 200;
    const QColor base = QColor::fromRgba(0xFFE0E0E0);
    const QColor highlight = Qt::white;
    for (double t : {-2.0, 2.0}) {
        const QLinearGradient g = shimmerGradient(t, width, base, highlight);
        const double start = g.start().x();
        const double end = g.finalStop().x();
        EXPECT_TRUE(end <= 0 || start >= width) << t;
        EXPECT_DOUBLE_EQ(end - start, width / 2);
    }
    EXPECT_DOUBLE_EQ(shimmerValueAt(0), -2);
    EXPECT_DOUBLE_EQ(shimmerValueAt(1), 2);
    EXPECT_NEAR(shimmerValueAt(0.5), 0, 1e-6);
    EXPECT_LT(shimmerValueAt(0.1), -1.9);  // eases in
    const QGradientStops stops = shimmerGradient(0, width, base, highlight).stops();
    ASSERT_EQ(stops.size(), 5);
    EXPECT_DOUBLE_EQ(stops[2].first, 0.5);
    EXPECT_EQ(stops[2].second, highlight);
    EXPECT_EQ(stops[1].second.alpha(), 100);
}

TEST(Shimmer, RunsWhileShownAndPaintsOnlyWhereTheContentIs) {
    auto* skeleton = new QWidget;
    auto* box = new SkeletonContainer(60.0, 20, 4, skeleton);
    box->move(0, 0);
    skeleton->setFixedSize(120, 40);
    ShimmerLoading shimmer(skeleton);
    shimmer.resize(120, 40);
    EXPECT_FALSE(shimmer.isRunning());
    shimmer.show();
    EXPECT_TRUE(shimmer.isRunning());
    const QImage frame = shimmer.grab().toImage();
    EXPECT_GT(qAlpha(frame.pixel(30, 10)), 0);
    shimmer.hide();
    EXPECT_FALSE(shimmer.isRunning());
}

TEST(SkeletonContainer, InfiniteWidthFillsTheParent) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fill = new SkeletonContainer(std::numeric_limits<double>::infinity(), 12, 6);
    auto* fixed = new SkeletonContainer(80.0, 12, 6);
    layout->addWidget(fill);
    layout->addWidget(fixed, 0, Qt::AlignLeft);
    parent.resize(300, 100);
    parent.show();
    EXPECT_EQ(fill->width(), 300);
    EXPECT_EQ(fixed->width(), 80);
    EXPECT_EQ(fill->height(), 12);
}

}  // namespace
}  // namespace calvora
