#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/scaffold/image_crop_screen.h"
#include "platform/views/windows_update_dialog.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

// An update service whose download and installation the test settles by hand.
struct FakeUpdates {
    UpdateDialogService::Progress progress;
    std::optional<std::optional<QString>> downloadResult;
    std::optional<bool> installResult;
    int downloads = 0;
    QStringList installs;

    UpdateDialogService service() {
        UpdateDialogService s;
        s.download = [this](UpdateInfo, UpdateDialogService::Progress p) -> QCoro::Task<std::optional<QString>> {
            ++downloads;
            progress = std::move(p);
            downloadResult.reset();
            while (!downloadResult) {
                QCoro::Task<> tick = delay(Milliseconds(1));
                co_await std::move(tick);
            }
            std::optional<QString> result = *downloadResult;
            co_return result;
        };
        s.install = [this](QString file) -> QCoro::Task<bool> {
            installs << file;
            const bool ok = installResult.value_or(false);
            co_return ok;
        };
        return s;
    }
};

UpdateInfo release(bool notes, bool size) {
    UpdateInfo info;
    info.tagName = QStringLiteral("2.5.0");
    if (notes) {
        info.body = QStringLiteral("Faster slab layout");
    }
    if (size) {
        info.size = 1572864;
    }
    return info;
}

TEST(WindowsUpdateDialog, ShowsOnlyWhatTheReleaseHas) {
    FakeUpdates fake;
    WindowsUpdateDialog bare(release(false, false), fake.service());
    EXPECT_EQ(bare.versionLabel()->text(), QStringLiteral("Version 2.5.0 is available"));
    EXPECT_EQ(bare.notesLabel(), nullptr);
    EXPECT_EQ(bare.sizeLabel(), nullptr);
    EXPECT_TRUE(bare.progressBar()->isHidden());
    EXPECT_TRUE(bare.errorLabel()->isHidden());
    EXPECT_FALSE(bare.laterButton()->isHidden());
    EXPECT_FALSE(bare.downloadButton()->isHidden());
    EXPECT_TRUE(bare.installButton()->isHidden());

    WindowsUpdateDialog full(release(true, true), fake.service());
    ASSERT_NE(full.notesLabel(), nullptr);
    ASSERT_NE(full.sizeLabel(), nullptr);
    EXPECT_EQ(full.sizeLabel()->text(), QStringLiteral("Download size: 1.5 MB"));
    EXPECT_EQ(WindowsUpdateDialog::contentWidthFor(599), 400);
    EXPECT_EQ(WindowsUpdateDialog::contentWidthFor(600), 520);
}

TEST(WindowsUpdateDialog, DownloadProgressFailureAndRetry) {
    FakeUpdates fake;
    WindowsUpdateDialog dialog(release(true, true), fake.service());
    QCoro::Task<> first = dialog.downloadAndInstall();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isDownloading());
    EXPECT_TRUE(dialog.laterButton()->isHidden());
    EXPECT_TRUE(dialog.downloadButton()->isHidden());
    fake.progress(456, 1000);
    EXPECT_EQ(dialog.progressLabel()->text(), QStringLiteral("Downloading... 46%"));
    fake.progress(10, 0);  // no length from the server: the bar stays
    EXPECT_DOUBLE_EQ(dialog.progress(), 0.456);
    fake.downloadResult = std::optional<QString>();
    runTask(std::move(first), {.timeLimit = std::chrono::seconds(5)});
    EXPECT_FALSE(dialog.isDownloading());
    EXPECT_EQ(dialog.error(), QStringLiteral("Download failed. Please try again."));
    EXPECT_FALSE(dialog.downloadButton()->isHidden());

    // A new download clears the earlier failure.
    QCoro::Task<> second = dialog.downloadAndInstall();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.error(), std::nullopt);
    EXPECT_TRUE(dialog.errorLabel()->isHidden());
    fake.installResult = false;
    fake.downloadResult = std::optional<QString>(QStringLiteral("/tmp/Calvora-2.5.0-Setup.exe"));
    runTask(std::move(second), {.timeLimit = std::chrono::seconds(5)});
    EXPECT_EQ(fake.installs, QStringList{"/tmp/Calvora-2.5.0-Setup.exe"});
    EXPECT_EQ(dialog.error(), QStringLiteral("Installation failed. Please try again."));
    EXPECT_FALSE(dialog.installButton()->isHidden());
    EXPECT_FALSE(dialog.downloadButton()->isHidden());
}

TEST(WindowsUpdateDialog, SuccessfulHandOverClosesTheDialog) {
    FakeUpdates fake;
    fake.installResult = true;
    QWidget window;
    window.resize(900, 700);
    window.show();
    QCoro::Task<> shown = WindowsUpdateDialog::show(&window, release(false, true), fake.service());
    QCoreApplication::processEvents();
    Navigator* navigator = Navigator::of(&window, true);
    ASSERT_NE(navigator->topRoute(), nullptr);
    auto* dialog = qobject_cast<WindowsUpdateDialog*>(navigator->topRoute()->content());
    ASSERT_NE(dialog, nullptr);
    QCoro::Task<> download = dialog->downloadAndInstall();
    fake.downloadResult = std::optional<QString>(QStringLiteral("/tmp/setup.exe"));
    runTask(std::move(download), {.timeLimit = std::chrono::seconds(5)});
    runTask(std::move(shown), {.timeLimit = std::chrono::seconds(5)});
    EXPECT_EQ(fake.installs.size(), 1);
}

QByteArray pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QSize decodedSize(const QByteArray& bytes) {
    return QImage::fromData(bytes).size();
}

TEST(ImageCrop, FrameAndOutputSizes) {
    // A 400 × 300 picture fitted into an 800 × 600 area: twice the size; a ratio 1 frame
    // covers 600 × 600 of it, 300 × 300 picture pixels.
    CropGeometry square = CropGeometry::fitted({400, 300}, {0, 0, 800, 600}, 1.0);
    EXPECT_EQ(square.frame, QRectF(100, 0, 600, 600));
    EXPECT_EQ(square.cropRect(), QRect(50, 0, 300, 300));
    // Free ratio: the whole picture.
    EXPECT_EQ(CropGeometry::fitted({400, 300}, {0, 0, 800, 600}, std::nullopt).cropRect(), QRect(0, 0, 400, 300));
    // 16:9 on a tall picture.
    EXPECT_EQ(CropGeometry::fitted({300, 600}, {0, 0, 300, 600}, 16.0 / 9).cropRect().size(), QSize(300, 169));
    // Zooming in twice halves what the frame covers.
    square.zoom(2, square.frame.center(), square.scale);
    EXPECT_EQ(square.cropRect().size(), QSize(150, 150));
    // The picture never uncovers the frame.
    square.pan({5000, 0});
    EXPECT_EQ(square.cropRect().left(), 0);
}

TEST(ImageCrop, CircleIsRoundWithRatioOneAndLockKeepsTheFrame) {
    EXPECT_EQ(ImageCropOptions({.aspectRatio = 2.0, .isCircleCrop = true}).frameRatio(), 1.0);
    ImageCropArea locked(pngOf(400, 300), {.aspectRatio = 1.5, .lockAspectRatio = true});
    locked.resize(832, 632);
    locked.show();
    const QRectF before = locked.geometryState().frame;
    locked.dragCornerTo(2, before.bottomRight() - QPointF(100, 100));
    EXPECT_EQ(locked.geometryState().frame, before);
    locked.zoomBy(2, before.center());
    EXPECT_GT(locked.geometryState().scale, 1.9);

    ImageCropArea free(pngOf(400, 300), {});
    free.resize(832, 632);
    free.show();
    const QRectF start = free.geometryState().frame;
    free.dragCornerTo(2, start.bottomRight() - QPointF(200, 50));
    EXPECT_EQ(free.geometryState().frame.size(), start.size() - QSizeF(200, 50));
    ASSERT_TRUE(free.crop().has_value());
    EXPECT_EQ(decodedSize(*free.crop()), QSize(300, 275));
}

TEST(ImageCrop, DoneCropsOnceAndCloseGivesNothing) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    QCoro::Task<std::optional<QByteArray>> cropping =
        ImageCropScreen::show(&window, pngOf(400, 300), {.isCircleCrop = true});
    QCoreApplication::processEvents();
    auto* screen = qobject_cast<ImageCropScreen*>(Navigator::of(&window, true)->topRoute()->content());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleText(), QStringLiteral("Adjust profile photo"));
    screen->onCrop();
    screen->onCrop();
    EXPECT_EQ(screen->cropsStarted(), 1);
    const std::optional<QByteArray> cropped = runTask(std::move(cropping), {.timeLimit = std::chrono::seconds(5)});
    ASSERT_TRUE(cropped.has_value());
    const QSize size = decodedSize(*cropped);
    EXPECT_EQ(size.width(), size.height());

    QCoro::Task<std::optional<QByteArray>> cancelled = ImageCropScreen::show(&window, pngOf(200, 200));
    QCoreApplication::processEvents();
    screen = qobject_cast<ImageCropScreen*>(Navigator::of(&window, true)->topRoute()->content());
    EXPECT_EQ(screen->titleText(), QStringLiteral("Crop image"));
    screen->closeButton()->click();
    EXPECT_EQ(runTask(std::move(cancelled), {.timeLimit = std::chrono::seconds(5)}), std::nullopt);

    // An unreadable picture leaves the area empty and Done gives nothing.
    ImageCropScreen broken(QByteArray("not a picture"), {});
    EXPECT_FALSE(broken.cropArea()->hasImage());
    EXPECT_EQ(broken.cropArea()->crop(), std::nullopt);
}

}  // namespace
}  // namespace calvora
