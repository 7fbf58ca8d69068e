#include "core/async/run_task.h"
#include "core/session/screenshot_service.h"

#include <QImage>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(Screenshot, RendersTheContentAtTwiceItsSize) {
    ScreenshotService::resetForTests();
    EXPECT_EQ(runTask(ScreenshotService::capture()), std::nullopt);

    auto content = std::make_unique<QWidget>();
    content->resize(120, 80);
    content->setStyleSheet("background: #12AB34");
    ScreenshotService::setBoundary(content.get());
    const std::optional<PendingAttachment> shot = runTask(ScreenshotService::capture());
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(QRegularExpression("^screenshot_\\d{13}\\.png$").match(shot->fileName).hasMatch()) << shot->fileName.toStdString();
    const QImage image = QImage::fromData(shot->bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(240, 160));
    EXPECT_EQ(ScreenshotService::takePendingScreenshot(), shot);
    EXPECT_EQ(ScreenshotService::pendingScreenshot(), std::nullopt);

    // A content that went away is no content.
    content.reset();
    EXPECT_EQ(runTask(ScreenshotService::capture()), std::nullopt);
    ScreenshotService::resetForTests();
}

}  // namespace
}  // namespace calvora
