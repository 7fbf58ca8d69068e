#pragma once

// The page on which the user crops a picture before it is used: a round frame for a profile
// photo, or a frame of a fixed or free aspect ratio. The picture moves (drag) and zooms
// (wheel) under the frame; the frame's corners drag unless its ratio is locked. Done gives
// the cropped picture's PNG bytes, the close button or the back key nothing.
//
//   std::optional<QByteArray> cropped =
//       co_await ImageCropScreen::show(this, bytes, {.isCircleCrop = true});

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "presentation/common/overlay/view_kit.h"

class QLabel;
class QToolButton;

namespace calvora {

class ShellSpinner;

struct ImageCropOptions {
    std::optional<double> aspectRatio{};  // width / height; none: free
    bool isCircleCrop = false;            // round frame, ratio 1
    bool lockAspectRatio = false;         // the frame's corners do not drag

    // The frame's ratio: 1 for a round crop, else the given one (none: free).
    std::optional<double> frameRatio() const { return isCircleCrop ? std::optional<double>(1.0) : aspectRatio; }
};

// Where the picture and the frame stand in the crop area, and what moves them. Pure
// geometry, in the area's coordinates; the picture is `scale` area pixels per picture pixel
// with its top-left corner at `offset`.
struct CropGeometry {
    QSizeF imageSize;
    QRectF area;
    double scale = 1;
    QPointF offset;
    QRectF frame;
    std::optional<double> ratio;
    double minFrame = 40;

    // The picture fitted into `area` (whole picture visible) and the largest frame of the
    // ratio over it, centred.
    static CropGeometry fitted(QSizeF imageSize, QRectF area, std::optional<double> ratio);

    QRectF imageRect() const { return QRectF(offset, imageSize * scale); }
    // The frame in picture pixels (clipped to the picture).
    QRect cropRect() const;

    // Moves the picture by `delta`, never uncovering the frame.
    void pan(QPointF delta);
    // Zooms by `factor` around `anchor`, between covering the frame and 8 × the fitted size.
    void zoom(double factor, QPointF anchor, double fittedScale);
    // Drags corner `corner` (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) to
    // `to`, keeping the ratio when there is one and staying over the picture.
    void dragCorner(int corner, QPointF to);
    QPointF corner(int index) const;

private:
    void clampOffset();
};

// The cropped part of `image` as PNG bytes (a round crop is a square picture; the round
// frame is a guide). Empty when nothing could be encoded.
QByteArray cropImageToPng(const QImage& image, const QRect& cropRect);

class ImageCropArea : public QWidget {
    Q_OBJECT
public:
    ImageCropArea(const QByteArray& bytes, ImageCropOptions options, QWidget* parent = nullptr);

    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    const CropGeometry& geometryState() const { return geometry_; }
    const ImageCropOptions& options() const { return options_; }
    // The picture of the frame; none when there is no picture or it cannot be encoded.
    std::optional<QByteArray> crop() const;

    // Input as the pointer gives it (tests drive these).
    void dragCornerTo(int corner, QPointF to);
    void panBy(QPointF delta);
    void zoomBy(double factor, QPointF anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void layoutImage();
    int cornerAt(QPointF point) const;

    ImageCropOptions options_;
    QImage image_;
    CropGeometry geometry_;
    double fittedScale_ = 1;
    bool laidOut_ = false;
    int draggingCorner_ = -1;
    std::optional<QPointF> panFrom_;
};

class ImageCropScreen : public ThemedWidget {
    Q_OBJECT
public:
    ImageCropScreen(QByteArray bytes, ImageCropOptions options, QWidget* parent = nullptr);

    // Pushes the page over the window of `context` and completes with the cropped bytes,
    // or none when the user leaves without cropping.
    static QCoro::Task<std::optional<QByteArray>> show(QWidget* context, QByteArray bytes,
                                                       ImageCropOptions options = {});

    ImageCropArea* cropArea() const { return area_; }
    QString titleText() const;
    QToolButton* doneButton() const { return done_; }
    QToolButton* closeButton() const { return close_; }
    bool isCropping() const { return cropping_; }
    int cropsStarted() const { return cropsStarted_; }

    // Done: crops once (a second press while cropping does nothing).
    void onCrop();
    void onCancel();

signals:
    // The page's outcome: bytes, or none for a cancel.
    void finished(std::optional<QByteArray> bytes);

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onCropped(std::optional<QByteArray> result);

    ImageCropOptions options_;
    ImageCropArea* area_;
    QToolButton* close_;
    QLabel* title_;
    QToolButton* done_;
    ShellSpinner* spinner_;
    QLabel* hint_;
    QWidget* hintIcon_;
    bool cropping_ = false;
    int cropsStarted_ = 0;
};

}  // namespace calvora
