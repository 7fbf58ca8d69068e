#include "core/services/image_picker_service.h"

#include "core/services/file_picker.h"
#include "services_test_support.h"

#include "core/async/run_task.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <variant>

namespace calvora {
namespace {

using testing::Gate;

QByteArray encodeImage(int width, int height, const char* format, int quality = -1) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return buffer.data();
}

QSize sizeOf(const QByteArray& bytes) {
    return QImage::fromData(bytes).size();
}

// A picker whose answers the test lines up: a result or a platform error each.
class ScriptedPicker final : public ImagePickerPlatform {
public:
    using Answer = std::variant<std::optional<PickedImageFile>, ImagePickError>;
    std::deque<Answer> singleAnswers;
    QList<PickedImageFile> multiAnswer;
    std::optional<ImagePickError> multiError;
    QList<ImagePickOptions> singleCalls;
    QList<std::pair<ImagePickOptions, int>> multiCalls;
    Gate* holdOpen = nullptr;

    QCoro::Task<std::optional<PickedImageFile>> pickImage(ImagePickOptions options) override {
        singleCalls << options;
        if (holdOpen) {
            co_await holdOpen->wait();
        }
        Answer answer = singleAnswers.empty() ? Answer{std::optional<PickedImageFile>{}} : singleAnswers.front();
        if (!singleAnswers.empty()) {
            singleAnswers.pop_front();
        }
        if (auto* error = std::get_if<ImagePickError>(&answer)) {
            throw *error;
        }
        co_return std::get<std::optional<PickedImageFile>>(answer);
    }

    QCoro::Task<QList<PickedImageFile>> pickMultiImage(ImagePickOptions options, int limit) override {
        multiCalls << std::make_pair(options, limit);
        if (multiError) {
            throw *multiError;
        }
        co_return multiAnswer;
    }
};

PickedImageFile inMemory(const QString& path, const QByteArray& bytes) {
    return PickedImageFile{path, bytes};
}

TEST(ShrinkImage, FitsInsideTheLimitsKeepingProportions) {
    struct Case {
        const char* name;
        QSize source;
        const char* format;
        ImagePickOptions options;
        QSize expected;
    };
    const std::vector<Case> cases{
        {"wide picture to 2048", {4096, 1024}, "PNG", {2048, 2048, 85}, {2048, 512}},
        {"tall picture to 1024", {300, 3000}, "JPEG", {1024, 1024, 90}, {102, 1024}},
        {"only a width limit", {1000, 5000}, "PNG", {500, std::nullopt, std::nullopt}, {500, 2500}},
        {"within limits", {640, 480}, "PNG", {2048, 2048, 85}, {640, 480}},
    };
    for (const Case& c : cases) {
        const QByteArray source = encodeImage(c.source.width(), c.source.height(), c.format);
        const QByteArray shrunk = shrinkImageBytes(source, c.options);
        EXPECT_EQ(sizeOf(shrunk), c.expected) << c.name;
        QBuffer buffer;
        buffer.setData(shrunk);
        EXPECT_EQ(QImageReader(&buffer).format().toUpper(), QByteArray(c.format)) << c.name;
    }
}

TEST(ShrinkImage, UnchangedWhenNothingToDoOrNotAPicture) {
    const QByteArray png = encodeImage(100, 100, "PNG");
    EXPECT_EQ(shrinkImageBytes(png, {2048, 2048, 85}), png);  // PNG is not recompressed
    EXPECT_EQ(shrinkImageBytes("not an image", {10, 10, 50}), QByteArray("not an image"));
    const QByteArray jpeg = encodeImage(100, 100, "JPEG", 100);
    EXPECT_EQ(shrinkImageBytes(jpeg, {}), jpeg);
    EXPECT_LT(shrinkImageBytes(jpeg, {2048, 2048, 10}).size(), jpeg.size());  // recompressed
}

// File dialogs answering the test's files, held open while the test says.
class OneFileDialog final : public FileDialogPlatform {
public:
    QList<PlatformFile> files;
    QList<FilePickRequest> requests;
    Gate* holdOpen = nullptr;
    QCoro::Task<std::optional<QList<PlatformFile>>> pickFiles(FilePickRequest request) override {
        requests << request;
        if (holdOpen) {
            co_await holdOpen->wait();
        }
        co_return files;
    }
    QCoro::Task<std::optional<QString>> saveFile(QString) override { co_return std::nullopt; }
};

TEST(ImagePicker, MaximumOfOneOpensTheSingleDialogOtherwiseTheMultiDialog) {
    auto picker = std::make_shared<ScriptedPicker>();
    picker->singleAnswers.push_back(std::optional<PickedImageFile>(inMemory("/pics/one.jpg", "1")));
    ImagePickerService service(picker);
    const auto one = runTask(service.pickMultipleImages(1));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0], (PickedImage{"1", "one.jpg"}));
    ASSERT_EQ(picker->singleCalls.size(), 1);
    EXPECT_EQ(picker->singleCalls[0], (ImagePickOptions{2048, 2048, 85}));
    EXPECT_TRUE(picker->multiCalls.isEmpty());

    picker->multiAnswer = {inMemory("/p/a.jpg", "a"), inMemory("C:\\pics\\b.jpg", "b"), inMemory("/p/empty.jpg", ""),
                           inMemory("/p/c.jpg", "c"), inMemory("/p/d.jpg", "d")};
    const auto several = runTask(service.pickMultipleImages(4));
    ASSERT_EQ(picker->multiCalls.size(), 1);
    EXPECT_EQ(picker->multiCalls[0].second, 4);
    EXPECT_EQ(picker->multiCalls[0].first, (ImagePickOptions{2048, 2048, 85}));
    // The first four kept; the empty one among them left out; names after the last separator.
    EXPECT_EQ(several, (QList<PickedImage>{{"a", "a.jpg"}, {"b", "b.jpg"}, {"c", "c.jpg"}}));
}

TEST(ImagePicker, UnreadablePictureIsSkippedAndPlatformErrorGivesEmpty) {
    QTemporaryDir dir;
    const QString onDisk = dir.filePath(QStringLiteral("disk.jpg"));
    QFile file(onDisk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("disk bytes");
    file.close();
    auto picker = std::make_shared<ScriptedPicker>();
    picker->multiAnswer = {PickedImageFile{dir.filePath(QStringLiteral("gone.jpg")), std::nullopt},
                           PickedImageFile{onDisk, std::nullopt}};
    ImagePickerService service(picker);
    EXPECT_EQ(runTask(service.pickMultipleImages(5)), (QList<PickedImage>{{"disk bytes", "disk.jpg"}}));

    picker->multiError = ImagePickError(QStringLiteral("photo_access_denied"), QStringLiteral("denied"));
    EXPECT_TRUE(runTask(service.pickMultipleImages(5)).isEmpty());
}

TEST(ImagePicker, SecondSingleRequestWhileTheDialogIsOpenGivesNone) {
    Gate gate;
    auto picker = std::make_shared<ScriptedPicker>();
    picker->holdOpen = &gate;
    picker->singleAnswers.push_back(std::optional<PickedImageFile>(inMemory("/p/first.jpg", "first")));
    ProviderContainer container(
        {.overrides = {imagePickerServiceProvider.overrideWithValue(std::make_shared<ImagePickerService>(picker))}});
    // Two screens of one program reach the same picker, so they share its guard.
    const std::shared_ptr<ImagePickerService> first = container.read(imagePickerServiceProvider);
    const std::shared_ptr<ImagePickerService> second = container.read(imagePickerServiceProvider);

    std::optional<std::optional<PickedImage>> firstResult;
    auto driver = [&]() -> QCoro::Task<> {
        auto picking = first->pickImageAsBytes(nullptr);
        firstResult = co_await picking;
    };
    auto running = driver();
    ASSERT_TRUE(gate.isWaiting());
    EXPECT_TRUE(second->isPickInProgress());
    EXPECT_EQ(runTask(second->pickImageAsBytes(nullptr)), std::nullopt);
    EXPECT_EQ(picker->singleCalls.size(), 1);  // no second dialog

    gate.open();
    ASSERT_TRUE(firstResult.has_value());
    EXPECT_EQ(*firstResult, (PickedImage{"first", "first.jpg"}));
    EXPECT_FALSE(second->isPickInProgress());
}

TEST(ImagePicker, AnOpenDialogOfOneProgramDoesNotHoldUpAnother) {
    Gate gate;
    auto dialogs = std::make_shared<OneFileDialog>();
    dialogs->holdOpen = &gate;
    dialogs->files = {{QStringLiteral("/p/a.png"), "a.png", 0, QByteArray("a"), {}}};
    ProviderContainer held({.overrides = {fileDialogPlatformProvider.overrideWithValue(dialogs)}});
    ProviderContainer other({.overrides = {fileDialogPlatformProvider.overrideWithValue(dialogs)}});
    auto running = held.read(imagePickerServiceProvider)->pickImageAsBytes(nullptr);
    ASSERT_TRUE(gate.isWaiting());
    EXPECT_TRUE(held.read(imagePickerServiceProvider)->isPickInProgress());
    EXPECT_FALSE(other.read(imagePickerServiceProvider)->isPickInProgress());
    // The other program's pick opens its own dialog and gets its picture.
    dialogs->holdOpen = nullptr;
    EXPECT_EQ(runTask(other.read(imagePickerServiceProvider)->pickImageAsBytes(nullptr)), (PickedImage{"a", "a.png"}));
    EXPECT_EQ(dialogs->requests.size(), 2);
    gate.open();
}

TEST(ImagePicker, FlagIsClearedWhenThePickFails) {
    auto picker = std::make_shared<ScriptedPicker>();
    picker->singleAnswers.push_back(ImagePickError(QStringLiteral("camera_access_denied"), QStringLiteral("no")));
    ImagePickerService service(picker);
    EXPECT_THROW(runTask(service.pickImageAsBytes(nullptr)), ImagePickError);
    EXPECT_FALSE(service.isPickInProgress());
}

TEST(ImagePicker, ConversionFailureRetriesWithoutQualityThenWithoutSize) {
    struct Case {
        const char* name;
        std::vector<ScriptedPicker::Answer> answers;
        std::optional<PickedImage> expected;
        int calls;
    };
    const auto ok = std::optional<PickedImageFile>(inMemory("/p/x.jpg", "x"));
    const ImagePickError invalid(QStringLiteral("invalid_image"), QStringLiteral("bad"));
    const ImagePickError jpeg(QStringLiteral("other"),
                              QStringLiteral("Cannot load representation of type public.jpeg"));
    const ImagePickError concurrent(QStringLiteral("multiple_request"), QStringLiteral("busy"));
    const std::vector<Case> cases{
        {"second attempt succeeds", {invalid, ok}, PickedImage{"x", "x.jpg"}, 2},
        {"public.jpeg message counts too", {jpeg, ok}, PickedImage{"x", "x.jpg"}, 2},
        {"third attempt succeeds", {invalid, invalid, ok}, PickedImage{"x", "x.jpg"}, 3},
        {"all three fail: none", {invalid, invalid, concurrent}, std::nullopt, 3},
        {"concurrent request: none at once", {concurrent}, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        auto picker = std::make_shared<ScriptedPicker>();
        picker->singleAnswers.assign(c.answers.begin(), c.answers.end());
        ImagePickerService service(picker);
        EXPECT_EQ(runTask(service.pickImageAsBytes(nullptr)), c.expected) << c.name;
        ASSERT_EQ(picker->singleCalls.size(), c.calls) << c.name;
        const QList<ImagePickOptions> steps{{2048, 2048, 85}, {2048, 2048, std::nullopt}, {}};
        EXPECT_EQ(picker->singleCalls, steps.mid(0, c.calls)) << c.name;
    }
}

TEST(ImagePicker, EmptyPictureShowsUnreadableNotice) {
    QWidget view;
    QStringList notices;
    auto picker = std::make_shared<ScriptedPicker>();
    picker->singleAnswers.push_back(std::optional<PickedImageFile>(inMemory("/p/empty.heic", "")));
    ImagePickerService service(picker);
    service.setNotice([&](QWidget* shownOn, const QString& text) {
        EXPECT_EQ(shownOn, &view);
        notices << text;
    });
    EXPECT_EQ(runTask(service.pickImageAsBytes(&view)), std::nullopt);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("This photo could not be read")));
}

TEST(ImagePicker, ProfilePictureIsCroppedOrKeptWhenCropCancelled) {
    QWidget view;
    auto picker = std::make_shared<ScriptedPicker>();
    int crops = 0;
    bool cancel = false;
    ImagePickerService service(picker);
    service.setProfileCropper([&](QWidget*, QByteArray bytes) -> QCoro::Task<std::optional<QByteArray>> {
        ++crops;
        if (cancel) {
            co_return std::nullopt;
        }
        co_return bytes + "-cropped";
    });
    picker->singleAnswers.push_back(std::optional<PickedImageFile>(inMemory("/p/me.jpg", "me")));
    picker->singleAnswers.push_back(std::optional<PickedImageFile>(inMemory("/p/me.jpg", "me")));
    EXPECT_EQ(runTask(service.pickAndCropProfileImage(&view)), QByteArray("me-cropped"));
    EXPECT_EQ(picker->singleCalls.value(0), (ImagePickOptions{1024, 1024, 90}));
    cancel = true;
    EXPECT_EQ(runTask(service.pickAndCropProfileImage(&view)), QByteArray("me"));
    EXPECT_EQ(crops, 2);
}

TEST(ImagePicker, GoneViewGivesNothing) {
    auto picker = std::make_shared<ScriptedPicker>();
    ImagePickerService service(picker);
    EXPECT_TRUE(runTask(service.pickImagesWithSource(nullptr)).isEmpty());
    EXPECT_TRUE(picker->multiCalls.isEmpty());
    QWidget view;
    picker->multiAnswer = {inMemory("/p/a.jpg", "a")};
    EXPECT_EQ(runTask(service.pickImagesWithSource(&view, 3)).size(), 1);
    EXPECT_EQ(picker->multiCalls.value(0).second, 3);
    EXPECT_FALSE(ImagePickerService::isCameraAvailable());
}

TEST(DesktopImagePicker, ShrinksChosenPicturesAndHonoursTheLimit) {
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.png"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodeImage(3000, 1500, "PNG"));
    file.close();
    auto dialogs = std::make_shared<OneFileDialog>();
    dialogs->files = {{big, "big.png", 0, std::nullopt, {}},
                      {big, "big.png", 0, std::nullopt, {}},
                      {big, "big.png", 0, std::nullopt, {}}};
    ImagePickerService service(desktopImagePicker(dialogs));  // the desktop picker reads and shrinks what was chosen
    const auto pictures = runTask(service.pickMultipleImages(2));
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(sizeOf(pictures[0].bytes), QSize(2048, 1024));
    EXPECT_EQ(pictures[0].name, QStringLiteral("big.png"));
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].type, FilePickType::Image);
    EXPECT_TRUE(dialogs->requests[0].allowMultiple);
}

}  // namespace
}  // namespace calvora
