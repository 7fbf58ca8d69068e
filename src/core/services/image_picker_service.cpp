#include "core/services/image_picker_service.h"
#include "core/async/detach.h"

#include "core/services/file_picker.h"
#include "core/services/service_texts.h"
#include "core/services/services_log.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <limits>

namespace calvora {

namespace {

QString describeImageError(const std::exception_ptr& error) {
    return QString::fromStdString(describeError(error));
}

// Reads a picked picture's bytes: from memory when the picker holds them, else from its
// file. Throws FileAccessError.
QByteArray readPickedImage(const PickedImageFile& file) {
    if (file.bytes) {
        return *file.bytes;
    }
    return readWholeFile(file.path);
}

class DesktopImagePicker final : public ImagePickerPlatform {
public:
    explicit DesktopImagePicker(std::shared_ptr<FileDialogPlatform> dialogs) : m_dialogs(std::move(dialogs)) {}

    QCoro::Task<std::optional<PickedImageFile>> pickImage(ImagePickOptions options) override {
        auto picking = pick(options, false, 1);
        QList<PickedImageFile> files = co_await picking;
        if (files.isEmpty()) {
            co_return std::nullopt;
        }
        co_return files.first();
    }

    QCoro::Task<QList<PickedImageFile>> pickMultiImage(ImagePickOptions options, int limit) override {
        auto picking = pick(options, true, limit);
        co_return co_await picking;
    }

private:
    QCoro::Task<QList<PickedImageFile>> pick(ImagePickOptions options, bool multiple, int limit) {
        const std::shared_ptr<FileDialogPlatform> dialogs = m_dialogs ? m_dialogs : desktopFileDialogs();
        auto asking = dialogs->pickFiles(FilePickRequest{FilePickType::Image, {}, multiple});
        const std::optional<QList<PlatformFile>> chosen = co_await asking;
        QList<PickedImageFile> files;
        if (!chosen) {
            co_return files;
        }
        for (const PlatformFile& file : *chosen) {
            if (limit > 0 && files.size() >= limit) {
                break;
            }
            PickedImageFile picked{file.path, std::nullopt};
            try {
                picked.bytes = shrinkImageBytes(file.bytes ? *file.bytes : readWholeFile(file.path), options);
            } catch (const FileAccessError&) {
                // Left without bytes: the service reads the file itself and reports it.
            }
            files.append(std::move(picked));
        }
        co_return files;
    }

    std::shared_ptr<FileDialogPlatform> m_dialogs;
};

}  // namespace

std::shared_ptr<ImagePickerPlatform> desktopImagePicker(std::shared_ptr<FileDialogPlatform> dialogs) {
    return std::make_shared<DesktopImagePicker>(std::move(dialogs));
}

QByteArray shrinkImageBytes(const QByteArray& bytes, const ImagePickOptions& options) {
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
        return bytes;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return bytes;
    }
    const bool isJpeg = format == "jpeg" || format == "jpg";
    const bool tooWide = options.maxWidth && *options.maxWidth > 0 && image.width() > *options.maxWidth;
    const bool tooTall = options.maxHeight && *options.maxHeight > 0 && image.height() > *options.maxHeight;
    const bool recompress = isJpeg && options.imageQuality && *options.imageQuality < 100;
    if (!tooWide && !tooTall && !recompress) {
        return bytes;
    }
    if (tooWide || tooTall) {
        constexpr int unlimited = std::numeric_limits<int>::max();
        const QSize box(options.maxWidth && *options.maxWidth > 0 ? *options.maxWidth : unlimited,
                        options.maxHeight && *options.maxHeight > 0 ? *options.maxHeight : unlimited);
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, format);
    if (isJpeg && options.imageQuality) {
        writer.setQuality(std::clamp(*options.imageQuality, 0, 100));
    }
    if (!writer.write(image)) {
        return bytes;
    }
    return output.data();
}

QString pickedImageName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QCoro::Task<bool> ensurePhotoLibraryAccess() {
    co_return true;
}

ImagePickerService::ImagePickerService(std::shared_ptr<ImagePickerPlatform> platform)
    : m_platform(std::move(platform)) {
    if (!m_platform) {
        m_platform = desktopImagePicker();
    }
}

void ImagePickerService::setNotice(Notice notice) {
    m_shared->notice = std::move(notice);
}

void ImagePickerService::setProfileCropper(ProfileCropper cropper) {
    m_shared->cropper = std::move(cropper);
}

bool ImagePickerService::isPickInProgress() const {
    return m_shared->pickInProgress;
}

QCoro::Task<QList<PickedImage>> ImagePickerService::pickImagesWithSource(QWidget* view, int maxImages) {
    const QPointer<QWidget> guard(view);
    const std::shared_ptr<ImagePickerPlatform> platform = m_platform;
    if (!guard) {
        co_return QList<PickedImage>{};
    }
    auto access = ensurePhotoLibraryAccess();
    if (!co_await access) {
        co_return QList<PickedImage>{};
    }
    auto picking = pickMultiple(platform, maxImages);
    co_return co_await picking;
}

QCoro::Task<QList<PickedImage>> ImagePickerService::pickMultipleImages(int maxImages) {
    return pickMultiple(m_platform, maxImages);
}

QCoro::Task<QList<PickedImage>> ImagePickerService::pickMultiple(std::shared_ptr<ImagePickerPlatform> platform,
                                                                 int maxImages) {
    const ImagePickOptions options{kUploadMaxSize, kUploadMaxSize, kUploadQuality};
    QList<PickedImageFile> files;
    try {
        if (maxImages >= 2) {
            auto picking = platform->pickMultiImage(options, maxImages);
            files = co_await picking;
        } else {
            auto picking = platform->pickImage(options);
            std::optional<PickedImageFile> one = co_await picking;
            if (one) {
                files.append(std::move(*one));
            }
        }
    } catch (const ImagePickError& error) {
        logServicesDebug(QStringLiteral("Error picking multiple images: ") + QString::fromUtf8(error.what()));
        co_return QList<PickedImage>{};
    }
    QList<PickedImage> pictures;
    const qsizetype count = std::min<qsizetype>(files.size(), std::max(maxImages, 1));
    for (qsizetype i = 0; i < count; ++i) {
        const PickedImageFile& file = files.at(i);
        const QString name = pickedImageName(file.path);
        try {
            QByteArray bytes = readPickedImage(file);
            if (bytes.isEmpty()) {
                continue;
            }
            pictures.append(PickedImage{std::move(bytes), name});
        } catch (...) {
            logServicesDebug(
                QStringLiteral("Error reading image %1: %2").arg(name, describeImageError(std::current_exception())));
        }
    }
    co_return pictures;
}

QCoro::Task<std::optional<PickedImageFile>> ImagePickerService::pickImageWithRetry(
    std::shared_ptr<ImagePickerPlatform> platform, std::shared_ptr<Shared> shared, int quality, int maxHeight,
    int maxWidth) {
    if (shared->pickInProgress) {
        co_return std::nullopt;
    }
    shared->pickInProgress = true;
    std::optional<PickedImageFile> result;
    std::exception_ptr failure;
    try {
        auto picking = pickImageInternal(platform, ImagePickOptions{maxWidth, maxHeight, quality});
        result = co_await picking;
    } catch (...) {
        failure = std::current_exception();
    }
    shared->pickInProgress = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

QCoro::Task<std::optional<PickedImageFile>> ImagePickerService::pickImageInternal(
    std::shared_ptr<ImagePickerPlatform> platform, ImagePickOptions options) {
    std::optional<ImagePickError> first;
    try {
        auto picking = platform->pickImage(options);
        co_return co_await picking;
    } catch (const ImagePickError& error) {
        first = error;
    }
    if (first->code() == QLatin1String("multiple_request")) {
        logServicesDebug(QStringLiteral("Image pick superseded by concurrent request: ") +
                         QString::fromUtf8(first->what()));
        co_return std::nullopt;
    }
    if (first->code() != QLatin1String("invalid_image") && !first->message().contains(QLatin1String("public.jpeg"))) {
        throw *first;
    }
    // The picture could not be converted: ask again without recompression, then
    // without any resizing.
    logServicesDebug(QStringLiteral("iOS image conversion failed, retrying without quality compression: ") +
                     QString::fromUtf8(first->what()));
    std::optional<ImagePickError> second;
    try {
        auto picking = platform->pickImage(ImagePickOptions{options.maxWidth, options.maxHeight, std::nullopt});
        co_return co_await picking;
    } catch (const ImagePickError& error) {
        second = error;
    }
    logServicesDebug(QStringLiteral("Retry also failed: ") + QString::fromUtf8(second->what()));
    std::exception_ptr last;
    try {
        auto picking = platform->pickImage(ImagePickOptions{});
        co_return co_await picking;
    } catch (...) {
        last = std::current_exception();
    }
    logServicesDebug(QStringLiteral("Final attempt failed: ") + describeImageError(last));
    co_return std::nullopt;
}

QCoro::Task<std::optional<PickedImage>> ImagePickerService::pickImageAsBytes(QWidget* view) {
    const QPointer<QWidget> guard(view);
    const std::shared_ptr<ImagePickerPlatform> platform = m_platform;
    const std::shared_ptr<Shared> shared = m_shared;
    auto picking = pickImageWithRetry(platform, shared, kUploadQuality, kUploadMaxSize, kUploadMaxSize);
    std::optional<PickedImageFile> file = co_await picking;
    if (!file) {
        co_return std::nullopt;
    }
    QByteArray bytes = readPickedImage(*file);
    if (!bytes.isEmpty()) {
        co_return PickedImage{std::move(bytes), pickedImageName(file->path)};
    }
    if (guard && shared->notice) {
        shared->notice(guard.data(), serviceText(&AppLocalizations::photoUnreadable));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> ImagePickerService::pickAndCropProfileImage(QWidget* view) {
    const QPointer<QWidget> guard(view);
    const std::shared_ptr<ImagePickerPlatform> platform = m_platform;
    const std::shared_ptr<Shared> shared = m_shared;
    auto picking = pickImageWithRetry(platform, shared, kProfileQuality, kProfileMaxSize, kProfileMaxSize);
    std::optional<PickedImageFile> file = co_await picking;
    if (!file || !guard) {
        co_return std::nullopt;
    }
    QByteArray bytes = readPickedImage(*file);
    const ProfileCropper cropper = shared->cropper;
    if (!guard || !cropper) {
        co_return bytes;
    }
    auto cropping = cropper(guard.data(), bytes);
    std::optional<QByteArray> cropped = co_await cropping;
    co_return cropped ? std::move(*cropped) : bytes;
}

}  // namespace calvora
