#include "core/async/run_task.h"
#include "session/services/screenshot_service.h"

#include <QImage>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(Screenshot, RendersTheContentAtTwiceItsSize) {
    ScreenshotService::resetForTests();
    EXPECT_FALSE(runTask(ScreenshotService::capture()).has_value());

    auto content = std::make_unique<QWidget>();
    content->resize(120, 80);
    content->setStyleSheet("background: #12AB34");
    ScreenshotService::setBoundary(content.get());
    const std::optional<PendingAttachment> shot = runTask(ScreenshotService::capture());
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(QRegularExpression("^screenshot_\\d{13}\\.png$").match(shot->name).hasMatch()) << shot->name.toStdString();
    const QImage image = QImage::fromData(shot->bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(240, 160));
    const std::optional<PendingAttachment> kept = ScreenshotService::takePendingScreenshot();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->name, shot->name);
    EXPECT_EQ(kept->bytes, shot->bytes);
    EXPECT_FALSE(ScreenshotService::pendingScreenshot().has_value());

    // A content that went away is no content.
    content.reset();
    EXPECT_FALSE(runTask(ScreenshotService::capture()).has_value());
    ScreenshotService::resetForTests();
}

}  // namespace
}  // namespace calvora
