#include "core/async/run_task.h"
#include "session/services/screenshot_service.h"

#include <QImage>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(Screenshot, RendersTheContentAtTwiceItsSize) {
    ScreenshotService screenshots;
    EXPECT_FALSE(runTask(screenshots.capture()).has_value());

    auto content = std::make_unique<QWidget>();
    content->resize(120, 80);
    content->setStyleSheet("background: #12AB34");
    screenshots.setBoundary(content.get());
    const std::optional<PendingAttachment> shot = runTask(screenshots.capture());
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(QRegularExpression("^screenshot_\\d{13}\\.png$").match(shot->name).hasMatch())
        << shot->name.toStdString();
    const QImage image = QImage::fromData(shot->bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(240, 160));
    const std::optional<PendingAttachment> kept = screenshots.takePendingScreenshot();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->name, shot->name);
    EXPECT_EQ(kept->bytes, shot->bytes);
    EXPECT_FALSE(screenshots.pendingScreenshot().has_value());

    // A content that went away is no content.
    content.reset();
    EXPECT_FALSE(runTask(screenshots.capture()).has_value());
}

}  // namespace
}  // namespace calvora
