#pragma once

// Taking one photo with the computer's camera.
//
//   std::optional<QByteArray> jpeg = co_await DesktopCameraCaptureScreen::capture(this);
//   if (!self || !jpeg) co_return;
//
// The page covers the window (black, a title bar "Take Photo" with a close button at the
// start); it shows a loader until the camera runs, then the preview and a shutter button.
// Without a camera, or when it fails to start, it says so and offers only closing.

#include "presentation/common/overlay/view_kit.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QPointer>

#include <functional>
#include <optional>

class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVideoWidget;

namespace calvora {

class OverlayRoute;

// The page frame of the camera: black, with a black title bar in white.
class CameraCaptureScaffold : public ThemedWidget {
    Q_OBJECT
public:
    CameraCaptureScaffold(QWidget* body, std::function<void()> onClose, QWidget* parent = nullptr);

    QWidget* body() const { return body_; }
    QLabel* titleLabel() const { return title_; }
    QToolButton* closeButton() const { return close_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* body_;
    QLabel* title_;
    QToolButton* close_;
    std::function<void()> onClose_;
};

class DesktopCameraCaptureScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { starting, ready, unavailable, failed };

    explicit DesktopCameraCaptureScreen(QWidget* parent = nullptr);
    ~DesktopCameraCaptureScreen() override;

    // Opens the page over the window of `context`; answers the photo as JPEG bytes, or none
    // when the page was closed without one.
    static QCoro::Task<std::optional<QByteArray>> capture(QWidget* context);
    static OverlayRoute* open(QWidget* context);

    State state() const { return state_; }
    QPushButton* shutterButton() const { return shutter_; }
    QLabel* messageLabel() const { return message_; }

    // Ends the page with the photo (JPEG); a photo that cannot be encoded leaves it open.
    void deliverPhoto(const QImage& image);
    // Stops the camera and ends the page without a photo.
    void closeWithoutPhoto();

private:
    void setState(State state, const QString& message = {});
    void startCamera();

    State state_ = State::starting;
    QStackedLayout* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* live_ = nullptr;
    QWidget* notice_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* shutter_ = nullptr;
    QCamera* camera_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QImageCapture* imageCapture_ = nullptr;
    QVideoWidget* preview_ = nullptr;
};

}  // namespace calvora
