#include "presentation/common/controls/camera_capture.h"
#include "presentation/common/controls/controls_texts.h"
#include "presentation/common/controls/file_drop_zone.h"
#include "presentation/common/controls/file_list_item.h"
#include "presentation/common/controls/filter_chip_group.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/common/dialogs/app_popup_menu_item.h"

#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_application.h"
#include "l10n/localization_scope.h"
#include "l10n/text_checks.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/views/program_asset_root.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace calvora {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope_ = std::make_unique<LocalizationScope>(Locale(QStringLiteral("en"), QStringLiteral("US")));
        host_ = std::make_unique<QWidget>();
        applyTheme(host_.get(), AppTheme::lightTheme());
        host_->resize(800, 600);
        host_->show();
    }
    void TearDown() override {
        host_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope_.reset();
    }

    std::unique_ptr<LocalizationScope> scope_;
    std::unique_ptr<QWidget> host_;
};

TEST_F(ControlsTest, FileTypeIconsAndColours) {
    const std::vector<std::tuple<QString, AppIcon, QRgb>> cases = {
        {QStringLiteral("image/png"), AppIcon::image, 0xFF00897B},
        {QStringLiteral("application/pdf"), AppIcon::pictureAsPdf, 0xFFE53935},
        {QStringLiteral("video/mp4"), AppIcon::videocam, 0xFFFB8C00},
        {QStringLiteral("application/vnd.ms-excel"), AppIcon::description, 0xFF1E88E5},
        {QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
         AppIcon::description, 0xFF1E88E5},
        {QStringLiteral("text/plain"), AppIcon::insertDriveFile, 0xFF757575},
        {QString(), AppIcon::insertDriveFile, 0xFF757575},
    };
    for (const auto& [mime, icon, colour] : cases) {
        SCOPED_TRACE(mime.toStdString());
        const FileTypeLook look = fileIconAndColor(mime);
        EXPECT_EQ(look.icon, icon);
        EXPECT_EQ(look.color.rgba(), colour);
    }
}

TEST_F(ControlsTest, FileRowNamesAndActions) {
    EXPECT_EQ(FileListItem::displayName(Json{{"original_name", "plan.pdf"}}), QStringLiteral("plan.pdf"));
    EXPECT_EQ(FileListItem::displayName(Json{{"filename", "a.png"}, {"original_name", "b.png"}}),
              QStringLiteral("b.png"));
    EXPECT_EQ(FileListItem::displayName(Json::object()), QStringLiteral("File"));
    EXPECT_EQ(FileListItem::displayName(Json{{"name", nullptr}}), QStringLiteral("File"));

    int taps = 0;
    int longPresses = 0;
    auto* row = new FileListItem(
        Json{{"name", "kitchen.jpg"}, {"mime_type", "image/jpeg"}, {"human_size", "2.1 MB"}}, [&] { ++taps; },
        [&] { ++longPresses; }, host_.get());
    row->resize(400, 64);
    row->show();
    EXPECT_EQ(row->subtitleLabel()->text(), QStringLiteral("2.1 MB"));
    EXPECT_EQ(row->look().icon, AppIcon::image);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    QTest::mousePress(row, Qt::LeftButton);
    QTest::qWait(FileListItem::kLongPressMs + 100);
    QTest::mouseRelease(row, Qt::LeftButton);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(ControlsTest, FilterChipsWithAnAllChip) {
    std::vector<std::optional<QString>> chosen;
    FilterChipGroup* group = nullptr;
    group = new FilterChipGroup(
        {{QStringLiteral("slab"), QStringLiteral("Slab")},
         {QStringLiteral("remnant"), QStringLiteral("Remnant"), AppIcon::image}},
        std::nullopt,
        [&](const std::optional<QString>& v) {
            chosen.push_back(v);
            group->setSelected(v);
        },
        QStringLiteral("All"), host_.get());
    group->show();
    ASSERT_EQ(group->chips().size(), 3);
    EXPECT_TRUE(group->allChip()->isChecked());
    QTest::mouseClick(group->chips()[2], Qt::LeftButton);
    EXPECT_EQ(chosen.back(), std::optional(QStringLiteral("remnant")));
    EXPECT_TRUE(group->chips()[2]->isChecked());
    EXPECT_FALSE(group->allChip()->isChecked());
    EXPECT_FALSE(group->chips()[2]->icon().isNull());
    // Choosing the selected chip again selects nothing: "All" again.
    QTest::mouseClick(group->chips()[2], Qt::LeftButton);
    EXPECT_EQ(chosen.back(), std::nullopt);
    EXPECT_TRUE(group->allChip()->isChecked());
}

TEST_F(ControlsTest, FilterChipsWithoutAnAllChipKeepTheSelection) {
    std::vector<std::optional<QString>> chosen;
    auto* group = new FilterChipGroup(
        {{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("b"), QStringLiteral("B")}}, QStringLiteral("a"),
        [&](const std::optional<QString>& v) { chosen.push_back(v); }, std::nullopt, host_.get());
    group->show();
    EXPECT_EQ(group->allChip(), nullptr);
    QTest::mouseClick(group->chips()[0], Qt::LeftButton);
    EXPECT_EQ(chosen.back(), std::optional(QStringLiteral("a")));
    EXPECT_TRUE(group->chips()[0]->isChecked());
}

TEST_F(ControlsTest, DropZoneAcceptsReadableFilesWithAllowedExtensions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    };
    QMimeData data;
    data.setUrls({write(QStringLiteral("plan.PDF"), "pdf"), write(QStringLiteral("notes.txt"), "txt"),
                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.pdf"))),
                  write(QStringLiteral("noext"), "x")});
    FileDropZone zone(new QLabel(QStringLiteral("files")), {},
                      {.allowedExtensions = QSet<QString>{QStringLiteral("pdf")}});
    const QList<DroppedFile> accepted = zone.acceptedFiles(&data);
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].name, QStringLiteral("plan.PDF"));
    EXPECT_EQ(accepted[0].bytes, QByteArray("pdf"));

    FileDropZone any(new QLabel(QStringLiteral("files")), {});
    EXPECT_EQ(any.acceptedFiles(&data).size(), 3);
    EXPECT_EQ(any.overlayLabel(), QStringLiteral("Drop files here"));
    FileDropZone labelled(new QLabel, {}, {.label = QStringLiteral("Drop the DXF")});
    EXPECT_EQ(labelled.overlayLabel(), QStringLiteral("Drop the DXF"));
}

TEST_F(ControlsTest, DropZoneShowsItsCoverWhileDraggingAndDeliversTheDrop) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    QList<DroppedFile> dropped;
    auto* zone = new FileDropZone(
        new QLabel(QStringLiteral("files")), [&](const QList<DroppedFile>& files) { dropped = files; }, {},
        host_.get());
    zone->resize(300, 200);
    zone->show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file.fileName())});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    EXPECT_TRUE(zone->isDraggingOver());
    ASSERT_NE(zone->overlay(), nullptr);
    EXPECT_EQ(zone->overlay()->geometry(), zone->rect());
    EXPECT_TRUE(zone->overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &drop);
    EXPECT_FALSE(zone->isDraggingOver());
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0].name, QStringLiteral("a.png"));

    zone->setZoneEnabled(false);
    QDragEnterEvent again(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &again);
    EXPECT_FALSE(zone->isDraggingOver());
}

TEST_F(ControlsTest, SocialButtonIgnoresPressesWhileLoading) {
    int presses = 0;
    auto* button =
        new GoogleSignInButton([&] { ++presses; }, true, QStringLiteral("Continue with Google"), host_.get());
    button->show();
    button->resize(600, button->sizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(button->provider(), SocialProvider::google);
    EXPECT_EQ(button->button()->height(), 48);
    EXPECT_EQ(button->button()->width(), SocialSignInButton::kMaxWidth);
    QTest::mouseClick(button->button(), Qt::LeftButton);
    EXPECT_EQ(presses, 0);
    button->setLoading(false);
    QTest::mouseClick(button->button(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    // No logo file next to the test program: the "G" stands in.
    EXPECT_FALSE(button->hasLogoImage());
}

// The Google logo is read under the asset root of the button's container: a program given
// a directory with the logo shows it, a window of no container keeps the stand-in.
TEST_F(ControlsTest, SocialButtonReadsTheLogoUnderItsContainersAssetRoot) {
    QTemporaryDir assets;
    ASSERT_TRUE(assets.isValid());
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("assets/icons/social")));
    QFile logo(QDir(assets.path()).filePath(QString::fromLatin1(SocialSignInButton::kGoogleLogoAsset)));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(
        "<svg xmlns='http://www.w3.org/2000/svg' width='18' height='18'>"
        "<rect width='18' height='18' fill='#4285f4'/></svg>");
    logo.close();

    ProviderContainer container{
        ContainerOptions{.overrides = {programAssetRootProvider.overrideWithValue(assets.path())}}};
    attachContainer(host_.get(), container);
    auto* withRoot = new GoogleSignInButton([] {}, false, QStringLiteral("Continue with Google"), host_.get());
    EXPECT_TRUE(withRoot->hasLogoImage());

    QWidget elsewhere;
    auto* withoutRoot = new GoogleSignInButton([] {}, false, QStringLiteral("Continue with Google"), &elsewhere);
    EXPECT_FALSE(withoutRoot->hasLogoImage()) << "another window does not read this program's assets";
    host_.reset();
}

TEST_F(ControlsTest, PopupEntryDisabledKeepsItsHeight) {
    QMenu menu(host_.get());
    AppPopupMenuItem* off = AppPopupMenuItem::add(&menu, AppIcon::edit, QStringLiteral("Edit"), QStringLiteral("edit"),
                                                  std::nullopt, false);
    AppPopupMenuItem* gone = AppPopupMenuItem::addDestructive(&menu, AppIcon::deleteOutline, QStringLiteral("Delete"),
                                                              QStringLiteral("delete"));
    menu.show();
    EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(gone->isEnabled());
    EXPECT_TRUE(gone->isDestructive());
    EXPECT_EQ(gone->data().toString(), QStringLiteral("delete"));
    EXPECT_EQ(menu.actionGeometry(off).height(), AppPopupMenuItem::kHeight);
    EXPECT_EQ(menu.actionGeometry(gone).height(), AppPopupMenuItem::kHeight);
    // A disabled entry cannot be chosen.
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(off).center());
    EXPECT_EQ(menu.activeAction(), nullptr);
}

TEST_F(ControlsTest, CameraPageSaysSoWithoutACameraAndClosesWithoutAPhoto) {
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    auto photo = DesktopCameraCaptureScreen::capture(host_.get());
    auto* screen = host_->findChild<DesktopCameraCaptureScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state(), DesktopCameraCaptureScreen::State::unavailable);
    EXPECT_EQ(screen->messageLabel()->text(), QStringLiteral("No camera is available on this computer."));
    auto* page = host_->findChild<CameraCaptureScaffold*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("Take Photo"));
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(photo)), std::nullopt);
}

TEST_F(ControlsTest, CameraPageDeliversAPhotoAsJpeg) {
    auto photo = DesktopCameraCaptureScreen::capture(host_.get());
    auto* screen = host_->findChild<DesktopCameraCaptureScreen*>();
    ASSERT_NE(screen, nullptr);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    screen->deliverPhoto(image);
    const std::optional<QByteArray> jpeg = runTask(std::move(photo));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_TRUE(jpeg->startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(*jpeg).size(), QSize(64, 48));
}

TEST_F(ControlsTest, ControlTextsHaveAllFourLanguages) {
    EXPECT_EQ(findTextProblems(ControlsTexts::entries()), QStringList());
}

}  // namespace
}  // namespace calvora
