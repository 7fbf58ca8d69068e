#include "core/pdf/pdf_raw_image.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace calvora {

PdfImage PdfImage::memory(QByteArray encoded) {
    PdfImage image;
    image.kind_ = Kind::Memory;
    image.bytes_ = std::move(encoded);
    return image;
}

PdfImage PdfImage::raw(int width, int height, QByteArray pixels) {
    PdfImage image;
    image.kind_ = Kind::Raw;
    image.width_ = width;
    image.height_ = height;
    image.bytes_ = std::move(pixels);
    return image;
}

QImage PdfImage::toImage() const {
    if (kind_ == Kind::Memory)
        return QImage::fromData(bytes_);
    if (width_ <= 0 || height_ <= 0 || bytes_.size() != qsizetype(width_) * height_ * 4)
        return {};
    QImage image(width_, height_, QImage::Format_RGBA8888);
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.scanLine(y), bytes_.constData() + qsizetype(y) * width_ * 4, std::size_t(width_) * 4);
    return image;
}

bool isJpegData(const QByteArray& bytes) {
    return bytes.size() > 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF;
}

QCoro::Task<PdfImage> pdfImageFromBytes(QByteArray bytes) {
    if (isJpegData(bytes))
        co_return PdfImage::memory(std::move(bytes));

    QImage frame;
    QString error;
    {
        // The reader (the codec) is released at the end of this block, whatever happened.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        frame = reader.read();
        if (frame.isNull())
            error = reader.errorString();
    }
    if (frame.isNull()) {
        qDebug().noquote() << QStringLiteral("pdfImageFromBytes: native decode failed, using MemoryImage: ") + error;
        co_return PdfImage::memory(std::move(bytes));
    }

    const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    frame = QImage();
    if (rgba.isNull())
        co_return PdfImage::memory(std::move(bytes));
    const int rowBytes = rgba.width() * 4;
    QByteArray pixels(qsizetype(rowBytes) * rgba.height(), Qt::Uninitialized);
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(pixels.data() + qsizetype(y) * rowBytes, rgba.constScanLine(y), std::size_t(rowBytes));
    co_return PdfImage::raw(rgba.width(), rgba.height(), std::move(pixels));
}

bool drawPdfImage(QPainter& painter, const QRectF& target, const PdfImage& image) {
    const QImage decoded = image.toImage();
    if (decoded.isNull())
        return false;
    // Pixels stay exact in the document (logos have hard edges); a JPEG stays a JPEG.
    const bool lossless = painter.testRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::LosslessImageRendering, image.kind() == PdfImage::Kind::Raw);
    painter.drawImage(target, decoded);
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
    return true;
}

}  // namespace calvora
