#include "presentation/common/scaffold/image_crop_screen.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "presentation/common/routing/app_shell_texts.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/overlay/route_awaiter.h"
#include "presentation/common/scaffold/shell_banners.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/views/view_kit.h"

namespace calvora {

namespace {

constexpr double kDotSize = 20;
constexpr double kMaxZoom = 8;

}  // namespace

// --- Geometry ----------------------------------------------------------------------------------

CropGeometry CropGeometry::fitted(QSizeF imageSize, QRectF area, std::optional<double> ratio) {
    CropGeometry g;
    g.imageSize = imageSize;
    g.area = area;
    g.ratio = ratio && *ratio > 0 ? ratio : std::nullopt;
    if (imageSize.isEmpty() || area.isEmpty()) {
        return g;
    }
    g.scale = std::min(area.width() / imageSize.width(), area.height() / imageSize.height());
    const QSizeF shown = imageSize * g.scale;
    g.offset = QPointF(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2);
    const QRectF image = g.imageRect();
    QSizeF frame = image.size();
    if (g.ratio) {
        if (image.width() / image.height() > *g.ratio) {
            frame = QSizeF(image.height() * *g.ratio, image.height());
        } else {
            frame = QSizeF(image.width(), image.width() / *g.ratio);
        }
    }
    g.frame = QRectF(QPointF(image.center().x() - frame.width() / 2, image.center().y() - frame.height() / 2), frame);
    return g;
}

QRect CropGeometry::cropRect() const {
    if (scale <= 0 || imageSize.isEmpty()) {
        return {};
    }
    const QRectF inImage((frame.left() - offset.x()) / scale, (frame.top() - offset.y()) / scale, frame.width() / scale,
                         frame.height() / scale);
    const QRect rounded(int(std::lround(inImage.left())), int(std::lround(inImage.top())),
                        int(std::lround(inImage.width())), int(std::lround(inImage.height())));
    return rounded.intersected(QRect(QPoint(0, 0), imageSize.toSize()));
}

void CropGeometry::clampOffset() {
    const QSizeF shown = imageSize * scale;
    // The picture always covers the frame.
    offset.setX(std::clamp(offset.x(), frame.right() - shown.width(), frame.left()));
    offset.setY(std::clamp(offset.y(), frame.bottom() - shown.height(), frame.top()));
}

void CropGeometry::pan(QPointF delta) {
    offset += delta;
    clampOffset();
}

void CropGeometry::zoom(double factor, QPointF anchor, double fittedScale) {
    if (imageSize.isEmpty() || factor <= 0) {
        return;
    }
    const double cover = std::max(frame.width() / imageSize.width(), frame.height() / imageSize.height());
    const double next = std::clamp(scale * factor, cover, std::max(cover, fittedScale * kMaxZoom));
    offset = anchor - (anchor - offset) * (next / scale);
    scale = next;
    clampOffset();
}

QPointF CropGeometry::corner(int index) const {
    switch (index) {
        case 0:
            return frame.topLeft();
        case 1:
            return frame.topRight();
        case 2:
            return frame.bottomRight();
        default:
            return frame.bottomLeft();
    }
}

void CropGeometry::dragCorner(int index, QPointF to) {
    const QPointF fixed = corner((index + 2) % 4);
    double w = std::abs(to.x() - fixed.x());
    double h = std::abs(to.y() - fixed.y());
    if (ratio) {
        if (w / std::max(h, 1e-9) > *ratio) {
            w = h * *ratio;
        } else {
            h = w / *ratio;
        }
    }
    if (w < minFrame || h < minFrame) {
        return;
    }
    const bool left = index == 0 || index == 3;
    const bool top = index == 0 || index == 1;
    const QRectF next(left ? fixed.x() - w : fixed.x(), top ? fixed.y() - h : fixed.y(), w, h);
    const QRectF image = imageRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    if (!image.contains(next)) {
        return;
    }
    frame = next;
}

QByteArray cropImageToPng(const QImage& image, const QRect& cropRect) {
    if (image.isNull() || cropRect.isEmpty()) {
        return {};
    }
    const QImage part = image.copy(cropRect);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!part.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

// --- Crop area ---------------------------------------------------------------------------------

ImageCropArea::ImageCropArea(const QByteArray& bytes, ImageCropOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
    // A picture that cannot be read leaves the area empty.
    image_ = QImage::fromData(bytes);
    setMouseTracking(true);
    setMinimumSize(120, 120);
}

void ImageCropArea::layoutImage() {
    const QRectF area = QRectF(rect()).adjusted(AppSpacing::lg, AppSpacing::lg, -AppSpacing::lg, -AppSpacing::lg);
    geometry_ = CropGeometry::fitted(QSizeF(image_.size()), area, options_.frameRatio());
    fittedScale_ = geometry_.scale;
    laidOut_ = true;
}

void ImageCropArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (hasImage()) {
        layoutImage();
    }
}

std::optional<QByteArray> ImageCropArea::crop() const {
    if (!hasImage()) {
        return std::nullopt;
    }
    CropGeometry geometry = geometry_;
    if (!laidOut_) {
        geometry = CropGeometry::fitted(QSizeF(image_.size()), QRectF(0, 0, image_.width(), image_.height()),
                                        options_.frameRatio());
    }
    QByteArray bytes = cropImageToPng(image_, geometry.cropRect());
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    return bytes;
}

int ImageCropArea::cornerAt(QPointF point) const {
    for (int i = 0; i < 4; ++i) {
        if (QLineF(point, geometry_.corner(i)).length() <= kDotSize) {
            return i;
        }
    }
    return -1;
}

void ImageCropArea::dragCornerTo(int corner, QPointF to) {
    if (options_.lockAspectRatio || !hasImage()) {
        return;
    }
    geometry_.dragCorner(corner, to);
    update();
}

void ImageCropArea::panBy(QPointF delta) {
    geometry_.pan(delta);
    update();
}

void ImageCropArea::zoomBy(double factor, QPointF anchor) {
    geometry_.zoom(factor, anchor, fittedScale_);
    update();
}

void ImageCropArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !hasImage()) {
        return;
    }
    draggingCorner_ = options_.lockAspectRatio ? -1 : cornerAt(event->position());
    if (draggingCorner_ < 0) {
        panFrom_ = event->position();
    }
}

void ImageCropArea::mouseMoveEvent(QMouseEvent* event) {
    if (draggingCorner_ >= 0) {
        dragCornerTo(draggingCorner_, event->position());
    } else if (panFrom_) {
        panBy(event->position() - *panFrom_);
        panFrom_ = event->position();
    } else {
        setCursor(!options_.lockAspectRatio && cornerAt(event->position()) >= 0 ? Qt::SizeAllCursor
                                                                                : Qt::OpenHandCursor);
    }
}

void ImageCropArea::mouseReleaseEvent(QMouseEvent*) {
    draggingCorner_ = -1;
    panFrom_.reset();
}

void ImageCropArea::wheelEvent(QWheelEvent* event) {
    if (!hasImage()) {
        return;
    }
    const double steps = event->angleDelta().y() / 120.0;
    zoomBy(std::pow(1.1, steps), event->position());
}

void ImageCropArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), ShellColors::shade());
    if (!hasImage()) {
        return;
    }
    painter.drawImage(geometry_.imageRect(), image_);
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath window;
    if (options_.isCircleCrop) {
        window.addEllipse(geometry_.frame);
    } else {
        window.addRect(geometry_.frame);
    }
    painter.fillPath(outside.subtracted(window), ShellColors::shadeAt(0.7));
    painter.setPen(QPen(ShellColors::onColoredAt(0.9), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(window);
    // The corner handles.
    const QColor fill = themeOf(this)->colorScheme.primary;
    for (int i = 0; i < 4; ++i) {
        const QPointF c = geometry_.corner(i);
        const QRectF dot(c.x() - kDotSize / 2, c.y() - kDotSize / 2, kDotSize, kDotSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ShellColors::shadeAt(0.3));
        painter.drawEllipse(dot.translated(0, 2).adjusted(-1, -1, 1, 1));
        painter.setBrush(fill);
        painter.setPen(QPen(ShellColors::onColored(), 2));
        painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }
}

// --- Screen ------------------------------------------------------------------------------------

ImageCropScreen::ImageCropScreen(QByteArray bytes, ImageCropOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(options) {
    setObjectName(QStringLiteral("imageCropScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(int(AppSpacing::xs), 0, int(AppSpacing::sm), 0);
    close_ = new QToolButton(bar);
    close_->setAutoRaise(true);
    close_->setObjectName(QStringLiteral("cropClose"));
    close_->setIcon(appIcon(AppIcon::close, ShellColors::onColored(), 24));
    close_->setIconSize(QSize(24, 24));
    connect(close_, &QToolButton::clicked, this, &ImageCropScreen::onCancel);
    barRow->addWidget(close_);
    title_ = new QLabel(bar);
    barRow->addWidget(title_, 1);
    spinner_ = new ShellSpinner(20, ShellColors::onColored(), bar);
    spinner_->hide();
    barRow->addWidget(spinner_);
    done_ = new QToolButton(bar);
    done_->setAutoRaise(true);
    done_->setObjectName(QStringLiteral("cropDone"));
    done_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    done_->setIcon(appIcon(AppIcon::check, ShellColors::onColored(), 20));
    connect(done_, &QToolButton::clicked, this, &ImageCropScreen::onCrop);
    barRow->addWidget(done_);
    column->addWidget(bar);

    area_ = new ImageCropArea(bytes, options, this);
    column->addWidget(area_, 1);

    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::lg));
    footerRow->addStretch(1);
    hintIcon_ = new IconView(AppIcon::touchApp, 16, ShellColors::onColoredAt(0.6), footer);
    footerRow->addWidget(hintIcon_);
    hint_ = new QLabel(footer);
    footerRow->addWidget(hint_);
    footerRow->addStretch(1);
    column->addWidget(footer);
}

QString ImageCropScreen::titleText() const {
    return title_->text();
}

void ImageCropScreen::restyle(const AppThemeData& theme) {
    const AppShellTexts texts(AppLocalizations::of(this));
    title_->setText(options_.isCircleCrop ? texts.adjustProfilePhoto() : texts.cropImage());
    styleLabel(title_, roleFont(theme, TextRole::titleLarge), ShellColors::onColored());
    done_->setText(texts.localizations().done());
    done_->setFont(roleFont(theme, TextRole::labelLarge, FontWeight::w700));
    QPalette palette = done_->palette();
    palette.setColor(QPalette::ButtonText, ShellColors::onColored());
    done_->setPalette(palette);
    done_->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(ShellColors::onColored().name()));
    hint_->setText(texts.dragToAdjustPinchToZoom());
    styleLabel(hint_, roleFont(theme, TextRole::bodySmall), ShellColors::onColoredAt(0.6));
}

void ImageCropScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ShellColors::shade());
}

void ImageCropScreen::onCrop() {
    if (cropping_) {
        return;
    }
    cropping_ = true;
    ++cropsStarted_;
    done_->hide();
    spinner_->show();
    // Let the spinner show before the work.
    QPointer<ImageCropScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->onCropped(self->area_->crop());
        }
    });
}

void ImageCropScreen::onCropped(std::optional<QByteArray> result) {
    cropping_ = false;
    spinner_->hide();
    done_->show();
    if (result) {
        emit finished(std::move(result));
    }
}

void ImageCropScreen::onCancel() {
    emit finished(std::nullopt);
}

QCoro::Task<std::optional<QByteArray>> ImageCropScreen::show(QWidget* context, QByteArray bytes,
                                                             ImageCropOptions options) {
    Navigator* navigator = Navigator::of(context, true);
    if (!navigator) {
        co_return std::nullopt;
    }
    auto* screen = new ImageCropScreen(std::move(bytes), options);
    auto* route = new OverlayRoute(
        {.barrierColor = ShellColors::shade(), .barrierDismissible = false, .blocksBack = false, .fullPage = true},
        screen);
    QPointer<OverlayRoute> guard(route);
    QObject::connect(screen, &ImageCropScreen::finished, route, [guard](std::optional<QByteArray> result) {
        if (!guard) {
            return;
        }
        if (result) {
            guard->close(*result);
        } else {
            guard->dismiss();
        }
    });
    navigator->push(route, context);
    std::optional<QByteArray> result = co_await awaitRouteResult<QByteArray>(route);
    co_return result;
}

}  // namespace calvora
