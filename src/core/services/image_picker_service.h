#pragma once

#include "core/services/file_picker.h"
#include "core/state/providers.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace calvora {

// A chosen picture: the encoded image file and its file name.
struct PickedImage {
    QByteArray bytes;
    QString name;

    bool operator==(const PickedImage&) const = default;
};

// How the picker is asked to shrink a picture on the way in.
struct ImagePickOptions {
    std::optional<int> maxWidth;
    std::optional<int> maxHeight;
    std::optional<int> imageQuality;  // JPEG quality 0..100

    bool operator==(const ImagePickOptions&) const = default;
};

// A picture as the platform picker hands it over: its path and, when it holds them
// already, its bytes.
struct PickedImageFile {
    QString path;
    std::optional<QByteArray> bytes;
};

// A failure the platform picker reports with a code ("multiple_request",
// "invalid_image", ...).
class ImagePickError : public std::runtime_error {
public:
    ImagePickError(QString code, QString message)
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
          m_code(std::move(code)),
          m_message(std::move(message)) {}
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// The platform's picture picker. The desktop form is the file dialog limited to
// pictures; it shrinks each picture as asked (shrinkImageBytes).
class ImagePickerPlatform {
public:
    virtual ~ImagePickerPlatform() = default;
    // One picture, or none when nothing was chosen.
    virtual QCoro::Task<std::optional<PickedImageFile>> pickImage(ImagePickOptions options) = 0;
    // Several pictures, at most `limit`; empty when nothing was chosen.
    virtual QCoro::Task<QList<PickedImageFile>> pickMultiImage(ImagePickOptions options, int limit) = 0;
};

// The desktop picker over the given dialogs (the desktop's own file dialogs when null).
std::shared_ptr<ImagePickerPlatform> desktopImagePicker(std::shared_ptr<FileDialogPlatform> dialogs = nullptr);

// Fits a picture inside the maximum width and height (keeping its proportions and its
// orientation) and re-encodes JPEG pictures at the quality given. Pictures already
// within the limits and not to be recompressed, pictures Qt cannot decode and formats
// it cannot write come back unchanged.
QByteArray shrinkImageBytes(const QByteArray& bytes, const ImagePickOptions& options);

// Lets the user choose pictures. The program keeps one (imagePickerServiceProvider), so
// the single-picture pick is guarded by one flag for the whole program: a second request
// while a dialog is open gives none at once instead of a second dialog.
class ImagePickerService {
public:
    // Upload pictures: 2048 x 2048 at quality 85. Profile pictures: 1024 x 1024 at 90.
    static constexpr int kUploadMaxSize = 2048;
    static constexpr int kUploadQuality = 85;
    static constexpr int kProfileMaxSize = 1024;
    static constexpr int kProfileQuality = 90;

    // Null: the desktop picker.
    explicit ImagePickerService(std::shared_ptr<ImagePickerPlatform> platform = nullptr);

    // Pictures for upload from the user's picture files (the only source on the desktop).
    // Empty when `view` is gone, when access is refused or when nothing was chosen.
    QCoro::Task<QList<PickedImage>> pickImagesWithSource(QWidget* view, int maxImages = 10);
    // Several pictures (one dialog for one picture when `maxImages` is below 2), at most
    // `maxImages` kept in the picker's order; pictures with no bytes are left out.
    QCoro::Task<QList<PickedImage>> pickMultipleImages(int maxImages);
    // One picture for upload; a picture with no bytes shows photoUnreadable and gives none.
    QCoro::Task<std::optional<PickedImage>> pickImageAsBytes(QWidget* view);
    // One profile picture, cropped to a circle by the profile cropper when one is set and
    // the view is still there; the uncropped bytes when the crop was cancelled.
    QCoro::Task<std::optional<QByteArray>> pickAndCropProfileImage(QWidget* view);

    // The desktop build has no camera capture.
    static bool isCameraAvailable() { return false; }

    // Shows a short message over a view (the shell's snack message).
    using Notice = std::function<void(QWidget* view, const QString& text)>;
    // Crops picture bytes to a circle; none when the user cancelled.
    using ProfileCropper = std::function<QCoro::Task<std::optional<QByteArray>>(QWidget* view, QByteArray bytes)>;

    // The root view sets the notice and the shell the cropper; none of either by default.
    void setNotice(Notice notice);
    void setProfileCropper(ProfileCropper cropper);
    bool isPickInProgress() const;

private:
    // What a pick still running needs after this service is gone.
    struct Shared {
        bool pickInProgress = false;
        Notice notice;
        ProfileCropper cropper;
    };

    static QCoro::Task<std::optional<PickedImageFile>> pickImageWithRetry(std::shared_ptr<ImagePickerPlatform> platform,
                                                                          std::shared_ptr<Shared> shared, int quality,
                                                                          int maxHeight, int maxWidth);
    static QCoro::Task<std::optional<PickedImageFile>> pickImageInternal(std::shared_ptr<ImagePickerPlatform> platform,
                                                                         ImagePickOptions options);
    static QCoro::Task<QList<PickedImage>> pickMultiple(std::shared_ptr<ImagePickerPlatform> platform, int maxImages);

    std::shared_ptr<ImagePickerPlatform> m_platform;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// The program's picture picker over the container's file dialogs, kept for the run. Tests
// override it (or the dialogs) with scripted answers.
inline const Provider<std::shared_ptr<ImagePickerService>> imagePickerServiceProvider{
    "imagePickerServiceProvider", [](Ref ref) {
        return std::make_shared<ImagePickerService>(desktopImagePicker(ref.watch(fileDialogPlatformProvider)));
    }};

// Whether the program may read the user's pictures; the desktop needs no permission.
QCoro::Task<bool> ensurePhotoLibraryAccess();

// The file name of a picked picture: the text after the last "/" or "\".
QString pickedImageName(const QString& path);

}  // namespace calvora
