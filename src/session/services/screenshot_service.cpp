#include "session/services/screenshot_service.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace calvora {

namespace {

constexpr qreal kScreenshotPixelRatio = 2.0;

void logScreenshotFailure(const char* what) {
    qDebug() << "ScreenshotService.capture failed: " << what;
}

QByteArray renderPng(QWidget& content) {
    const QSize logical = content.size();
    if (logical.isEmpty()) {
        return {};
    }
    QPixmap picture(logical * kScreenshotPixelRatio);
    picture.setDevicePixelRatio(kScreenshotPixelRatio);
    picture.fill(Qt::transparent);
    content.render(&picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

}  // namespace

void ScreenshotService::setBoundary(QWidget* content) {
    boundary_ = content;
}

QWidget* ScreenshotService::boundary() const {
    return boundary_.data();
}

QCoro::Task<std::optional<PendingAttachment>> ScreenshotService::capture() {
    std::optional<PendingAttachment> attachment;
    try {
        QWidget* content = boundary();
        if (content) {
            QByteArray bytes = renderPng(*content);
            if (!bytes.isEmpty()) {
                PendingAttachment shot;
                shot.name = QStringLiteral("screenshot_%1.png").arg(QDateTime::currentMSecsSinceEpoch());
                shot.bytes = std::move(bytes);
                attachment = std::move(shot);
                pending_ = attachment;
            }
        }
    } catch (const std::exception& error) {
        logScreenshotFailure(error.what());
        attachment.reset();
    }
    co_return attachment;
}

std::optional<PendingAttachment> ScreenshotService::pendingScreenshot() const {
    return pending_;
}

std::optional<PendingAttachment> ScreenshotService::takePendingScreenshot() {
    return std::exchange(pending_, std::nullopt);
}

}  // namespace calvora
