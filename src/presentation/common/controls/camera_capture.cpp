#include "presentation/common/controls/camera_capture.h"

#include "core/theme/theme_application.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/controls/controls_texts.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/overlay/route_awaiter.h"
#include "presentation/common/states/app_loader.h"

#include <QBuffer>
#include <QCamera>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace calvora {

namespace {

QColor cameraBlack() {
    return QColor::fromRgba(0xFF000000);
}

QColor cameraWhite() {
    return QColor::fromRgba(0xFFFFFFFF);
}

QString takePhotoText(const QWidget* view) {
    return LocalizationScope::instance() ? AppLocalizations::of(view).takePhoto() : QStringLiteral("Take Photo");
}

}  // namespace

CameraCaptureScaffold::CameraCaptureScaffold(QWidget* body, std::function<void()> onClose, QWidget* parent)
    : ThemedWidget(parent), body_(body), onClose_(std::move(onClose)) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 16, 0);
    const QString closeTip =
        LocalizationScope::instance() ? AppLocalizations::of(this).close() : QStringLiteral("Close");
    close_ = makeIconButton(AppIcon::close, cameraWhite(), 24, closeTip, bar);
    connect(close_, &QToolButton::clicked, this, [this] {
        if (onClose_)
            onClose_();
    });
    row->addWidget(close_);
    row->addSpacing(8);
    title_ = new QLabel(takePhotoText(this), bar);
    row->addWidget(title_, 1);
    column->addWidget(bar);
    if (body_) {
        body_->setParent(this);
        column->addWidget(body_, 1);
    }
}

void CameraCaptureScaffold::restyle(const AppThemeData& theme) {
    styleText(title_, theme, TextRole::titleLarge, cameraWhite());
}

void CameraCaptureScaffold::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), cameraBlack());
}

DesktopCameraCaptureScreen::DesktopCameraCaptureScreen(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);

    loading_ = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading_);
    loadingLayout->addWidget(new AppLoader(40, std::nullopt, loading_), 0, Qt::AlignCenter);
    stack_->addWidget(loading_);

    live_ = new QWidget(this);
    auto* liveLayout = new QVBoxLayout(live_);
    liveLayout->setContentsMargins(0, 0, 0, 16);
    preview_ = new QVideoWidget(live_);
    liveLayout->addWidget(preview_, 1);
    shutter_ = new QPushButton(takePhotoText(this), live_);
    shutter_->setIcon(appIcon(AppIcon::cameraAlt, cameraBlack(), 20));
    shutter_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border-radius: 24px; "
                                           "padding: 12px 24px; }")
                                .arg(styleSheetColor(cameraWhite()), styleSheetColor(cameraBlack())));
    liveLayout->addWidget(shutter_, 0, Qt::AlignHCenter);
    stack_->addWidget(live_);

    notice_ = new QWidget(this);
    auto* noticeLayout = new QVBoxLayout(notice_);
    noticeLayout->setAlignment(Qt::AlignCenter);
    noticeLayout->addWidget(new IconView(AppIcon::noPhotography, 64, cameraWhite(), notice_), 0, Qt::AlignHCenter);
    noticeLayout->addSpacing(16);
    message_ = new QLabel(notice_);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignHCenter);
    message_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(styleSheetColor(cameraWhite())));
    noticeLayout->addWidget(message_, 0, Qt::AlignHCenter);
    stack_->addWidget(notice_);

    connect(shutter_, &QPushButton::clicked, this, [this] {
        if (imageCapture_ && imageCapture_->isReadyForCapture())
            imageCapture_->capture();
    });
    startCamera();
}

DesktopCameraCaptureScreen::~DesktopCameraCaptureScreen() {
    if (camera_)
        camera_->stop();
}

void DesktopCameraCaptureScreen::setState(State state, const QString& message) {
    state_ = state;
    switch (state) {
        case State::starting:
            stack_->setCurrentWidget(loading_);
            break;
        case State::ready:
            stack_->setCurrentWidget(live_);
            break;
        case State::unavailable:
        case State::failed:
            message_->setText(message);
            stack_->setCurrentWidget(notice_);
            break;
    }
}

void DesktopCameraCaptureScreen::startCamera() {
    const std::optional<AppLocalizations> l10n =
        LocalizationScope::instance() ? std::optional(AppLocalizations::of(this)) : std::nullopt;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        setState(State::unavailable, l10n ? ControlsTexts(*l10n).cameraUnavailable()
                                          : QStringLiteral("No camera is available on this computer."));
        return;
    }
    setState(State::starting);
    camera_ = new QCamera(device, this);
    session_ = new QMediaCaptureSession(this);
    imageCapture_ = new QImageCapture(this);
    session_->setCamera(camera_);
    session_->setImageCapture(imageCapture_);
    session_->setVideoOutput(preview_);
    connect(camera_, &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            setState(State::ready);
    });
    connect(camera_, &QCamera::errorOccurred, this, [this, l10n](QCamera::Error, const QString& text) {
        const QString base =
            l10n ? ControlsTexts(*l10n).cameraStartFailed() : QStringLiteral("The camera could not be started.");
        setState(State::failed, text.isEmpty() ? base : base + QStringLiteral("\n") + text);
    });
    connect(imageCapture_, &QImageCapture::imageCaptured, this,
            [this](int, const QImage& image) { deliverPhoto(image); });
    camera_->start();
}

void DesktopCameraCaptureScreen::deliverPhoto(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "JPG", 90)) {
        SnackBarHelper::showError(this, QStringLiteral("Failed to process photo"));
        return;
    }
    if (camera_)
        camera_->stop();
    if (OverlayRoute* route = OverlayRoute::enclosing(this))
        route->close(jpeg);
}

void DesktopCameraCaptureScreen::closeWithoutPhoto() {
    if (camera_)
        camera_->stop();
    if (OverlayRoute* route = OverlayRoute::enclosing(this))
        route->dismiss();
}

OverlayRoute* DesktopCameraCaptureScreen::open(QWidget* context) {
    Navigator* root = Navigator::root(context);
    if (!root)
        return nullptr;
    auto* screen = new DesktopCameraCaptureScreen;
    QPointer<DesktopCameraCaptureScreen> guard(screen);
    auto* page = new CameraCaptureScaffold(screen, [guard] {
        if (guard)
            guard->closeWithoutPhoto();
    });
    auto* route = new OverlayRoute(
        {.barrierColor = {}, .barrierDismissible = false, .blocksBack = false, .fullPage = true}, page);
    root->push(route, context);
    return route;
}

QCoro::Task<std::optional<QByteArray>> DesktopCameraCaptureScreen::capture(QWidget* context) {
    return awaitRouteResult<QByteArray>(open(context));
}

}  // namespace calvora
